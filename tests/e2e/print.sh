#!/usr/bin/env bash
# From the course disc: a new student signs in and opens the print window with the menu's print
# button. With no printer on the system the window says so and offers the PDF printer; the
# printing welcome comes up once. The student chooses lesson 1, its first section and page 1;
# the page has no work of the student yet, so the print button stays disabled. The window's exit
# button asks and ends the program.
source "$(dirname "$0")/lib.bash"
source "$(dirname "$0")/identify.bash"
start_display
make_course
cd "$course/d"

is_grey() { set -- $1; [ "$1" -gt 150 ] && [ "$2" -gt 150 ] && [ "$3" -gt 150 ]; }

identify ana 3b
xdotool key Return
wait_window_sized "$program" 30 ! "$opening" "$box" || { cat "$work/ana.log"; fail "the question for a new student did not appear"; }
sleep 0.5
xdotool key Return
wait_menu ana
sleep 2

# The print button of the menu's bottom row shows under the pointer and takes the click.
xdotool mousemove $((menu_x + 460)) $((menu_y + 540))
sleep 0.5
xdotool mousemove $((menu_x + 468)) $((menu_y + 544))
sleep 0.5
xdotool click 1
# No printer: a box says so (OK); then the printing welcome (OK).
sleep 2
screenshot print-no-printer
click_box 0 30 mid
sleep 1.5
screenshot print-welcome
click_box 42 16
sleep 1.5
screenshot print-window

# [1] lesson 1 (the first row) and its first section (after the text activity), [2] page 1.
xdotool mousemove $((menu_x + 80)) $((menu_y + 80)) click 1
sleep 1
xdotool mousemove $((menu_x + 80)) $((menu_y + 310)) click 1
sleep 1
xdotool mousemove $((menu_x + 300)) $((menu_y + 80)) click 1
sleep 1
screenshot print-page-chosen
# The adjustment area shows (its paper-coloured panel right of the pages), the print button
# stays grey: the student has done nothing on page 1 yet.
is_grey "$(pixel print-page-chosen $((menu_x + 600)) $((menu_y + 100)))" || fail "the adjustment area did not show"
is_grey "$(pixel print-page-chosen $((menu_x + 150)) $((menu_y + 574)))" || fail "the print button is enabled for a page without work"

# The window's exit button asks, and on Yes ends the program.
xdotool mousemove $((menu_x + 620)) $((menu_y + 570))
sleep 0.5
xdotool mousemove $((menu_x + 631)) $((menu_y + 574)) click 1
answer_yes print-exit-question
wait_exit "$program" 30 || fail "the exit button of the print window did not end the program"
echo "e2e print: 3 passed, 0 failed"
