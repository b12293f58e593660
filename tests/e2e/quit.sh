#!/usr/bin/env bash
# From the course disc: a new student answers two of the three items of lesson 1's first
# section, answers No to the restart's question, and quits with the toolbar's exit picture; the
# question is answered Yes and the program ends. The student's file keeps both answers given.
# Each box is reached with the pointer moved step by step from the toolbar, and after the
# restart's No the pointer reaches the buttons beside the toolbar.
source "$(dirname "$0")/lib.bash"
source "$(dirname "$0")/identify.bash"
source "$(dirname "$0")/section.bash"
start_display
make_course
cd "$course/d"
source "$top/tests/e2e/walk.bash"

open_first_section eli quit-
take_player
answer_items t f
screenshot quit-1-two-answers
click_player "$restart_x" "$restart_y"
question_window 60 || { screenshot quit-no-restart-question; cat "$work/eli.log"; fail "the restart asked nothing"; }
click_box 40 30 mid quit-2-restart-question
sleep 1
glide $((px + menu_button_x)) $((py + menu_button_y))
screenshot quit-3-pointer-free
click_player "$quit_x" "$quit_y"
question_window 60 || { screenshot quit-no-question; cat "$work/eli.log"; fail "the exit asked nothing"; }
answer_yes quit-4-question
wait_exit "$program" 40 || { screenshot quit-still-running; fail "the exit did not end the program"; }
[ "$exit_status" = 0 ] || { cat "$work/eli.log"; fail "the program ended with status $exit_status"; }

dump "$students/ELI3BKE01.MDB" Respostas
[ "$(column_values Respostas CertoErrado | grep -c -- '-1')" = 2 ] ||
  { cat "$work/Respostas.txt"; fail "the student file does not hold the two answers given"; }
echo "e2e quit: 2 passed, 0 failed"
