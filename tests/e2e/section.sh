#!/usr/bin/env bash
# From the course disc: a new student signs in, opens lesson 1's exercises in the menu and
# chooses the first section. The exercise window takes the menu's place and shows the
# section's first screen with its toolbar.
source "$(dirname "$0")/lib.bash"
source "$(dirname "$0")/identify.bash"
source "$(dirname "$0")/section.bash"
start_display
make_course
cd "$course/d"

open_first_section bea section-
sleep 2
screenshot section
eval "$(xdotool getwindowgeometry --shell "$player_id")"
[ "$WIDTH" = 800 ] && [ "$HEIGHT" = 600 ] || fail "the exercise window is ${WIDTH}x$HEIGHT, not 800x600"
echo "e2e section: 2 passed, 0 failed"
