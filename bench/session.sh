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

# Waits for a visible window of the process whose name matches the pattern; sets window_id and
# shown_at, the time the display mapped it. Both programs are watched by this one loop, one short
# xdotool call every 10 ms; the time comes from the display's own report of the mapping, so that
# neither side pays for the watch.
window_id= shown_at=
poll_window() {
  local pid=$1 pattern=$2 after=$3 id i
  for i in $(seq 1 6000); do
    id=$(xdotool search --all --onlyvisible --pid "$pid" --name "$pattern" 2>/dev/null | head -n1 || true)
    [ -n "$id" ] && { map_time "$id" "$after"; window_id=$id shown_at=$mapped_at; return 0; }
    sleep 0.01
  done
  fail "no window named $pattern"
}

# Sets mapped_at to the time the display mapped the window (its id as xdotool gives it) the first
# time after the given time, from the watch started below.
mapped_at=
map_time() {
  local hex i t
  hex=$(printf '0x%x' "$1")
  for i in $(seq 1 100); do
    t=$(awk -v w="window $hex," -v after="$2" '
      /MapNotify/ { t = $1; next }
      t != "" && index($0, w) && t + 0 >= after + 0 { print t; exit }
      { t = "" }' "$maps")
    [ -n "$t" ] && { mapped_at=$t; return 0; }
    sleep 0.01
  done
  fail "the display did not report mapping window $hex"
}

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
  t0=$EPOCHREALTIME
  "$build/src/Pelmarin" >"$work/start$run.log" 2>&1 &
  program=$!
  pids+=("$program")
  poll_window "$program" '^KELU VELM' "$t0"
  opening_id=$window_id t1=$shown_at
  # The time the opening waits for the keyboard is the display's, not the program's.
  focus_window "$opening_id" 30 || fail "the opening window did not take the keyboard"
  # The box is the first visible window of the program that was not there before the key.
  shown=$(xdotool search --all --onlyvisible --pid "$program" --name '^' 2>/dev/null || true)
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
  t2=
  for i in $(seq 1 300); do
    t2=$(awk '/KeyPress event/ {print $1; exit}' "$keys")
    [ -n "$t2" ] && break
    sleep 0.01
  done
  [ -n "$t2" ] || fail "the key did not reach the opening"
  # The box is a new visible window of the box's size; its time is the display's.
  t3=
  for i in $(seq 1 3000); do
    for id in $(xdotool search --all --onlyvisible --pid "$program" --name '^' 2>/dev/null || true); do
      grep -qxF "$id" <<<"$shown" && continue
      xdotool getwindowgeometry "$id" 2>/dev/null | grep -qxF "  Geometry: $box" && { map_time "$id" "$t1"; t3=$mapped_at; break 2; }
    done
    sleep 0.01
  done
  [ -n "$t3" ] || fail "the identification box did not appear"
  starts+=("$(plus "$(minus "$t1" "$t0")" "$(minus "$t3" "$t2")")")
  echo "run $run: to the opening $(minus "$t1" "$t0") s, Space to the box $(minus "$t3" "$t2") s" >&2
  stop "$program"
done
start_project=$(printf '%s\n' "${starts[@]}" | median)

bare=()
for run in $(seq 1 "$runs"); do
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
