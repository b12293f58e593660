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
# shown_at, the time it was seen. Both programs are watched by this one loop, one short
# xdotool call every 10 ms, so that the watching costs each side the same.
window_id= shown_at=
poll_window() {
  local pid=$1 pattern=$2 id i
  for i in $(seq 1 6000); do
    id=$(xdotool search --all --onlyvisible --pid "$pid" --name "$pattern" 2>/dev/null | head -n1 || true)
    [ -n "$id" ] && { shown_at=$EPOCHREALTIME window_id=$id; return 0; }
    sleep 0.01
  done
  fail "no window named $pattern"
}

start_display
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
poll_window "$program" '^KELU VELM'
stop "$program"
starts=()
for run in $(seq 1 "$runs"); do
  t0=$EPOCHREALTIME
  "$build/src/Pelmarin" >"$work/start$run.log" 2>&1 &
  program=$!
  pids+=("$program")
  poll_window "$program" '^KELU VELM'
  opening_id=$window_id t1=$shown_at
  # The time the opening waits for the keyboard is the display's, not the program's.
  focus_window "$opening_id" 30 || fail "the opening window did not take the keyboard"
  t2=$EPOCHREALTIME
  xdotool key --delay 0 space
  # One xdotool call a turn lists the sizes of all the program's visible windows.
  t3=
  for i in $(seq 1 3000); do
    sizes=$(xdotool search --all --onlyvisible --pid "$program" --name '^' getwindowgeometry %@ 2>/dev/null || true)
    grep -qxF "  Geometry: $box" <<<"$sizes" && { t3=$EPOCHREALTIME; break; }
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
  poll_window "$pid" '^'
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
