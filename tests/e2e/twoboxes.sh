#!/usr/bin/env bash
# From the course disc, without and then with a window manager: a new student opens lesson 4's
# exercises, "Section 4", types each answer of the first screen over its two boxes, sending each
# with Enter, and presses F12: the section's second screen shows, unanswered, and not the score
# board. (The Enter that sent the last answer came up while it was judged and was kept for later
# as a step on, which the F12 then made a second time.)
source "$(dirname "$0")/lib.bash"
source "$(dirname "$0")/identify.bash"
start_display
make_course
cd "$course/d"

# Clicks the control of the program whose caption matches, once it stands open to input.
click_caption() {
  local at
  at=$(probe text "$1" 60) || { screenshot "twoboxes-no-$2"; fail "nothing reads $1 on the screen"; }
  # shellcheck disable=SC2086
  xdotool mousemove $at click 1
}
# What the exercise window shows, read by the probe: a jq filter's result.
player() { probe state | jq -r ".player | $1"; }

two_box_answers() {
  local name=$1 i boxes words=(went home get up)
  log="$work/$name.log"
  enter_new_student "$name" 3b
  click_caption '^Lesson 4' lesson
  sleep 1
  click_caption '^Exercises$' group
  sleep 1
  click_caption '^Section 4$' section
  wait_program_window frmExercicios >/dev/null || { cat "$log"; screenshot twoboxes-no-player; fail "the section did not open"; }
  grep -q "AbreTela: opening section 4 of lesson 4" "$log" || { cat "$log"; fail "section 4 of lesson 4 was not opened"; }
  [ "$(player .screen)" = 441 ] || fail "the section opened on screen $(player .screen), not 441"

  mapfile -t boxes < <(player '.items[] | select(.array == "ConteudoResposta") | "\(.box.x + .box.w / 2 | floor) \(.box.y + .box.h / 2 | floor)"')
  [ "${#boxes[@]}" = 4 ] || fail "the first screen shows ${#boxes[@]} boxes, not 4"
  for i in 0 1 2 3; do
    # shellcheck disable=SC2086
    xdotool mousemove ${boxes[$i]}
    send click 1
    send type --delay 60 "${words[$i]}"
    [ $((i % 2)) = 0 ] || send key Return
  done
  for i in $(seq 1 100); do
    [ "$(player '[.items[] | select(.corrected)] | length')" = 4 ] && [ "$(player .correcting)" = false ] && break
    sleep 0.2
  done
  screenshot "twoboxes-$name-answered"
  [ "$(player '[.items[] | select(.corrected)] | length')" = 4 ] || fail "the four answers were not all corrected"

  send key F12
  for i in $(seq 1 100); do
    [ "$(player .screen)" = 442 ] && [ "$(player .building)" = false ] && break
    sleep 0.2
  done
  sleep 1
  screenshot "twoboxes-$name-next"
  ! grep -q "score board:" "$log" || { grep "score board:" "$log"; fail "F12 opened the score board with screen 2 unanswered"; }
  [ "$(player .screen)" = 442 ] && [ "$(player .board)" = false ] ||
    fail "F12 showed screen $(player .screen) (board $(player .board)), not screen 2 of 2"
  kill "$program"
  wait_exit "$program" 20 || fail "the program did not end"
}

two_box_answers eva
echo "ok: without a window manager F12 goes to screen 2 of 2"
start_window_manager
two_box_answers ivo
echo "ok: with a window manager F12 goes to screen 2 of 2"
echo "e2e twoboxes: 2 passed, 0 failed"
