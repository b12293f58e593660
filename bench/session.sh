#!/usr/bin/env bash
# The real student program under Xvfb on the sample course, beside the language setter (a bare Qt
# window of this project) as the baseline, on the same display in the same run:
#  - start to the identification box, the opening skipped with Space as soon as it shows; the
#    start's deliberate waits (0.8 s) are part of the baseline;
#  - peak memory of a session: start, identification, the lesson menu and one section.
# Usage: session.sh BUILD_DIR OUT.json. Writes Google Benchmark style JSON for bench-table.py.
source "$(dirname "$0")/../tests/e2e/lib.bash"
source "$(dirname "$0")/../tests/e2e/identify.bash"
source "$(dirname "$0")/../tests/e2e/section.bash"
out=$2
runs=${PEL_BENCH_RUNS:-3}
deliberate_waits=0.8

minus() { awk -v a="$1" -v b="$2" 'BEGIN {print a - b}'; }
plus() { awk -v a="$1" -v b="$2" 'BEGIN {print a + b}'; }
median() { sort -g | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'; }
peak_bytes() { awk '/^VmHWM:/ {print $2 * 1024}' "/proc/$1/status"; }
stop() { kill "$1" 2>/dev/null || true; wait "$1" 2>/dev/null || true; }

# Sets mapped to the windows the display mapped at or after the given time, one "TIME ID" a line
# (the id in hex, as the display reports it), from the watch started below.
mapped=
mapped_since() {
  mapped=$(awk -v after="$1" '
    /MapNotify/ { t = $1; next }
    t != "" && t + 0 >= after + 0 && match($0, /window 0x[0-9a-f]+/) { print t, substr($0, RSTART + 7, RLENGTH - 7) }
    { t = "" }' "$maps")
}

# The watch's pace. Every time comes from the display's own stamps, so the pace changes no figure,
# only how much the watch disturbs what it times: each look starts processes, and a start that is
# mostly loading libraries slows down by some 30 ms when that happens every 10 ms beside it.
pace=0.1

# Waits for a window of the process, mapped at or after the given time, that passes the test (a
# command and its arguments, given the window's id last); sets window_id and shown_at, the time the
# display mapped it. Only the windows the display reports mapped are looked at, each once, not the
# display's whole window tree. False after a minute.
window_id= shown_at=
poll_mapped() {
  local pid=$1 after=$2 i t id seen=" "
  shift 2
  for i in $(seq 1 600); do
    mapped_since "$after"
    while read -r t id; do
      [ -n "$id" ] && [[ $seen != *" $id "* ]] || continue
      seen+="$id "
      [ "$(xdotool getwindowpid "$id" 2>/dev/null)" = "$pid" ] && "$@" "$id" || continue
      window_id=$((id)) shown_at=$t
      return 0
    done <<<"$mapped"
    sleep "$pace"
  done
  return 1
}
named() { xdotool getwindowname "$2" 2>/dev/null | grep -q -- "$1"; }
# Of the size given, and not the window given.
sized() { [ "$(($3))" != "$2" ] && xdotool getwindowgeometry "$3" 2>/dev/null | grep -qxF "  Geometry: $1"; }
poll_window() { poll_mapped "$1" "$3" named "$2" || fail "no window named $2"; }

# Each timed start on a settled machine: the copy before has let go of the display, the sound
# server and the files it had open, as on a student's machine when the program is started.
settle() { sleep 1; }

start_display
# A desktop has a session bus; without one the toolkit tries to start one at every start of
# either program, a cost the student's machine never pays.
if [ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ] && command -v dbus-daemon >/dev/null; then
  bus=$(dbus-daemon --session --fork --print-address=1 --print-pid=1 --nosyslog) || fail "no session bus"
  DBUS_SESSION_BUS_ADDRESS=$(head -n1 <<<"$bus")
  export DBUS_SESSION_BUS_ADDRESS
  track "$(sed -n 2p <<<"$bus")"
fi
# Every window the display maps, each line stamped with the time it came.
maps="$work/maps.log"
(xev -root -event substructure 2>/dev/null | while IFS= read -r line; do
  printf '%s %s\n' "$EPOCHREALTIME" "$line"
done >"$maps" || true) &
track "$!"
if [ -n "${PEL_BENCH_COURSE:-}" ]; then
  course=$PEL_BENCH_COURSE
  PELMARIN_DRIVES="C=$course/c;D=$course/d:cdrom"
  export PELMARIN_DRIVES
else
  make_course
fi
cd "$course/d"

# Start to the identification box. The first start of the program under a new user builds the
# media engine's plugin cache (seconds); a student's machine has it from then on, so one start
# before the timed ones makes it.
"$build/src/Pelmarin" >"$work/warm-up.log" 2>&1 &
program=$!
pids+=("$program")
poll_window "$program" '^KELU VELM' 0
stop "$program"
starts=()
for run in $(seq 1 "$runs"); do
  settle
  t0=$EPOCHREALTIME
  "$build/src/Pelmarin" >"$work/start$run.log" 2>&1 &
  program=$!
  pids+=("$program")
  poll_window "$program" '^KELU VELM' "$t0"
  opening_id=$window_id t1=$shown_at
  # The time the opening waits for the keyboard is the display's, not the program's.
  focus_window "$opening_id" 30 || fail "the opening window did not take the keyboard"
  # The program's time starts when the display hands it the key, not when xdotool was started
  # (some 15 ms of its own start-up, which the baseline's window does not pay): a second watch on
  # the opening's keyboard events stamps the key's arrival.
  keys="$work/keys$run.log"
  : >"$keys"
  (xev -id "$opening_id" -event keyboard 2>/dev/null | while IFS= read -r line; do
    printf '%s %s\n' "$EPOCHREALTIME" "$line"
  done >"$keys" || true) &
  track "$!"
  sleep 0.3
  xdotool key --delay 0 space
  # The box is a window of the box's size mapped after the opening; its time is the display's. The
  # key came before it.
  poll_mapped "$program" "$t1" sized "$box" "$opening_id" || fail "the identification box did not appear"
  t3=$shown_at
  t2=
  for i in $(seq 1 100); do
    t2=$(awk '/KeyPress event/ {print $1; exit}' "$keys")
    [ -n "$t2" ] && break
    sleep 0.01
  done
  [ -n "$t2" ] || fail "the key did not reach the opening"
  starts+=("$(plus "$(minus "$t1" "$t0")" "$(minus "$t3" "$t2")")")
  echo "run $run: to the opening $(minus "$t1" "$t0") s, Space to the box $(minus "$t3" "$t2") s" >&2
  stop "$program"
done
start_project=$(printf '%s\n' "${starts[@]}" | median)

bare=()
for run in $(seq 1 "$runs"); do
  settle
  t0=$EPOCHREALTIME
  QT_XCB_GL_INTEGRATION=none "$build/src/Idioma" >"$work/idioma$run.log" 2>&1 &
  pid=$!
  pids+=("$pid")
  # Its one window, titled in the language of the course's messages.
  poll_window "$pid" '^' "$t0"
  bare+=("$(minus "$shown_at" "$t0")")
  [ "$run" = 1 ] && { sleep 1; bare_bytes=$(peak_bytes "$pid"); }
  stop "$pid"
done
start_raw=$(plus "$(printf '%s\n' "${bare[@]}" | median)" "$deliberate_waits")

# A whole session to a section's first screen.
open_first_section bench bench-
sleep 2
session_bytes=$(peak_bytes "$program")
stop "$program"

cat >"$out" <<EOF
{"benchmarks": [
 {"name": "start to the identification box|project", "real_time": $start_project, "time_unit": "s", "real": 1, "limit": 1.0},
 {"name": "start to the identification box|raw", "real_time": $start_raw, "time_unit": "s", "real": 1},
 {"name": "peak memory: start, identification, menu, one section|project", "bytes": $session_bytes, "limit": $((150 * 1024 * 1024))},
 {"name": "peak memory: start, identification, menu, one section|raw", "bytes": $bare_bytes}
]}
EOF
