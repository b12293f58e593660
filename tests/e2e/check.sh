#!/usr/bin/env bash
# From the course disc: a new student opens lesson 2's gap lines ("Text activity"), answers the
# box that says answers are waiting, types the first gap and checks it with Enter, types the
# second and checks it with the check button; the next button reaches the section's end and the
# score board, whose menu button leaves to the menu. The student's file holds both answers, right.
source "$(dirname "$0")/lib.bash"
source "$(dirname "$0")/identify.bash"
source "$(dirname "$0")/section.bash"
start_display
make_course
cd "$course/d"
source "$top/tests/e2e/walk.bash"

# Closes a box over the exercise window with its button, when one comes.
close_box() {
  question_window "$1" || return 0
  local n
  n=$(presses)
  click_box 0 31 mid "$2"
  taken "$n"
}

open_section fay check- 154 2 145 "section 3 of lesson 2"
close_box 20 check-1-waiting-box
take_player
screenshot check-2-gaps

click_player "$gap1_x" "$gap1_y"
send type --delay 100 is
send key Return
close_box 2 check-3-first-box
screenshot check-3-first-checked

click_player "$gap2_x" "$gap2_y"
send type --delay 100 parents
wait_screen check-4-second-typed 60 offered check-4-second-typed "$check_x" "$check_y" ||
  fail "a filled gap line does not offer the check"
click_player "$check_x" "$check_y"
close_box 2 check-5-second-box
screenshot check-5-second-checked

windows_before=$(window_count)
click_player "$next_x" "$next_y"
wait_board "$windows_before" check-6-score-board "$work/fay.log"
board_to_menu check-7-menu-again "$work/fay.log"
leave_menu
wait_exit "$program" 40 || fail "the menu's exit button did not end the program"

dump "$students/FAY3BKE01.MDB" Respostas
[ "$(column_values Respostas CertoErrado 2 3 | grep -c -- '-1')" = 2 ] ||
  { cat "$work/Respostas.txt"; fail "the student file does not hold both gap answers, right"; }
echo "e2e check: 2 passed, 0 failed"
