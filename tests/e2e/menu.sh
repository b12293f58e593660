#!/usr/bin/env bash
# From the course disc: a new student signs in and the lesson menu takes over from the
# identification box; it lists the book's lessons over its movie. A click on the first lesson
# opens column 2 with the lesson's activity groups, a click on its exercises opens column 3,
# and the exit button, once the student has said Yes to its question, ends the program.
source "$(dirname "$0")/lib.bash"
source "$(dirname "$0")/identify.bash"
start_display
make_course
cd "$course/d"

# Whether a colour is a light grey of the column panels and items (all three above 200).
is_light() { set -- $1; [ "$1" -gt 200 ] && [ "$2" -gt 200 ] && [ "$3" -gt 200 ]; }

identify ana 3b
xdotool key Return
wait_window_sized "$program" 30 ! "$opening" "$box" || { cat "$work/ana.log"; fail "the question for a new student did not appear"; }
sleep 0.5
xdotool key Return

# The menu: the only window left, 800 x 600, once the box and the opening have gone.
wait_menu ana
grep -q "ANA3BKE01.MDB is open" "$work/ana.log" || { cat "$work/ana.log"; fail "the student's file was not opened"; }
# The columns are built once the menu shows: the first lesson is waited for, not a time.
wait_clickable $((menu_x + 200)) $((menu_y + 91)) 60 FXColuna01 || { screenshot menu-no-first-lesson; fail "the first lesson is not listed"; }
screenshot menu
# Lesson 1 stands in the first slot of column 1 (a point of its label beside the caption);
# column 2's place shows the background.
is_light "$(pixel menu $((menu_x + 140)) $((menu_y + 91)))" || fail "the first lesson is not listed"
! is_light "$(pixel menu $((menu_x + 528)) $((menu_y + 125)))" || fail "column 2 is open before a lesson was chosen"

# A click on lesson 1 opens column 2 (the movie plays to its stop, the groups are listed).
menu_click $((menu_x + 200)) $((menu_y + 91)) menu-no-lesson
wait_clickable $((menu_x + 570)) $((menu_y + 125 + 2 * 39)) 60 FXColuna02 || { screenshot menu-lesson; fail "column 2 offered no exercises"; }
sleep 1
screenshot menu-lesson
is_light "$(pixel menu-lesson $((menu_x + 528)) $((menu_y + 125)))" || fail "column 2 did not open for lesson 1"
! is_light "$(pixel menu-lesson $((menu_x + 665)) $((menu_y + 113)))" || fail "column 3 opened with column 2"

# Lesson 1 has a situation, a video and its exercises: the third group opens column 3.
menu_click $((menu_x + 570)) $((menu_y + 125 + 2 * 39)) menu-no-group
wait_clickable $((menu_x + 700)) $((menu_y + 113)) 60 FXColuna03 || { screenshot menu-sections; fail "column 3 offered no section"; }
sleep 1
screenshot menu-sections
is_light "$(pixel menu-sections $((menu_x + 665)) $((menu_y + 113)))" || fail "column 3 did not open for the exercises"

# The exit button shows under the pointer, asks, and on Yes ends the program.
leave_menu menu-exit-button
wait_exit "$program" 30 || fail "the exit button did not end the program"
[ "$exit_status" = 0 ] || { cat "$work/ana.log"; fail "the program ended with status $exit_status"; }
echo "e2e menu: 4 passed, 0 failed"
