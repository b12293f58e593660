#!/usr/bin/env bash
# The student program starts on the sample course: the loading window shows and the start
# chain reaches the opening window; a screen not at 96 dpi gets the information box in the
# message language and a second copy started meanwhile ends at once. The README's start probe
# prints the same start decisions for the course disc.
source "$(dirname "$0")/lib.bash"
start_display
make_course --language ING
cd "$course/d"

"$build/tools/startprobe/startprobe" >"$work/probe.txt" 2>&1 || { status=$?; cat "$work/probe.txt"; fail "the start probe ended with status $status"; }
grep -qx "blnModoCD=True" "$work/probe.txt" || { cat "$work/probe.txt"; fail "the start probe did not find the course disc"; }
grep -q "^strTituloJanela=." "$work/probe.txt" || { cat "$work/probe.txt"; fail "the start probe gave no window title"; }

# A normal start: the loading window appears, then the start chain shows the opening window.
record_frames loading-window 4
sleep 0.5
start_to_opening normal
stop_program
wait "$recorder_pid" || true
# The loading window's banner colour must be on one of the recorded frames; that frame is kept.
seen=
for frame in "$work"/frames-loading-window/*.png; do
  pixel=$("$build/tests/e2e_screen" pixel "$frame" 360 360)
  if [ "$pixel" = "74 89 140" ]; then
    cp "$frame" "$shots/loading-window.png"
    seen=yes
    break
  fi
done
[ -n "$seen" ] || fail "the loading window's banner was not seen"

# A screen at 120 dpi: the information box in English, and the program waits for it.
start_program first 120
first=$program
box=$(wait_window '^Kelu$' 30) || fail "the information box did not appear"
sleep 0.5
screenshot small-fonts-box

# A second copy ends at once, without a window of its own.
start_program second
second=$program
wait_exit "$second" 10 || fail "the second copy did not end at once"
[ "$exit_status" = 0 ] || fail "the second copy ended with status $exit_status"
kill -0 "$first" 2>/dev/null || fail "the first copy ended when the second started"

# OK on the box ends the first copy.
focus_window "$box" 30 || fail "the information box did not take the keyboard"
xdotool key Return
wait_exit "$first" 10 || fail "the program did not end after the information box"
[ "$exit_status" = 0 ] || fail "the program ended with status $exit_status after the box"
echo "e2e start: 3 passed, 0 failed"
