#!/usr/bin/env bash
# The opening plays and the identification box comes up over it; a new student confirms
# a name and a class and says yes, and their file is made from the template with its
# identification row; the same student a second time has the file compacted and opened.
source "$(dirname "$0")/lib.bash"
start_display
make_course
cd "$course/d"
student="$course/c/KELU/DADOS/MDBKELU/ANA3BKE01.MDB"

# The sizes of the visible windows of a process, one "WxH" a line.
window_sizes() {
  local id
  for id in $(xdotool search --onlyvisible --pid "$1" 2>/dev/null); do
    xdotool getwindowgeometry "$id" 2>/dev/null | sed -n 's/.*Geometry: //p'
  done
}
# Waits until the process shows a window of the given size (or, with "!", one of none of
# the given sizes).
wait_window_sized() {
  local pid=$1 seconds=$2 i
  shift 2
  for i in $(seq 1 $((seconds * 10))); do
    if [ "$1" = "!" ]; then
      window_sizes "$pid" | grep -qvxF -e "$2" -e "$3" && return 0
    else
      window_sizes "$pid" | grep -qxF "$1" && return 0
    fi
    sleep 0.1
  done
  return 1
}
opening=800x600 box=350x248

# Starts the program, lets the opening run to the identification box and types the student.
identify() {
  local name=$1 class=$2
  QT_FONT_DPI=96 "$build/src/Pelmarin" >"$work/$name.log" 2>&1 &
  program=$!
  pids+=("$program")
  wait_window '^KELU VELM' 30 >/dev/null || { cat "$work/$name.log"; fail "the opening window did not appear"; }
  # The opening window and then the identification box on top of it, when the movie ends.
  wait_window_sized "$program" 40 "$box" || { cat "$work/$name.log"; fail "the identification box did not appear"; }
  sleep 0.5
  xdotool type --delay 40 "$name"
  xdotool key Tab
  xdotool type --delay 40 "$class"
  sleep 0.3
}

# A new student: the opening, the box, the question whether to make a record.
record_frames opening 6
identify ana 3b
wait "$recorder_pid" || true
keep_busiest_frame opening
screenshot identification-box
xdotool key Return
wait_window_sized "$program" 10 ! "$opening" "$box" || { cat "$work/ana.log"; fail "the question for a new student did not appear"; }
sleep 0.5
screenshot new-student-question
[ ! -e "$student" ] || fail "the student file was made before the student said yes"
xdotool key Return
wait_exit "$program" 20 || fail "the program did not go on after the student said yes"
[ "$exit_status" = 0 ] || { cat "$work/ana.log"; fail "the program ended with status $exit_status"; }
grep -q "ANA3BKE01.MDB is open" "$work/ana.log" || { cat "$work/ana.log"; fail "the student's file was not opened"; }
[ -f "$student" ] || fail "the student file was not made"
password=$(sed -n 's/.*kStudentDatabasePasswordDefault\[\] = "\(.*\)";/\1/p' "$top/src/core/StudentDatabaseFormat.h")
"$build/tools/dbdump/dbdump" --password "$password" "$student" Identificacao >"$work/identification.txt" 2>&1 ||
  { cat "$work/identification.txt"; fail "the student file could not be read"; }
grep -q "ANA" "$work/identification.txt" && grep -q "3B" "$work/identification.txt" && grep -q "KE" "$work/identification.txt" ||
  { cat "$work/identification.txt"; fail "the identification row is not in the student file"; }
[ "$(grep -c "ANA" "$work/identification.txt")" = 1 ] || fail "the identification row is not alone"

# The same student again: no question; the file is compacted and opened, and nothing is left beside it.
identify ana 3b
xdotool key Return
wait_exit "$program" 20 || fail "the program did not open the existing student's file"
[ "$exit_status" = 0 ] || { cat "$work/ana.log"; fail "the program ended with status $exit_status"; }
grep -q "ANA3BKE01.MDB is open" "$work/ana.log" || { cat "$work/ana.log"; fail "the existing file was not opened"; }
[ "$(ls "$course/c/KELU/DADOS/MDBKELU")" = "ANA3BKE01.MDB" ] || fail "files were left beside the student's: $(ls "$course/c/KELU/DADOS/MDBKELU")"
echo "e2e identification: 2 passed, 0 failed"
