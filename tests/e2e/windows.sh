#!/usr/bin/env bash
# Under a window manager, from the course disc: the pointer passes over every button of the
# identification box, the lesson menu and the exercise toolbar, and each window is closed from
# the window manager. The box's close asks the exit question (No keeps it), the exercise
# window's close (Alt+F4) gives the menu back, a second start brings the running program to the
# front, and the menu's close asks the exit question whose Yes ends the program. The program is
# never found crashed, nor running with no window. None of these windows, which draw their own
# title and buttons, gets a frame of the window manager's, nor does lesson 1's video window.
source "$(dirname "$0")/lib.bash"
source "$(dirname "$0")/identify.bash"
start_display
start_window_manager
make_course
cd "$course/d"
log="$work/bea.log"

alive() {
  kill -0 "$program" 2>/dev/null || { cat "$log"; wait "$program" || echo "status $?"; fail "the program ended $1"; }
}
# Fails unless the program shows a window of that size.
showing() {
  local shown_ids shown_sizes size
  shown_windows "$program"
  for size in "${shown_sizes[@]}"; do
    [ "$size" != "$1" ] || return 0
  done
  cat "$log"
  screenshot "windows-hidden"
  fail "no $1 window is shown $2"
}
# Moves the pointer onto a point in a few steps, as a hand does, and keeps a screenshot there.
hover() {
  local x=$1 y=$2 name=$3
  xdotool mousemove $((x - 6)) $((y - 6)) sleep 0.05 mousemove $((x - 2)) $((y - 2)) sleep 0.05 mousemove "$x" "$y"
  # The pointer rests there as a hand does: what the move draws (the picture under the pointer,
  # the other buttons left as they were) is what is tested, and no state of the probe shows it.
  sleep 0.3
  screenshot "$name"
  alive "with the pointer over $name"
}
# The centre of a rectangle given in twips (left top width height), in pixels from a window's corner.
centre() { echo $((($1 + $3 / 2) / 15)) $((($2 + $4 / 2) / 15)); }
# Waits for a shown window of the program whose "ID WxH" does not match the extended pattern;
# prints its id.
window_except() {
  local pattern=$1 i n shown_ids shown_sizes
  for i in $(seq 1 300); do
    shown_windows "$program"
    for n in "${!shown_ids[@]}"; do
      [[ "${shown_ids[n]} ${shown_sizes[n]}" =~ $pattern ]] || { echo "${shown_ids[n]}"; return 0; }
    done
    kill -0 "$program" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}
# Fails unless every shown window of the program stands without a frame of the window manager's:
# each draws its own title and buttons. Waits for the manager to have taken each one on.
frameless() {
  local i id extents all shown_ids answer
  for i in $(seq 1 100); do
    all=yes
    shown_window_ids "$program"
    for id in "${shown_ids[@]}"; do
      xq frame "$id"
      extents=${answer[0]:-}
      [ -n "$extents" ] || { all=; continue; }
      [ "$extents" = "0, 0, 0, 0" ] || { screenshot "windows-frame-$1"; fail "the $1 has a frame of the window manager's ($extents)"; }
    done
    [ -n "$all" ] && return 0
    sleep 0.1
  done
  fail "the window manager did not take on every window of the $1"
}
# Clicks the second (No) button of the program's Yes/No box (right of the middle of its bottom
# row) once it takes the click, and waits until the program has taken it. With a name, a
# screenshot of the box is kept first.
answer_no() {
  local id=$1 X Y WIDTH HEIGHT
  eval "$(xdotool getwindowgeometry --shell "$id")"
  window_xy "$id"
  wait_clickable $((X + WIDTH / 2 + 40)) $((Y + HEIGHT - 30)) || { screenshot windows-no-not-ready; fail "the box's No took no click"; }
  [ -z "${2:-}" ] || screenshot "$2"
  send mousemove $((X + WIDTH / 2 + 40)) $((Y + HEIGHT - 30)) click 1
}

