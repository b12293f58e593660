#!/usr/bin/env bash
# The three companion programs on the sample course: the launcher refuses a wrong command line,
# asks for the disc when there is none (and starts from it once it is in) and starts the student
# program from the disc; the language setter writes the chosen language into kelu.ini; the
# registration program records the kit's controls when the kit's tool is in the system folder.
source "$(dirname "$0")/lib.bash"
start_display
make_course --language ING
export QT_FONT_DPI=96
system="$course/c/WINDOWS/SYSTEM"
passed=0

# Answers the window with a key and waits for the program to end with status 0.
answer_and_wait() {
  local window=$1 key=$2 pid=$3 what=$4
  focus_window "$window" 30 || fail "$what did not take the keyboard"
  xdotool key "$key"
  wait_exit "$pid" 10 || fail "$what did not end when answered"
  [ "$exit_status" = 0 ] || fail "$what ended with status $exit_status"
}

# Checks that the launcher started Pelmarin in the disc's root (its window appears), then ends it.
student_started() {
  local log=$1 shot=$2 window student
  window=$(wait_window '^KELU VELM' 40) || { cat "$log"; fail "the student program's window did not appear"; }
  student=$(xdotool getwindowpid "$window")
  track "$student"
  sleep 1
  screenshot "$shot"
  [ "$(readlink "/proc/$student/cwd")" = "$(cd "$course/d" && pwd -P)" ] || fail "the student program did not start in the disc's root"
  [ "$(basename "$(readlink "/proc/$student/exe")")" = Pelmarin ] || fail "the launcher started something other than Pelmarin"
  kill "$student"
  for i in $(seq 1 100); do kill -0 "$student" 2>/dev/null || break; sleep 0.1; done
}

# --- LoadKELU: a command line that is no edition word gets the three-language box.
"$build/src/LoadKELU" " KELU_VELM5" >"$work/launcher-wrong.log" 2>&1 &
pid=$!
track "$pid"
box=$(wait_window '^LoadKELU$' 20) || { cat "$work/launcher-wrong.log"; fail "the wrong command line box did not appear"; }
sleep 0.5
screenshot launcher-wrong-command-line
answer_and_wait "$box" Return "$pid" "the launcher's wrong command line box"
passed=$((passed + 1))

# --- LoadKELU: no disc in the drive: the insert-disc window, in the installed language.
mkdir -p "$work/no-disc"
PELMARIN_DRIVES="C=$course/c;D=$work/no-disc:cdrom" "$build/src/LoadKELU" KELU_VELM5 >"$work/launcher-nodisc.log" 2>&1 &
pid=$!
track "$pid"
window=$(wait_window '^KELU$' 20) || { cat "$work/launcher-nodisc.log"; fail "the insert-disc window did not appear"; }
sleep 0.5
screenshot launcher-insert-disc
geometry=$(xdotool getwindowgeometry --shell "$window")
x=$(sed -n 's/^X=//p' <<<"$geometry")
y=$(sed -n 's/^Y=//p' <<<"$geometry")
[ "$x" = 0 ] && [ "$y" = 0 ] || fail "the insert-disc window is at $x,$y, not in the top left corner"
# A second start meanwhile ends at once.
"$build/src/LoadKELU" KELU_VELM5 >"$work/launcher-second.log" 2>&1 &
second=$!
wait_exit "$second" 10 || fail "a second launcher did not end at once"
kill -0 "$pid" 2>/dev/null || fail "the first launcher ended when the second started"
answer_and_wait "$window" space "$pid" "the insert-disc window"
passed=$((passed + 1))

# --- LoadKELU: the disc goes into the drive while the insert-disc window waits: OK starts the
# student program from it.
mkdir -p "$work/empty-drive"
ln -sfn "$work/empty-drive" "$work/drive-d"
PELMARIN_DRIVES="C=$course/c;D=$work/drive-d:cdrom" "$build/src/LoadKELU" KELU_VELM5 >"$work/launcher-insert.log" 2>&1 &
pid=$!
track "$pid"
window=$(wait_window '^KELU$' 20) || { cat "$work/launcher-insert.log"; fail "the insert-disc window did not appear"; }
ln -sfn "$course/d" "$work/drive-d"
answer_and_wait "$window" space "$pid" "the insert-disc window with the disc in"
student_started "$work/launcher-insert.log" launcher-disc-inserted
passed=$((passed + 1))

# --- LoadKELU: the disc is in its drive: the student program starts from the disc's root and
# the launcher ends at once.
(cd / && exec "$build/src/LoadKELU" KELU_VELM5) >"$work/launcher.log" 2>&1 &
pid=$!
track "$pid"
wait_exit "$pid" 20 || fail "the launcher did not end after starting the student program"
[ "$exit_status" = 0 ] || { cat "$work/launcher.log"; fail "the launcher ended with status $exit_status"; }
student_started "$work/launcher.log" launcher-started-student-program
passed=$((passed + 1))

# --- Idioma: English is stored; the user picks Español and confirms.
"$build/src/Idioma" >"$work/idioma.log" 2>&1 &
pid=$!
track "$pid"
window=$(wait_window '^Language configuration$' 20) || { cat "$work/idioma.log"; fail "the language window did not appear"; }
sleep 0.5
screenshot idioma-window
focus_window "$window" 30 || fail "the language window did not take the keyboard"
xdotool key Down
wait_window '^Configuración del idioma$' 10 >/dev/null || fail "the window did not relabel itself in Spanish"
sleep 0.3
screenshot idioma-spanish
focus_window "$window" 30 || fail "the language window did not take the keyboard back"
xdotool key Return
box=
for i in $(seq 1 100); do
  xq named '^Configuración del idioma$'
  for id in "${answer[@]}"; do
    [ "$id" = "$window" ] || { box=$id; break 2; }
  done
  sleep 0.1
done
[ -n "$box" ] || fail "the confirmation box did not appear"
sleep 0.5
screenshot idioma-confirmation
answer_and_wait "$box" Return "$pid" "the language setter"
grep -q $'^IdiomaInst=ESP\r$' "$system/kelu.ini" || fail "kelu.ini does not hold IdiomaInst=ESP: $(cat "$system/kelu.ini")"
passed=$((passed + 1))

# --- Felvox: without the kit's tool nothing happens; with it, the seven controls are recorded.
"$build/src/Felvox" || fail "Felvox ended with status $? without the tool"
[ ! -e "$system/CONTROLS.INI" ] || fail "Felvox recorded controls without the tool"
: >"$system/MMREGOCX.EXE"
timeout 30 "$build/src/Felvox" || fail "Felvox ended with status $? with the tool"
for control in MMTOOLSX MMCDDAX MMAUDIOX MMPCXX MMDSOUNDX MMENGINX MMMIXERX; do
  grep -q "^$control=C:\\\\WINDOWS\\\\SYSTEM\\\\MMREGOCX.EXE" "$system/CONTROLS.INI" || fail "$control was not registered"
done
passed=$((passed + 1))

echo "e2e companions: $passed passed, 0 failed"
