#!/usr/bin/env bash
# From the course disc: a new student saves lesson 1 to a pen drive, and the machine is shut down
# (SIGTERM) while the save is under way, its "saving" box up. The program lets the save end before
# it does: a normal exit, the save file on the pen drive whole (or no file at all, had the save's
# time run out), and no working copy or journal left in the data folder.
source "$(dirname "$0")/lib.bash"
source "$(dirname "$0")/identify.bash"
start_display
make_course
pen="$work/pen"
mkdir -p "$pen"
PELMARIN_DRIVES="$PELMARIN_DRIVES;E=$pen:removable"
export PELMARIN_DRIVES
cd "$course/d"

# The middle of a control of the program's, by its name, as "X Y" on the screen.
control_middle() {
  probe print "(lambda t: '%d %d' % (t['x'] + t['w'] // 2, t['y'] + t['h'] // 2))(
    [t for t in s['targets'] if t['name'] == '$1'][0])"
}

enter_new_student eva 3b
# The menu's save button; its box offers lesson 1 and takes the pen drive's folder typed in.
menu_button $((menu_x + 537)) $((menu_y + 544)) shutdownsave-no-save-button
question_window 30 || { cat "$work/eva.log"; screenshot shutdownsave-no-box; fail "the save button showed no box"; }
wait_clickable $(control_middle txtProcuraDir) 30 || fail "the save box's folder field took no click"
send mousemove $(control_middle txtProcuraDir) click 1
send type 'E:\'
xdotool mousemove $(control_middle Button1) click 1

# SIGTERM once the save says it is under way.
wait_said eva 'message box: Salvando' 30 || { cat "$work/eva.log"; screenshot shutdownsave-not-saving; fail "the save did not begin"; }
kill -s TERM "$program"
wait_exit "$program" 40 || { screenshot shutdownsave-still-running; fail "SIGTERM during the save did not end the program"; }
[ "$exit_status" = 0 ] || { cat "$work/eva.log"; fail "SIGTERM during the save ended the program with status $exit_status"; }
grep -q 'once the work under way is over' "$work/eva.log" || { cat "$work/eva.log"; fail "the signal did not wait for the save"; }

leftovers=$(find "$course/c" -type f \( -name '*-journal' -o -iname '*.MDB.TMP' -o -iname '*.RST' \))
[ -z "$leftovers" ] || { cat "$work/eva.log"; fail "the save left its working files: $leftovers"; }
saved=$(find "$pen" -type f)
if [ -n "$saved" ]; then
  [ "$saved" = "$pen/00100EVA3BKE01.MDB" ] || fail "the pen drive holds other files than the save: $saved"
  "$build/tools/dbdump/dbdump" --check "$saved" >"$work/check.txt" 2>&1 || { cat "$work/check.txt"; fail "the save file on the pen drive is damaged"; }
  echo "the save was finished before the program ended"
else
  echo "the save was undone before the program ended"
fi
echo "e2e shutdownsave: 1 passed, 0 failed"
