#!/usr/bin/env bash
# A local installation without a disc: the program starts from the book's folder, plays the
# opening and shows the identification box; a new student's file is made from the common
# data's template in the local data folder, with its identification row; the same student a
# second time has the file compacted and opened.
source "$(dirname "$0")/lib.bash"
source "$(dirname "$0")/identify.bash"
start_display
course="$work/course"
made=$(sample_course "$course" --local) || fail "no sample course"
PELMARIN_DRIVES=$(sed -n 1p <<<"$made")
export PELMARIN_DRIVES
book=$(sed -n 's/^START=//p' <<<"$made")
[ "$PELMARIN_DRIVES" = "C=$course/c" ] || fail "a local installation has a drive table of C: alone, not $PELMARIN_DRIVES"
[ -f "$book/KE1.mdb" ] || fail "the book's folder $book holds no lesson database"
[ -f "$book/../../../Dados Comuns/ALUNO.MDB" ] || fail "the common data are not three levels above the book"
cd "$book"
# The start probe sees the local installation as the program does: no disc.
"$build/tools/startprobe/startprobe" >"$work/probe.txt" 2>&1 || { status=$?; cat "$work/probe.txt"; fail "the start probe ended with status $status"; }
grep -qx "blnModoCD=False" "$work/probe.txt" || { cat "$work/probe.txt"; fail "the start probe did not see a local installation"; }
# No disc drive: the student data go to the data folder of the system drive.
students="$course/c/KELU/MDBKELU"

check_new_and_returning_student local- "$students"
echo "e2e local: 3 passed, 0 failed"
