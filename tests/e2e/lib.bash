# Shared steps of the end-to-end tests: a private X display, the sample course, screenshots.
# Each test script sources this file with the build folder as its first argument.
set -euo pipefail
# A step that fails outside a test's own checks says where, instead of ending the test mutely.
set -E
trap 'echo "FAIL: $BASH_COMMAND ended with status $? (line $LINENO of ${BASH_SOURCE[0]##*/})" >&2' ERR

build=$(cd "$1" && pwd)
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
test_name=$(basename "$0" .sh)
work=$(mktemp -d "/tmp/pelmarin-e2e-$test_name.XXXXXX")
shots="$build/e2e-screenshots"
mkdir -p "$shots"

# Nothing of the user's own configuration is read or written.
export XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" XDG_CACHE_HOME="$work/cache"
# A runtime folder of its own, so that tests running side by side do not see each other's
# program as another copy; the sound server of the test run stays reachable.
if [ -n "${XDG_RUNTIME_DIR:-}" ] && [ -S "$XDG_RUNTIME_DIR/pulse/native" ]; then
  export PULSE_SERVER="unix:$XDG_RUNTIME_DIR/pulse/native"
fi
export XDG_RUNTIME_DIR=$work/run
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
export QT_QPA_PLATFORM=xcb QT_ENABLE_HIGHDPI_SCALING=0
# The student program answers the window probe there (the random-input test sets its own).
export PELMARIN_PROBE=$work/probe.socket
# The player checks its own promises after each command and writes each broken one to its output:
# a test that passed fails when its program broke one.
export PELMARIN_INVARIANTS=log

