#!/usr/bin/env bash
# From the course disc: the opening plays and the identification box comes up over it; a new
# student confirms a name and a class and says yes, and their file is made from the template
# with its identification row; the same student a second time has the file compacted and opened.
# The box takes the keyboard by itself, without and then with a window manager, after the opening
# skipped by a key or run to its end: the student types at once, without a click into it.
source "$(dirname "$0")/lib.bash"
source "$(dirname "$0")/identify.bash"
start_display
make_course
cd "$course/d"
check_new_and_returning_student "" "$course/c/KELU/DADOS/MDBKELU"

# Under a window manager, after the opening skipped by a key and after the opening run to its end.
start_window_manager
for how in skip wait; do
  identify ana 3b "$how"
  xdotool key Return
  wait_menu ana
  leave_menu
  wait_exit "$program" 40 || fail "the menu's exit button did not end the program"
  grep -q "ANA3BKE01.MDB is open" "$work/ana.log" ||
    { cat "$work/ana.log"; fail "the name typed under a window manager after the opening ($how) did not reach the box"; }
done
echo "e2e identification: 4 passed, 0 failed"
