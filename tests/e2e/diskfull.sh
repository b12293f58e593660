#!/usr/bin/env bash
# From the course disc, with drive C: (the installation and the students' files) on a small disk of
# its own: a new student signs in, the disk fills up, and the student chooses lesson 1's first
# section. The program says, in its message box (in Portuguese, the installation's language), that disk C: is full, instead of an unexpected
# error; the log keeps the full disk as the cause. Once there is room again the section opens and
# the student's file is whole. Mounting the small disk needs root: skipped without it.
source "$(dirname "$0")/lib.bash"
source "$(dirname "$0")/identify.bash"
start_display
make_course
drive="$work/c-drive"
mkdir -p "$drive"
if ! mount -t tmpfs -o size=64m tmpfs "$drive" 2>/dev/null; then
  echo "e2e diskfull: 0 passed, 0 failed, 1 skipped (a small disk cannot be mounted here)"
  exit 0
fi
unmount() { umount -l "$drive" 2>/dev/null || true; }
# The program goes before its disk does: a failed check ends the test with it still running.
trap 'status=$?; [ -z "${program:-}" ] || kill "$program" 2>/dev/null || true; unmount; (exit $status); cleanup' EXIT
cp -a "$course/c/." "$drive/"
PELMARIN_DRIVES=$(sed "s|C=$course/c|C=$drive|" <<<"$PELMARIN_DRIVES")
export PELMARIN_DRIVES
grep -qF "C=$drive" <<<"$PELMARIN_DRIVES" || fail "drive C: is not the small disk: $PELMARIN_DRIVES"
cd "$course/d"

identify dan 3b
xdotool key Return
wait_window_sized "$program" 30 ! "$opening" "$box" || { cat "$work/dan.log"; fail "the question for a new student did not appear"; }
sleep 0.5
xdotool key Return
wait_menu dan
menu_click $((menu_x + 200)) $((menu_y + 91)) diskfull-no-lesson
menu_click $((menu_x + 570)) $((menu_y + 125 + 4 * 39)) diskfull-no-group
wait_clickable $((menu_x + 700)) $((menu_y + 113)) 60 FXColuna03 || { screenshot diskfull-no-section-item; fail "column 3 did not offer the section"; }

# The disk fills up to its last byte.
dd if=/dev/zero of="$drive/filler" bs=64k 2>/dev/null || true
dd if=/dev/zero of="$drive/filler2" bs=512 2>/dev/null || true
xdotool mousemove $((menu_x + 700)) $((menu_y + 113)) click 1
question_window 60 || { cat "$work/dan.log"; screenshot diskfull-no-box; fail "opening the section on a full disk showed no box"; }
said=$(grep 'message box:' "$work/dan.log" | tail -n1)
grep -qF 'O disco C: está cheio' <<<"$said" || { cat "$work/dan.log"; screenshot diskfull-wrong-box; fail "the box did not say that disk C: is full: $said"; }
grep -q 'error 61' "$work/dan.log" || { cat "$work/dan.log"; fail "the log does not keep the full disk as the cause"; }
! grep -qi 'syntax error\|no transaction is active' "$work/dan.log" || { cat "$work/dan.log"; fail "the rollback's failure was logged in place of the full disk"; }
click_box 0 30 mid diskfull-box

# Room again: the student's file is whole.
rm -f "$drive/filler" "$drive/filler2"
wait_clickable $((menu_x + 700)) $((menu_y + 113)) 60 FXColuna03 || { screenshot diskfull-menu-not-back; fail "the menu did not take input again after the box"; }
kill "$program"
wait_exit "$program" 30 || fail "the program did not end when asked"
student=$(find "$drive" -iname 'DAN3B*.MDB' | head -n1)
[ -n "$student" ] || fail "the student's file is missing"
"$build/tools/dbdump/dbdump" --check "$student" >"$work/check.txt" 2>&1 || { cat "$work/check.txt"; fail "the student's file is damaged"; }
echo "e2e diskfull: 3 passed, 0 failed"