# The processes the test ends when it ends. Process numbers come round again within minutes on a
# busy machine, so each is kept with its process's start time: a process that ended is not
# signalled, as its number may name another test's server or program by then.
pids=()
start_time() { sed 's/.*) //' "/proc/$1/stat" 2>/dev/null | cut -d' ' -f20; }
track() {
  local pid
  for pid in "$@"; do pids+=("$pid:$(start_time "$pid")"); done
}
cleanup() {
  local status=$? entry pid broken
  if [ "$status" = 0 ] && broken=$(grep -h -F "broken promise of the player" "$work"/*.log 2>/dev/null); then
    echo "FAIL: the player broke its own promises:" >&2
    head -n 20 <<<"$broken" >&2
    status=1
  fi
  [ "$status" = 0 ] || server_state
  for entry in "${pids[@]:-}"; do
    pid=${entry%%:*}
    [ -n "$pid" ] && [ -n "${entry#*:}" ] && [ "$(start_time "$pid")" = "${entry#*:}" ] && kill "$pid" 2>/dev/null || true
  done
  wait 2>/dev/null || true
  # A failed test shows what its X server said: a server that ended or turned clients away says why.
  [ "$status" = 0 ] || show_server_log
  rm -rf "$work"
  exit "$status"
}
trap cleanup EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

# The tests wait in loops of a tenth of a second or less, and every process started costs tens of
# milliseconds of processor on a loaded machine: a loop's turn starts at most the one program that
# asks what it waits for. Its pause is a read that never gets data, not a sleep program.
exec {pause_fd}<> <(:)
sleep() { read -r -t "$1" -u "$pause_fd" _ || true; }
# The media engine's list of its plugins, made once per build for every test: a test's own cache
# folder would have each program scan them all again, a second and a half of processor. The engine
# writes the list under another name and renames it, so programs that start side by side read a
# whole one.
export GST_REGISTRY="$build/e2e-gstreamer-registry.bin"

start_display() {
  # A display number drawn at random, not the first free one: a server of a test that is just
  # ending removes its socket after its lock, and the next test taking that same number would lose
  # its socket to it.
  local n i try server
  for try in $(seq 1 20); do
    n=$((RANDOM % 5000 + 100))
    [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] && continue
    # No reset when the last client leaves: a reset closes every connection still in its handshake,
    # so a program starting while xdotool's probes come and go would fail to open the display.
    Xvfb ":$n" -screen 0 1024x768x24 -nolisten tcp -noreset >"$work/xvfb.log" 2>&1 &
    server=$!
    # The socket appears once it takes connections; a loaded machine may take a while.
    for i in $(seq 1 300); do
      [ -S "/tmp/.X11-unix/X$n" ] && break
      kill -0 "$server" 2>/dev/null || break
      sleep 0.1
    done
    # The display is ours only if the lock names our server: two tests drawing the same number at
    # once both see a socket, the loser's server ending on the other's lock. And it is usable only
    # once a client has opened it: a server may still end during its start.
    if kill -0 "$server" 2>/dev/null && [ -S "/tmp/.X11-unix/X$n" ] \
      && [ "$(tr -d ' \n' <"/tmp/.X$n-lock" 2>/dev/null)" = "$server" ]; then
      if xdpyinfo -display ":$n" >/dev/null 2>"$work/xdpyinfo.log"; then
        track "$server"
        display_server="$server:$(start_time "$server")"
        export DISPLAY=":$n"
        start_xquery
        start_probe_client
        return 0
      fi
      echo "note: display :$n did not take a client ($(head -n1 "$work/xdpyinfo.log")); trying another" >&2
      show_server_log
    fi
    kill "$server" 2>/dev/null || true
    wait "$server" 2>/dev/null || true
  done
  fail "Xvfb did not start"
}
display_server=
# What the display's server wrote (its start, its errors, why it ended).
show_server_log() {
  [ -f "$work/xvfb.log" ] || return 0
  echo "--- Xvfb's output:" >&2
  cat "$work/xvfb.log" >&2
  echo "--- end of Xvfb's output" >&2
}
# Whether the display's server still ran when the test failed (a client that could not open the
# display then had a live server).
server_state() {
  [ -n "$display_server" ] || return 0
  local pid=${display_server%%:*} state
  state=$(sed 's/.*) //' "/proc/$pid/stat" 2>/dev/null | cut -d' ' -f1 || true)
  if [ "$(start_time "$pid" || true)" = "${display_server#*:}" ] && [ "$state" != Z ]; then
    echo "note: the X server of $DISPLAY still ran when the test ended" >&2
  else
    echo "note: the X server of $DISPLAY had ended before the test did" >&2
  fi
}

# One X client answers the test's questions about windows, focus and the pointer (xquery.c),
# through two pipes that every shell of the test inherits: the tests ask ten or twenty times a
# second while they wait, and a program started per question took more of the processor than the
# program under test.
start_xquery() {
  mkfifo "$work/xquery.in" "$work/xquery.out"
  "$build/tests/e2e_xquery" <"$work/xquery.in" >"$work/xquery.out" 2>"$work/xquery.log" &
  xquery_pid=$!
  track "$xquery_pid"
  # Opened for reading and writing, so neither end waits for the other to open.
  exec {xquery_in}<>"$work/xquery.in" {xquery_out}<>"$work/xquery.out"
}
# Asks the X helper one question (see xquery.c); sets answer to its lines.
xq() {
  local line
  answer=()
  kill -0 "$xquery_pid" 2>/dev/null || fail "the X helper has ended ($(cat "$work/xquery.log"))"
  printf '%s\n' "$*" >&"$xquery_in"
  while IFS= read -r -t 30 -u "$xquery_out" line; do
    [ "$line" != . ] || return 0
    answer+=("$line")
  done
  fail "the X helper did not answer '$*' ($(cat "$work/xquery.log"))"
}
# Sets focused to the window that has the keyboard (as xdotool's getwindowfocus), or to nothing.
focused_window() {
  local answer
  xq focus
  focused=${answer[0]:-}
}

# A small window manager on the display, for tests of what the desktop does to windows (the
# close of a window, the keyboard given to a new window). Waits until it manages the screen.
start_window_manager() {
  openbox --sm-disable >"$work/openbox.log" 2>&1 &
  track "$!"
  local i
  for i in $(seq 1 300); do
    wmctrl -m 2>/dev/null | grep -qi openbox && { window_manager=yes; return 0; }
    sleep 0.1
  done
  cat "$work/openbox.log"
  fail "the window manager did not start"
}
window_manager=

# Waits until a window has the keyboard, asking for it as a window manager would now and then;
# false after the given seconds.
focus_window() {
  local id=$1 seconds=${2:-30} i focused
  for i in $(seq 1 $((seconds * 10))); do
    focused_window
    [ "$focused" = "$id" ] && return 0
    if [ $((i % 20)) -eq 1 ]; then
      if [ -n "$window_manager" ]; then
        xdotool windowactivate "$id" 2>/dev/null || true
      else
        xdotool windowfocus "$id" 2>/dev/null || true
      fi
    fi
    sleep 0.1
  done
  return 1
}

# Writes the sample course with mkcourse's options into the given folder and prints what mkcourse
# printed (its drive table, for a local installation its start folder), naming that folder.
# mkcourse records speech and encodes video, a minute's work on a busy machine, and holds no
# folder of its own in what it writes, so each set of options is made once per build, under the
# build folder, and copied: the copy is the test's own to change. A newer mkcourse makes it anew.
# The sets share their recordings through the build's media cache (tools/mkcourse/MediaJobs.h).
sample_course() {
  local dest=$1 cache key
  shift
  key=$(printf '%s\n' "$@" | md5sum | cut -c1-12)
  cache="$build/e2e-courses/$key"
  mkdir -p "$build/e2e-courses"
  (
    flock 9
    if [ ! -f "$cache.printed" ] || [ "$build/tools/mkcourse/mkcourse" -nt "$cache.printed" ]; then
      rm -rf "$cache" "$cache.printed"
      PELMARIN_MEDIA_CACHE="$build/tests/media-cache" "$build/tools/mkcourse/mkcourse" "$cache" "$@" >"$cache.new" ||
        { echo "the sample course could not be made (mkcourse ended with status $?)" >&2; exit 1; }
      mv "$cache.new" "$cache.printed"
    fi
  ) 9>"$build/e2e-courses/$key.lock" || fail "no sample course"
  cp -a "$cache" "$dest"
  sed "s|$cache|$dest|g" "$cache.printed"
}

# Writes the sample course under the work folder and exports its drive table.
make_course() {
  PELMARIN_DRIVES=$(sample_course "$work/course" "$@") || fail "no sample course"
  export PELMARIN_DRIVES
  course="$work/course"
}

# Sets shown_ids and shown_sizes ("WxH") to the visible windows of a process, in the order of the
# window tree. A window that goes while it is asked about (the box gives way to the menu) is left
# out, and that is no failure.
shown_windows() {
  local answer line
  shown_ids=() shown_sizes=()
  xq windows "$1"
  for line in "${answer[@]}"; do
    shown_ids+=("${line%% *}") shown_sizes+=("${line#* }")
  done
}
# The sizes of the visible windows of a process, one "WxH" a line.
window_sizes() {
  local shown_ids shown_sizes
  shown_windows "$1"
  [ "${#shown_sizes[@]}" = 0 ] || printf '%s\n' "${shown_sizes[@]}"
}
# Sets shown_ids to the ids of the visible windows of a process.
shown_window_ids() {
  local shown_sizes
  shown_windows "$1"
}
# How many visible windows the program shows.
window_count() {
  local shown_ids
  shown_window_ids "$program"
  echo "${#shown_ids[@]}"
}
# Whether the window of that id is among shown_ids.
among_shown() {
  local id
  for id in "${shown_ids[@]}"; do
    [ "$id" != "$1" ] || return 0
  done
  return 1
}
# Whether the process shows the window of that id.
window_shown() {
  local shown_ids
  shown_window_ids "$1"
  among_shown "$2"
}

# Waits until a visible window whose name matches the pattern exists; prints its id.
wait_window() {
  local pattern=$1 seconds=${2:-20} i answer
  for i in $(seq 1 $((seconds * 20))); do
    xq named "$pattern"
    [ "${#answer[@]}" = 0 ] || { echo "${answer[0]}"; return 0; }
    sleep 0.05
  done
  return 1
}

# Asks the program's window probe (probe.py) through one Python for the whole test (probe.py
# serve), started with the display: a Python started per question took a seventh of a second of
# processor, and a test asks hundreds. The interpreter is found once: a version manager's
# launcher in front of it costs seconds a call on a loaded machine. It reads the standard library
# alone, so it starts without the site's packages (-S).
probe_python=$(python3 -c 'import sys; print(sys.executable)')
stdlib_python() { "$probe_python" -S "$@"; }
start_probe_client() {
  mkfifo "$work/probe.in" "$work/probe.status"
  stdlib_python "$top/tests/e2e/probe.py" "$PELMARIN_PROBE" serve "$work/probe.out" "$work/probe.err" \
    <"$work/probe.in" >"$work/probe.status" 2>"$work/probe.log" &
  probe_pid=$!
  track "$probe_pid"
  exec {probe_in}<>"$work/probe.in" {probe_status}<>"$work/probe.status"
}
# Asks a question of probe.py's (its arguments after the socket); prints what it printed and
# returns its status.
probe() {
  local status part= lines
  printf '%d\n' "$#" >&"$probe_in"
  printf '%s\0' "$@" >&"$probe_in"
  until IFS= read -r -t 10 -u "$probe_status" status; do
    part+=$status
    kill -0 "$probe_pid" 2>/dev/null || fail "the probe's client has ended: $(cat "$work/probe.log")"
  done
  status=$part$status
  mapfile -t lines <"$work/probe.out"
  [ "${#lines[@]}" = 0 ] || printf '%s\n' "${lines[@]}"
  mapfile -t lines <"$work/probe.err"
  [ "${#lines[@]}" = 0 ] || printf '%s\n' "${lines[@]}" >&2
  return "$status"
}

# Waits until the program's window probe answers with a state for which the Python expression
# given holds (the state is s, as monkey.py reads it); false after the given seconds (60 by
# default), saying what the probe saw.
wait_probe() {
  probe holds "$@"
}
# Waits until a control of that whole name takes a click in a window of the program's class
# given, shown and open to input (see wait_probe).
wait_control() {
  wait_probe "any(t['name'] == '$2' and any(w['id'] == t['window'] and w['class'] == '$1' and w['usable']
    for w in s['windows']) for t in s['targets'])" ${3:+"$3"}
}

# Waits until a control that takes a click covers a point of the screen in one of the student
# program's windows open to input: the command before has ended and shown it. False after the
# given seconds (60 by default), saying what the probe saw. With a name, only a control whose
# name begins so, or of that class, counts.
wait_clickable() {
  probe at "$1" "$2" "${3:-60}" ${4:+"$4"}
}
# Waits until a window of the program's class given is shown and open to input; prints its id.
wait_program_window() {
  probe window "$1" "${2:-60}"
}

# How many presses (keys, clicks) have reached an enabled control of the program so far.
presses() {
  probe input || fail "the program's probe did not answer"
}
# Waits until the program has taken a press beyond the given count and come back to its event
# loop: input that comes while the program still judges an answer, or before a box it opens is
# up, is lost or falls on the wrong window, so what follows a press waits for it.
taken() {
  probe taken "$1" "${2:-60}" ||
    { screenshot "$test_name-input-not-taken"; fail "the program did not take the input${3:+: $3}"; }
}
# Sends input with xdotool (its arguments: "type t", "key F12", "click 1") and waits until the
# program has taken it (see taken). Not for input that ends the program.
send() {
  local before
  before=$(presses)
  xdotool "$@"
  taken "$before" 60 "$*"
}

# Sets X and Y to the top-left corner of a window's own area on the screen. (xdotool's own
# geometry counts a window manager's frame twice.)
window_xy() {
  local answer
  xq corner "$1"
  [ "${#answer[@]}" = 1 ] || fail "window $1 is gone"
  read -r X Y <<<"${answer[0]}"
}

# Moves the pointer to a point of the screen in steps from where it stands, as a hand moves it (a
# program that holds the pointer somewhere sees every step), then fails unless it stays there.
glide() {
  local x=$1 y=$2 steps=8 x0 y0 i at answer
  xq pointer
  read -r x0 y0 <<<"${answer[0]}"
  for i in $(seq 1 $steps); do
    xdotool mousemove $((x0 + (x - x0) * i / steps)) $((y0 + (y - y0) * i / steps))
    sleep 0.05
  done
  sleep 0.3
  xq pointer
  at=${answer[0]}
  [ "$at" = "$x $y" ] || { screenshot "${test_name}-pointer-held"; fail "the pointer was held at $at on its way to $x $y"; }
}

# Starts the student program in the background, its output in $work/NAME.log, at the dots per
# inch given (96 by default); sets program and tracks it.
start_program() {
  QT_FONT_DPI=${2:-96} "$build/src/Pelmarin" >"$work/$1.log" 2>&1 &
  program=$!
  track "$program"
}
# Starts the student program as start_program does and waits until its opening window shows;
# sets opening_id, or fails with the program's output.
start_to_opening() {
  start_program "$1"
  opening_id=$(wait_window '^KELU VELM' 60) || { cat "$work/$1.log"; fail "the opening window did not appear"; }
}
# Sets found_line to the last line of a file that holds the text given and found_count to how many
# do; false when none does. The shell reads the file itself: the tests ask ten times a second
# while they wait.
log_line() {
  local text=$1 line
  found_line= found_count=0
  [ -r "$2" ] || return 1
  while IFS= read -r line || [ -n "$line" ]; do
    [[ $line != *"$text"* ]] || { found_line=$line; found_count=$((found_count + 1)); }
  done <"$2"
  [ "$found_count" -gt 0 ]
}
# Waits until the program's output ($work/NAME.log) holds a line with the text given, for up to
# the given seconds (60 by default) or until the program ends; sets said to the last such line.
wait_said() {
  local name=$1 text=$2 seconds=${3:-60} i found_line
  said=
  for i in $(seq 1 $((seconds * 10))); do
    log_line "$text" "$work/$name.log" && { said=$found_line; return 0; }
    kill -0 "$program" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}
# Ends the program as a shutdown does (SIGTERM) and waits until it has ended.
stop_program() {
  kill "$program"
  wait_exit "$program" 30 || fail "the program did not end when asked"
}

# Waits for a child process to end within the given seconds; sets exit_status.
wait_exit() {
  local pid=$1 seconds=${2:-20} i
  for i in $(seq 1 $((seconds * 20))); do
    if ! kill -0 "$pid" 2>/dev/null; then
      exit_status=0
      wait "$pid" || exit_status=$?
      return 0
    fi
    sleep 0.05
  done
  return 1
}

# A screenshot of the display, pointer and all, kept under the name in the screenshots' folder
# (screen.c: a few milliseconds of processor where the video tool took a third of a second).
screenshot() {
  "$build/tests/e2e_screen" grab "$shots/$1.png"
}

# Records the screen for some seconds in the background (recorder_pid), to catch a window
# that shows only briefly; keep_busiest_frame then keeps the frame with the most on it.
record_frames() {
  local name=$1 seconds=$2 frames="$work/frames-$1"
  mkdir -p "$frames"
  ffmpeg -loglevel error -y -f x11grab -framerate 20 -video_size 1024x768 -i "$DISPLAY" -t "$seconds" \
    "$frames/%04d.png" </dev/null >/dev/null 2>&1 &
  recorder_pid=$!
  track "$recorder_pid"
}
keep_busiest_frame() {
  local name=$1 frames="$work/frames-$1"
  local best
  best=$(ls -S "$frames"/*.png 2>/dev/null | head -n1 || true)
  [ -n "$best" ] || fail "no frame was recorded for $name"
  cp "$best" "$shots/$name.png"
}

# Takes a screenshot under the name until the command after the seconds holds (it reads the
# screenshot), for up to that many seconds: a test waits for the screen it needs, not for a time
# that a loaded machine may outlast. False when it never held; the last screenshot stays.
wait_screen() {
  local name=$1 seconds=$2 i
  shift 2
  for i in $(seq 1 $((seconds * 2))); do
    screenshot "$name"
    "$@" && return 0
    kill -0 "$program" 2>/dev/null || fail "the program ended while $name was awaited"
    sleep 0.5
  done
  return 1
}

# The colour of one pixel of a screenshot, as "R G B".
pixel() {
  "$build/tests/e2e_screen" pixel "$shots/$1.png" "$2" "$3"
}

# Whether the video window's bar takes clicks, read on the screenshot named: the bar is drawn grey
# until the video has loaded and takes no click till then; from then on its menu button's lines
# are dark. X and Y: the video window's corner (window_xy).
video_bar_ready() {
  local r g b
  read -r r g b < <(pixel "$1" $((X + 344)) $((Y + 350)))
  [ $((r + g + b)) -lt 300 ]
}
