#!/usr/bin/env bash
# The test's own display takes every client: a program opening it while probes come and go (as
# xdotool's do while a test waits for a window) is never turned away.
source "$(dirname "$0")/lib.bash"
start_display
( while :; do xdotool getmouselocation >/dev/null 2>&1 || true; done ) &
track "$!"
clients=200 refused=0
for i in $(seq 1 $clients); do
  xdpyinfo >/dev/null 2>&1 || refused=$((refused + 1))
done
[ "$refused" = 0 ] || fail "$refused of $clients clients could not open the display while probes came and went"
echo "e2e display: 1 passed, 0 failed"
