#!/usr/bin/env bash
# From the course disc: a new student signs in, opens lesson 1's exercises in the menu and
# chooses the first section. The exercise window takes the menu's place and shows the
# section's first screen with its toolbar.
source "$(dirname "$0")/lib.bash"
source "$(dirname "$0")/identify.bash"
start_display
make_course
cd "$course/d"

identify bea 3b
xdotool key Return
wait_window_sized "$program" 30 ! "$opening" "$box" || { cat "$work/bea.log"; fail "the question for a new student did not appear"; }
sleep 0.5
xdotool key Return
wait_menu bea
sleep 2

# Lesson 1, its exercises (the fifth group, after its situation, video, cloze text and word list), then
# the first section of column 3.
xdotool mousemove $((menu_x + 200)) $((menu_y + 91)) click 1
sleep 3
xdotool mousemove $((menu_x + 570)) $((menu_y + 125 + 4 * 39)) click 1
sleep 3
screenshot section-menu
xdotool mousemove $((menu_x + 700)) $((menu_y + 113)) click 1

# The exercise window: a visible window of the program other than the menu, once the menu has gone.
player_id=
for i in $(seq 1 300); do
  ids=$(xdotool search --onlyvisible --pid "$program" 2>/dev/null || true)
  if [ -n "$ids" ] && ! grep -qx "$menu_id" <<<"$ids"; then
    player_id=$(head -n1 <<<"$ids")
    break
  fi
  kill -0 "$program" 2>/dev/null || { cat "$work/bea.log"; fail "the program ended instead of opening the section"; }
  sleep 0.1
done
[ -n "$player_id" ] || { cat "$work/bea.log"; screenshot section-not-open; fail "the exercise window did not take the menu's place"; }
grep -q "AbreTela: opening section 1 of lesson 1" "$work/bea.log" || { cat "$work/bea.log"; fail "the first section of lesson 1 was not opened"; }
sleep 2
screenshot section
eval "$(xdotool getwindowgeometry --shell "$player_id")"
[ "$WIDTH" = 800 ] && [ "$HEIGHT" = 600 ] || fail "the exercise window is ${WIDTH}x$HEIGHT, not 800x600"
echo "e2e section: 2 passed, 0 failed"
