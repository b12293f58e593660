#!/usr/bin/env bash
# From the course disc: a new student walks lesson 1's first section as a student does. The three
# true-or-false items are typed, F12 goes on, the choice is clicked (and checked with the check
# button when the screen offers it), the next button reaches the section's end and the score
# board takes over; its menu button leaves to the menu, and the menu's exit ends the program. The
# student's file then holds every answer, right, the section's points and its closed state.
source "$(dirname "$0")/lib.bash"
source "$(dirname "$0")/identify.bash"
source "$(dirname "$0")/section.bash"
start_display
make_course
cd "$course/d"
source "$top/tests/e2e/walk.bash"

open_first_section dora walk-
take_player
screenshot walk-1-first-screen

answer_items t f t
screenshot walk-2-answered
xdotool key F12
wait_other_screen walk-2-answered walk-3-second-screen
sleep 2
screenshot walk-3-second-screen

click_player "$option_x" "$option_y"
sleep 3
screenshot walk-4-option-chosen
if offered walk-4-option-chosen "$check_x" "$check_y"; then
  click_player "$check_x" "$check_y"
  sleep 3
  screenshot walk-5-checked
fi
offered walk-4-option-chosen "$next_x" "$next_y" || fail "the next button is not offered on the second screen"
windows_before=$(window_count)
click_player "$next_x" "$next_y"
wait_board "$windows_before" walk-6-score-board "$work/dora.log"
board_to_menu walk-7-menu-again "$work/dora.log"

leave_menu walk-8-exit
wait_exit "$program" 40 || fail "the menu's exit button did not end the program"
[ "$exit_status" = 0 ] || { cat "$work/dora.log"; fail "the program ended with status $exit_status"; }

file="$students/DORA3BKE01.MDB"
dump "$file" Respostas
[ "$(column_values Respostas CertoErrado | grep -c -- '-1')" = 4 ] ||
  { cat "$work/Respostas.txt"; fail "the student file does not hold the section's four answers, each right"; }
dump "$file" Secoes
[ "$(column_values Secoes PontosSecao)" = 40 ] || { cat "$work/Secoes.txt"; fail "the section's points are not 40"; }
[ "$(column_values Secoes Fechado)" = -1 ] || { cat "$work/Secoes.txt"; fail "the section is not closed"; }
[ -z "$(column_values Secoes TempoGasto)" ] || { cat "$work/Secoes.txt"; fail "an untimed section kept a time"; }
echo "e2e walk: 3 passed, 0 failed"
