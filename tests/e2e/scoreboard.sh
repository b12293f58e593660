#!/usr/bin/env bash
# From the course disc: a new student opens lesson 1's first section and steps past its last
# screen. The score board takes the player's place; a row of its table is chosen, back returns
# to the exercise screen, the board is asked for again from the toolbar, its next-section button
# leads on, and its exit button ends the program after its question.
source "$(dirname "$0")/lib.bash"
source "$(dirname "$0")/identify.bash"
start_display
make_course
cd "$course/d"

identify eva 3b
xdotool key Return
wait_window_sized "$program" 30 ! "$opening" "$box" || { cat "$work/eva.log"; fail "the question for a new student did not appear"; }
sleep 0.5
xdotool key Return
wait_menu eva
sleep 2
xdotool mousemove $((menu_x + 200)) $((menu_y + 91)) click 1
sleep 3
xdotool mousemove $((menu_x + 570)) $((menu_y + 125 + 3 * 39)) click 1
sleep 3
xdotool mousemove $((menu_x + 700)) $((menu_y + 113)) click 1

# The one visible window of the program other than those named; empty when there is none.
other_window() {
  local ids id
  ids=$(xdotool search --onlyvisible --pid "$program" 2>/dev/null || true)
  for id in $ids; do
    grep -qxF "$id" <<<"$(printf '%s\n' "$@")" || { echo "$id"; return 0; }
  done
}
wait_other() {
  local id i
  for i in $(seq 1 300); do
    id=$(other_window "$@")
    [ -n "$id" ] && { echo "$id"; return 0; }
    kill -0 "$program" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}
visible() { xdotool search --onlyvisible --pid "$program" 2>/dev/null | grep -qxF "$1"; }
# A click where a hand clicks: the pointer moves onto the point first.
click_at() {
  xdotool mousemove $(($1 - 5)) $(($2 - 5)) sleep 0.1 mousemove "$1" "$2" sleep 0.3 click 1
}

player_id=$(wait_other "$menu_id") || { cat "$work/eva.log"; screenshot scoreboard-no-section; fail "the section did not open"; }
sleep 3
window_xy "$player_id"; px=$X; py=$Y

# The next button twice: the second screen, then past the section's end.
click_at $((px + 408)) $((py + 495))
sleep 3
click_at $((px + 408)) $((py + 495))
board_id=$(wait_other "$menu_id" "$player_id") || { cat "$work/eva.log"; screenshot scoreboard-no-board; fail "the score board did not open at the section's end"; }
sleep 2
screenshot scoreboard-section-end
! visible "$player_id" || fail "the exercise window stayed over the score board"
window_xy "$board_id"; bx=$X; by=$Y

# The table's third row (section 5), then back: the exercise window on that section.
click_at $((bx + 295)) $((by + 312))
sleep 3
screenshot scoreboard-row-chosen
visible "$board_id" || fail "the score board went when a row was chosen"
click_at $((bx + 339)) $((by + 547))
for i in $(seq 1 100); do visible "$player_id" && ! visible "$board_id" && break; sleep 0.1; done
visible "$player_id" || { cat "$work/eva.log"; screenshot scoreboard-back-failed; fail "back did not show the exercise window"; }
sleep 2
screenshot scoreboard-back

# The toolbar's score board button: the board again, then its next-section button.
click_at $((px + 727)) $((py + 410))
board_id=$(wait_other "$menu_id" "$player_id") || { cat "$work/eva.log"; screenshot scoreboard-no-board-again; fail "the score board button did not open the board"; }
sleep 2
screenshot scoreboard-again
window_xy "$board_id"; bx=$X; by=$Y
click_at $((bx + 679)) $((by + 547))
for i in $(seq 1 100); do visible "$player_id" && ! visible "$board_id" && break; sleep 0.1; done
visible "$player_id" || { cat "$work/eva.log"; screenshot scoreboard-next-failed; fail "next section did not show the exercise window"; }
sleep 2
screenshot scoreboard-next-section

# Exit from the board: its question, then the end of the program.
click_at $((px + 727)) $((py + 410))
board_id=$(wait_other "$menu_id" "$player_id") || { cat "$work/eva.log"; fail "the score board did not open a third time"; }
sleep 2
window_xy "$board_id"; bx=$X; by=$Y
click_at $((bx + 785)) $((by + 9))
question=$(wait_other "$menu_id" "$player_id" "$board_id") || { cat "$work/eva.log"; screenshot scoreboard-no-question; fail "exit did not ask its question"; }
sleep 1
screenshot scoreboard-exit-question
xdotool key Return
wait_exit "$program" 20 || { cat "$work/eva.log"; fail "the program did not end after exit"; }
echo "e2e scoreboard: 6 passed, 0 failed"