# ---- The identification box: its two buttons, then the window manager's close.
identify bea 3b
focused_window
box_id=$focused
frameless "opening and identification box"
window_xy "$box_id"
for button in "1035 2655 1170 1095 ok" "3150 2655 1170 1095 exit"; do
  set -- $button
  read -r dx dy < <(centre "$1" "$2" "$3" "$4")
  hover $((X + dx)) $((Y + dy)) "box-over-$5"
  showing "$box" "with the pointer over its $5 button"
done
# The button the pointer is not on still shows: the lower rim of each one's disc, green OK and red exit.
set -- $(pixel box-over-ok $((X + 249)) $((Y + 233)))
[ "$1" -gt 150 ] && [ "$2" -lt 120 ] || fail "the exit button is not shown while the pointer is on OK ($*)"
set -- $(pixel box-over-exit $((X + 108)) $((Y + 233)))
[ "$2" -gt 120 ] && [ "$1" -lt 120 ] || fail "the OK button is not shown while the pointer is on exit ($*)"
xdotool mousemove $((X + 20)) $((Y + 60))
wmctrl -i -c "$box_id"
question=$(window_except " ($opening|$box)$") || { cat "$log"; screenshot box-close-no-question; fail "the box's close did not ask the exit question"; }
answer_no "$question" box-close-question
for i in $(seq 1 100); do window_shown "$program" "$question" || break; sleep 0.1; done
alive "after No to the box's exit question"
showing "$box" "after No to its exit question"
echo "ok: the box's close asks, and No keeps it"

# ---- On to the menu: a new student.
focus_window "$box_id" 30 || fail "the box did not take the keyboard back"
xdotool key Return
wait_window_sized "$program" 30 ! "$opening" "$box" || { cat "$log"; fail "the question for a new student did not appear"; }
question=$(window_except " ($opening|$box)$") || { cat "$log"; fail "the question for a new student went"; }
focus_window "$question" 30 || fail "the question for a new student did not take the keyboard"
xdotool key Return
wait_menu bea
frameless menu
# The eight buttons: help, print, save, restore, exit, minimise, change of student, close. The
# menu takes the pointer once its first one takes a click.
read -r dx dy < <(centre 5445 7690 1035 930)
wait_clickable $((menu_x + dx)) $((menu_y + dy)) || { screenshot windows-menu-not-ready; fail "the menu's help button took no click"; }
for button in "5445 7690 1035 930 help" "6510 7695 1035 930 print" "7550 7695 1035 930 save" \
  "8585 7695 1035 930 restore" "10705 7695 1035 930 exit" "11140 0 420 300 minimise" \
  "9660 7695 1035 930 student" "11560 0 420 300 close"; do
  set -- $button
  read -r dx dy < <(centre "$1" "$2" "$3" "$4")
  hover $((menu_x + dx)) $((menu_y + dy)) "menu-over-$5"
  showing "$opening" "with the pointer over the menu's $5 button"
done
echo "ok: the menu's buttons take the pointer"

# ---- Lesson 1's video (the second group): the video window, which draws its own bar, stands
# without a frame of the manager's, and its menu button gives the menu back.
menu_click $((menu_x + 200)) $((menu_y + 91)) windows-no-lesson
menu_click $((menu_x + 570)) $((menu_y + 125 + 39)) windows-no-video-group
video_id=$(window_except "^$menu_id ") || { cat "$log"; screenshot windows-no-video; fail "the video did not open"; }
frameless "video window"
window_xy "$video_id"
wait_screen windows-video 60 video_bar_ready windows-video || { cat "$log"; fail "the video's bar never took clicks"; }
glide $((X + 348)) $((Y + 355))
xdotool click 1
for i in $(seq 1 100); do window_shown "$program" "$video_id" || break; sleep 0.1; done
! window_shown "$program" "$video_id" ||
  { cat "$log"; screenshot windows-video-stays; fail "the video's menu button did not close it"; }
echo "ok: the video window stands without a frame, and its menu button closes it"

