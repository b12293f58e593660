#!/usr/bin/env bash
# Without a window manager, from the course disc: lesson 1's video, again and again, left by its
# menu button at the moment another command of its bar runs: right after Stop, whose reload of
# the video hands input on meanwhile, and while the pointer sweeps over the bar, whose buttons
# light under it. Each time the window goes once the command under way is done, the menu comes
# back and the program lives on.
source "$(dirname "$0")/lib.bash"
source "$(dirname "$0")/identify.bash"
start_display
make_course
cd "$course/d"
log="$work/eva.log"
rounds=${VIDEOSTOP_ROUNDS:-5}

enter_new_student eva 3e
# Lesson 1 and its groups in column 2.
menu_click $((menu_x + 200)) $((menu_y + 91)) videostop-no-lesson

alive() {
  kill -0 "$program" 2>/dev/null || {
    tail -n 40 "$log"
    wait "$program" || echo "the program ended with status $?"
    screenshot "videostop-$1"
    fail "the program died $2"
  }
}
# Opens the video (the group under the situation) and waits until it plays; sets video_x, video_y.
open_video() {
  menu_click $((menu_x + 570)) $((menu_y + 125 + 39)) "videostop-no-group-$1"
  other_window "$menu_id" || { tail -n 40 "$log"; screenshot videostop-no-video; fail "the video did not open (round $1)"; }
  video_id=$other_id
  window_xy "$video_id"
  video_x=$X video_y=$Y
  sleep 2
}
# Waits until the video window has gone and the menu is back.
menu_back() {
  local i shown_ids
  for i in $(seq 1 150); do
    alive "$1" "$2"
    shown_window_ids "$program"
    ! among_shown "$video_id" && among_shown "$menu_id" && return 0
    sleep 0.1
  done
  tail -n 40 "$log"
  screenshot "videostop-$1"
  fail "the menu did not come back $2"
}

# The bar's buttons, from the window's corner: Stop at 175, 355; Menu at 348, 355.
for round in $(seq 1 "$rounds"); do
  open_video "$round"
  # Stop, and Menu before Stop's reload is done.
  xdotool mousemove $((video_x + 175)) $((video_y + 355)) click 1 mousemove $((video_x + 348)) $((video_y + 355)) click 1
  menu_back "stop-$round" "after Menu right behind Stop (round $round)"
  open_video "$round"
  # The pointer sweeps over the bar, lighting one button after another, and Menu is clicked in
  # the middle of it.
  there=() back=()
  for x in 37 77 127 175 320 348; do there+=(mousemove $((video_x + x)) $((video_y + 355))); done
  for x in 320 175 127 77; do back+=(mousemove $((video_x + x)) $((video_y + 355))); done
  xdotool "${there[@]}" click 1 "${back[@]}"
  menu_back "sweep-$round" "after Menu in a sweep over the bar (round $round)"
done
echo "ok: $rounds rounds of Menu behind Stop and in a sweep, the menu back each time"

leave_menu videostop-exit
wait_exit "$program" 30 || { tail -n 40 "$log"; fail "the menu did not answer its exit button after the videos"; }
[ "$exit_status" = 0 ] || { tail -n 40 "$log"; fail "the program ended with status $exit_status"; }
echo "e2e videostop: 2 passed, 0 failed"
