#!/usr/bin/env bash
# From the course disc: a new student opens lesson 1's first section, goes on to its second
# screen with F12 and back with F9. The second screen shows another question; back, the first
# screen is shown again as it was.
source "$(dirname "$0")/lib.bash"
source "$(dirname "$0")/identify.bash"
source "$(dirname "$0")/section.bash"
start_display
make_course
cd "$course/d"

# The peak signal-to-noise ratio of two pictures in dB ("inf" when they are the same).
psnr() {
  "$build/tests/e2e_screen" psnr "$1" "$2" || true
}
# Waits until the screen, compared with a picture, is alike ("same": above 30 dB) or not
# ("other": below 20 dB); keeps the last look under the given name.
wait_screen() {
  local how=$1 reference=$2 name=$3 i value
  for i in $(seq 1 60); do
    screenshot "$name"
    value=$(psnr "$reference" "$shots/$name.png")
    [ -n "$value" ] || { sleep 0.5; continue; }
    case $how in
      same) [ "$value" = inf ] || awk -v v="$value" 'BEGIN { exit !(v > 30) }' && return 0 ;;
      other) [ "$value" != inf ] && awk -v v="$value" 'BEGIN { exit !(v < 20) }' && return 0 ;;
    esac
    kill -0 "$program" 2>/dev/null || { cat "$work/cid.log"; fail "the program ended"; }
    sleep 0.5
  done
  fail "the screen did not become $how than $reference (PSNR $value dB)"
}

open_first_section cid backstep-
sleep 3
focus_window "$player_id" 20 || fail "the exercise window did not take the keyboard"
screenshot backstep-first
cp "$shots/backstep-first.png" "$work/first.png"

xdotool key F12
wait_screen other "$work/first.png" backstep-next
sleep 2
screenshot backstep-next

xdotool key F9
wait_screen same "$work/first.png" backstep-back
kill -0 "$program" 2>/dev/null || fail "the program ended"
echo "e2e backstep: 2 passed, 0 failed"