# ---- A section: lesson 1, its exercises (the fifth group), the first section; then every toolbar button.
menu_click $((menu_x + 200)) $((menu_y + 91)) windows-no-lesson
menu_click $((menu_x + 570)) $((menu_y + 125 + 4 * 39)) windows-no-group
menu_click $((menu_x + 700)) $((menu_y + 113)) windows-no-section-item
player_id=$(window_except "^$menu_id ") || { cat "$log"; screenshot windows-no-section; fail "the section did not open"; }
for i in $(seq 1 300); do
  window_shown "$program" "$menu_id" || break
  sleep 0.1
done
frameless "exercise window"
window_xy "$player_id"
# The toolbar takes the pointer once its first button takes a click.
read -r dx dy < <(centre 2220 7005 825 840)
wait_clickable $((X + dx)) $((Y + dy)) || { screenshot windows-toolbar-not-ready; fail "the toolbar's first button took no click"; }
n=0
for button in "2220 7005 825 840" "3165 7005 1050 840" "4200 7005 720 840" "4905 7005 720 840" \
  "5610 7005 1020 840" "6750 7005 780 840" "7575 7005 780 840" "8385 7005 780 840" "10185 3255 1440 600" \
  "10185 3960 1440 600" "10185 4560 1440 600" "10185 5130 1440 600" "10185 5850 1440 600" \
  "10185 6450 1440 600" "10185 7200 1440 600" "11220 0 360 300" "11580 0 360 300" "7845 0 405 495" \
  "6915 7830 255 210" "7320 7830 255 210" "7740 7830 255 210" "570 7005 825 840" "1395 7005 825 840"; do
  set -- $button
  n=$((n + 1))
  read -r dx dy < <(centre "$1" "$2" "$3" "$4")
  hover $((X + dx)) $((Y + dy)) "toolbar-over-$n"
  showing "$opening" "with the pointer over toolbar button $n"
done
echo "ok: the exercise toolbar takes the pointer"

# Alt+F4 on the exercise window: the menu comes back, the program goes on.
wmctrl -i -a "$player_id"
focus_window "$player_id" 30 || fail "the exercise window did not take the keyboard"
xdotool key alt+F4
for i in $(seq 1 300); do
  shown_window_ids "$program"
  among_shown "$menu_id" && ! among_shown "$player_id" && break
  alive "when the exercise window was closed"
  sleep 0.1
done
screenshot player-closed-menu-back
alive "after the exercise window's close"
window_shown "$program" "$menu_id" || { cat "$log"; fail "the menu did not come back"; }
! window_shown "$program" "$player_id" || fail "the exercise window stayed"
grep -q "the exercise window is unloaded; the lesson menu comes back" "$log" || { cat "$log"; fail "the exercise window was not unloaded"; }
echo "ok: Alt+F4 on the exercise window gives the menu back"

# ---- A second start while this one runs: it ends at once and this one comes to the front.
QT_FONT_DPI=96 "$build/src/Pelmarin" >"$work/second.log" 2>&1 &
second=$!
wait_exit "$second" 30 || fail "the second start did not end"
[ "$exit_status" = 0 ] || { cat "$work/second.log"; fail "the second start ended with status $exit_status"; }
grep -q "another start of the program brings this one to the front" "$log" || { cat "$log" "$work/second.log"; fail "the running program was not asked to come to the front"; }
alive "after a second start"
showing "$opening" "after a second start"
echo "ok: a second start brings the running program to the front"

# ---- The menu's close: the exit question, and Yes ends the program.
wmctrl -i -c "$menu_id"
answer_yes menu-close-question
wait_exit "$program" 40 || { cat "$log"; fail "Yes to the menu's exit question did not end the program"; }
[ "$exit_status" = 0 ] || { cat "$log"; fail "the program ended with status $exit_status"; }
echo "ok: the menu's close asks and Yes ends the program"
echo "e2e windows: 7 passed, 0 failed"
