#!/usr/bin/env bash
# From the course disc: a new student answers two items of lesson 1's first section, and the
# machine is shut down (SIGTERM, as a shutdown from the console or the session sends it). The
# program ends as on its quit command: a normal exit, both answers kept in the student's file and
# nothing left beside it (no journal, no working copy). SIGHUP, sent when the terminal goes, does
# the same.
source "$(dirname "$0")/lib.bash"
source "$(dirname "$0")/identify.bash"
source "$(dirname "$0")/section.bash"
start_display
make_course
cd "$course/d"
source "$top/tests/e2e/walk.bash"

passed=0
for signal in TERM HUP; do
  name=$(tr 'A-Z' 'a-z' <<<"$signal")
  open_first_section eli "shutdown-$name-"
  take_player
  answer_items t f
  screenshot "shutdown-$name-1-two-answers"
  kill -s "$signal" "$program"
  wait_exit "$program" 40 || { screenshot "shutdown-$name-still-running"; fail "SIG$signal did not end the program"; }
  [ "$exit_status" = 0 ] || { cat "$work/eli.log"; fail "SIG$signal ended the program with status $exit_status, as a kill does"; }
  leftovers=$(find "$course/c/KELU" -type f \( -name '*-journal' -o -name '*-wal' -o -name '*.pelcopy-*' \
    -o -name '.*.tmp' -o -iname 'TEMP.MDB' -o -iname '*.RST' -o -iname '*.MDB.TMP' \))
  [ -z "$leftovers" ] || fail "SIG$signal left files behind: $leftovers"
  dump "$students/ELI3BKE01.MDB" Respostas
  [ "$(column_values Respostas CertoErrado | grep -c -- '-1')" = 2 ] ||
    { cat "$work/Respostas.txt"; fail "after SIG$signal the student file does not hold the two answers given"; }
  rm -f "$students/ELI3BKE01.MDB"
  passed=$((passed + 1))
done
echo "e2e shutdown: $passed passed, 0 failed"
