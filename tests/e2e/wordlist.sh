#!/usr/bin/env bash
# From the course disc: a new student chooses lesson 1's word list in the menu. The word list
# takes the menu's place and shows its first screen's words over the screen's picture; its back
# button gives the menu again. Lesson 1's gap section then opens in the exercise window, whose
# toolbar button 0 floats the vocabulary panel over the window's top right corner, with the
# screen's words; the panel's exit button closes it.
source "$(dirname "$0")/lib.bash"
source "$(dirname "$0")/identify.bash"
start_display
make_course
cd "$course/d"
log="$work/eva.log"

# Waits for a shown window of the program other than the given one; sets other_id.
other_window() {
  local except=$1 i ids
  other_id=
  for i in $(seq 1 300); do
    ids=$(xdotool search --onlyvisible --pid "$program" 2>/dev/null || true)
    other_id=$(grep -vx "$except" <<<"$ids" | head -n1 || true)
    [ -n "$other_id" ] && return 0
    kill -0 "$program" 2>/dev/null || { cat "$log"; fail "the program ended"; }
    sleep 0.1
  done
  return 1
}
# Waits up to the given seconds (30) for a shown window of the program of the given size; sets
# sized_id (empty with "gone" once no such window is left).
sized_window() {
  local size=$1 how=${2:-shown} seconds=${3:-30} i id
  for i in $(seq 1 $((seconds * 10))); do
    sized_id=
    for id in $(xdotool search --onlyvisible --pid "$program" 2>/dev/null || true); do
      xdotool getwindowgeometry "$id" 2>/dev/null | grep -q "Geometry: $size\$" && sized_id=$id
    done
    [ "$how" = shown ] && [ -n "$sized_id" ] && return 0
    [ "$how" = gone ] && [ -z "$sized_id" ] && return 0
    sleep 0.1
  done
  return 1
}
# Whether the blue of a colour is above 240 (the word boxes are white; the screen's picture
# behind them is a cream whose blue is 216).
box_colour() { set -- $1; [ "$3" -gt 240 ]; }

identify eva 3b
xdotool key Return
wait_window_sized "$program" 30 ! "$opening" "$box" || { cat "$log"; fail "the question for a new student did not appear"; }
sleep 0.5
xdotool key Return
wait_menu eva
sleep 2

# Lesson 1, then its word list: the fourth group, after its situation, video and cloze text.
xdotool mousemove $((menu_x + 200)) $((menu_y + 91)) click 1
sleep 3
xdotool mousemove $((menu_x + 570)) $((menu_y + 125 + 3 * 39)) click 1
other_window "$menu_id" || { cat "$log"; screenshot wordlist-not-open; fail "the word list did not take the menu's place"; }
list_id=$other_id
sleep 4
screenshot wordlist
window_xy "$list_id"
# The first word's box (1200, 1500 twips, 4000 wide) over the screen's picture.
box_colour "$(pixel wordlist $((X + 300)) $((Y + 103)))" || fail "the first word's box is not shown"
box_colour "$(pixel wordlist $((X + 300)) $((Y + 103 + 3 * 700 / 15)))" || fail "the fourth word's box is not shown"
echo "ok: the word list shows its first screen"

# Back (the bar's last button) once the words have been spoken: the menu again.
sleep 6
xdotool mousemove $((X + 594)) $((Y + 580)) click 1
sized_window 800x600 shown
for i in $(seq 1 100); do
  xdotool search --onlyvisible --pid "$program" 2>/dev/null | grep -qx "$menu_id" && break
  sleep 0.1
done
xdotool search --onlyvisible --pid "$program" 2>/dev/null | grep -qx "$menu_id" ||
  { cat "$log"; screenshot wordlist-no-menu; fail "the back button did not give the menu again"; }
echo "ok: back gives the menu again"
sleep 2

# Lesson 1's gap section: the third group ("Listen and complete"), its section after the cloze text.
xdotool mousemove $((menu_x + 200)) $((menu_y + 91)) click 1
sleep 3
xdotool mousemove $((menu_x + 570)) $((menu_y + 125 + 2 * 39)) click 1
sleep 3
xdotool mousemove $((menu_x + 700)) $((menu_y + 113 + 39)) click 1
other_window "$menu_id" || { cat "$log"; screenshot wordlist-no-section; fail "the gap section did not open"; }
player_id=$other_id
# A gap section opens with the reminder that its answers are still to be checked: its OK.
click_box 0 30 mid
sleep 2
window_xy "$player_id"
player_x=$X player_y=$Y
# Toolbar button 0 (2220, 7005, 825 x 840 twips): the pointer comes over it as a hand moves,
# the button shows, and takes the click. On a loaded machine the button may show after the
# click came: the pointer comes again and clicks again.
for try in 1 2 3; do
  xdotool mousemove $((player_x + 150)) $((player_y + 430)) sleep 0.3 mousemove $((player_x + 165)) $((player_y + 485)) \
    sleep 0.3 mousemove $((player_x + 175)) $((player_y + 495)) sleep $try mousedown 1 sleep 0.2 mouseup 1
  sized_window 174x578 shown 10 && break
done
[ -n "$sized_id" ] || { cat "$log"; window_sizes "$program"; screenshot wordlist-no-panel; fail "toolbar button 0 did not open the vocabulary panel"; }
panel_id=$sized_id
sleep 1
screenshot vocabulary-panel
window_xy "$panel_id"
[ "$X" = $((player_x + 800 - 174)) ] && [ "$Y" = "$player_y" ] ||
  fail "the panel stands at $X,$Y, not at the exercise window's top right corner"
echo "ok: toolbar button 0 floats the vocabulary panel over the window's corner"

# The panel's exit button (top right).
xdotool mousemove $((X + 160)) $((Y + 12)) sleep 0.3 click 1
sized_window 174x578 gone || { screenshot wordlist-panel-stays; fail "the panel's exit did not close it"; }
kill -0 "$program" 2>/dev/null || { cat "$log"; fail "the program ended with the panel"; }
echo "e2e wordlist: 4 passed, 0 failed"
