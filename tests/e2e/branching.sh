#!/usr/bin/env bash
# From the course disc: a new student opens lesson 3's branching section ("Weekend plans") and
# goes on without answering: each question follows its right option's path, past the remedial
# question, until the last question's path turns back and the score board ends the road.
source "$(dirname "$0")/lib.bash"
source "$(dirname "$0")/identify.bash"
source "$(dirname "$0")/section.bash"
start_display
make_course
cd "$course/d"

# Lesson 3 (the fifth slot of column 1, after the lessons 1 and 2 and their tests), its
# exercises (the third group), then its second section.
open_section caio branching- 215 2 145 "section 2 of lesson 3"
window_xy "$player_id"
px=$X py=$Y
sleep 3
screenshot branching-question-1

# Whether a colour is light (all three above 200): the screen's cream background, no text.
is_light() { local r g b; read -r r g b <<<"$1"; [ "$r" -gt 200 ] && [ "$g" -gt 200 ] && [ "$b" -gt 200 ]; }
! is_light "$(pixel branching-question-1 $((px + 84)) $((py + 271)))" || fail "the first question's options are not shown"

# Unanswered, the question follows its right option's path ("A ball" leads to question 3): F12
# goes on past the remedial question 2, and the options go.
xdotool key F12
sleep 3
screenshot branching-right-path
is_light "$(pixel branching-right-path $((px + 84)) $((py + 271)))" || fail "the first question's options stayed"

# Question 3 leads to question 4, whose path turns back to question 3: the road ends there and
# the score board opens over the player.
xdotool key F12
sleep 3
screenshot branching-last-question
windows_before=$(xdotool search --onlyvisible --pid "$program" 2>/dev/null | wc -l)
xdotool key F12
board=
for i in $(seq 1 100); do
  [ "$(xdotool search --onlyvisible --pid "$program" 2>/dev/null | wc -l)" -gt "$windows_before" ] && { board=yes; break; }
  kill -0 "$program" 2>/dev/null || { cat "$work/caio.log"; fail "the program ended on the way"; }
  sleep 0.1
done
sleep 2
screenshot branching-score-board
[ -n "$board" ] || { cat "$work/caio.log"; fail "the score board did not open at the end of the path"; }
echo "e2e branching: 3 passed, 0 failed"
