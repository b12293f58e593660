#!/usr/bin/env bash
# From the course disc: a new student opens lesson 3's branching section ("Weekend plans") and
# answers as a student does: a wrong option, clicked, leads to the remedial question; the typed
# question and the last one follow, until the last question's path turns back and the score board
# ends the road. The student's database holds each answer of the road taken.
source "$(dirname "$0")/lib.bash"
source "$(dirname "$0")/identify.bash"
source "$(dirname "$0")/section.bash"
start_display
make_course
source "$top/tests/e2e/walk.bash"
cd "$course/d"
touch "$work/before-start"

# Lesson 3 (the fifth slot of column 1, after the lessons 1 and 2 and their tests), its
# exercises (the third group), then its second section.
open_section caio branching- 215 2 145 "section 2 of lesson 3"
window_xy "$player_id"
px=$X py=$Y

# Whether a colour is light (all three above 200): the screen's cream background, no text.
is_light() { local r g b; read -r r g b <<<"$1"; [ "$r" -gt 200 ] && [ "$g" -gt 200 ] && [ "$b" -gt 200 ]; }
options_shown() { ! is_light "$(pixel "$1" $((px + 84)) $((py + 271)))"; }
wait_screen branching-question-1 60 options_shown branching-question-1 || fail "the first question's options are not shown"
focus_window "$player_id" 20 || fail "the exercise window did not take the keyboard"
# The answers of this section stored in the student's database, "QUESTION:RIGHT ..." in order;
# empty while there is none. The program holds its file locked: a copy is read.
stored_answers() {
  local f
  for f in $(find "$course" -type f -newer "$work/before-start" 2>/dev/null); do
    cp "$f" "$work/probe.db" 2>/dev/null || continue
    sqlite3 "$work/probe.db" "SELECT 1 FROM Secoes, Respostas LIMIT 0" >/dev/null 2>&1 || continue
    sqlite3 "$work/probe.db" "SELECT CodQuestao || ':' || (CertoErrado <> 0) FROM Respostas
      WHERE CodLicao = 3 AND CodSecao = 2 ORDER BY CodQuestao" 2>/dev/null | tr '\n' ' '
    return 0
  done
}
# Waits until the answer to a question is judged and stored: the student goes on only then, or
# the step forward leaves it unanswered.
wait_stored() {
  local i
  for i in $(seq 1 120); do
    [[ " $(stored_answers)" == *" $1:"* ]] && return 0
    sleep 0.5
  done
  fail "the answer to question $1 was not stored; stored: $(stored_answers)"
}
# Clicks a question's answer box once the new screen shows it (a control of that class at that
# place of the window, or so named) and types there. Keys typed while the step that F12 started
# still builds the screen wait for its end, and the probe says input is held meanwhile.
answer_box() {
  wait_clickable $((px + $1)) $((py + $2)) 60 "$3" || { screenshot "branching-no-$3"; fail "no $3 showed at $1,$2"; }
  send mousemove $((px + $1)) $((py + $2)) click 1
  send type "$4"
}
# Waits until the toolbar offers Next again: a key pressed while an answer is still judged (its
# sound plays, the toolbar is grey) is not taken as the student's step.
wait_next() {
  wait_screen branching-next-offered 60 offered branching-next-offered "$next_x" "$next_y" ||
    fail "Next was not offered again after question $1"
}

# A wrong option ("A book", the second): the click alone corrects it, and the student tries
# again; the last try wrong too ("A hat"), the road leads to the remedial question 2 (a
# true-or-false box) instead of past it.
click_player 110 270
screenshot branching-wrong-option
click_player 110 310
# The choice is judged once its mark shows beside it; a key before that is lost.
wait_clickable $((px + 135)) $((py + 311)) 60 MarkLabel || { screenshot branching-not-judged; fail "the second option was not judged"; }
screenshot branching-wrong-again
focus_window "$player_id" 20 || fail "the exercise window did not take the keyboard"
wait_next 1
send key F12
options_gone() { ! options_shown "$1"; }
wait_screen branching-remedial 60 options_gone branching-remedial || fail "the first question's options stayed"

# The remedial question answered (its true-or-false box); on to question 3 (a gap line) and its
# sentence typed.
answer_box "$item_x" "$item_y" QLineEdit t
wait_stored 2
wait_next 2
send key F12
answer_box 180 181 qt_scrollarea_viewport football # the gap line's text area
screenshot branching-typed-question
send key Return
wait_stored 3
screenshot branching-typed-answered

# Question 3 leads to question 4, whose path turns back to question 3: the road ends there and
# the score board opens over the player.
wait_next 3
send key F12
answer_box "$item_x" "$item_y" QLineEdit t
screenshot branching-last-question
wait_stored 4
wait_next 4
windows_before=$(window_count)
xdotool key F12
board=
for i in $(seq 1 600); do
  shown_window_ids "$program"
  [ "${#shown_ids[@]}" -gt "$windows_before" ] && { board=yes; break; }
  kill -0 "$program" 2>/dev/null || { cat "$work/caio.log"; fail "the program ended on the way"; }
  sleep 0.1
done
[ -z "$board" ] || wait_program_window frmSSB >/dev/null || true
screenshot branching-score-board
[ -n "$board" ] || { cat "$work/caio.log"; fail "the score board did not open at the end of the path"; }

# The student's database holds the road taken: the wrong first answer, the remedial question,
# the typed sentence and the last question, each once.
answers=$(stored_answers)
[ "$answers" = "1:0 2:1 3:1 4:1 " ] || fail "the answers stored along the path are: $answers"
echo "e2e branching: 4 passed, 0 failed"
