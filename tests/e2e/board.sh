#!/usr/bin/env bash
# From the course disc: a new student answers lesson 1's first section and reaches its end; the
# score board opens on the section's row; next section opens section 2, whose end brings the board
# back; another row is chosen and back opens that section; its end brings the board once more, and
# exit, answered Yes, ends the program. A screenshot of each board state is kept.
source "$(dirname "$0")/lib.bash"
source "$(dirname "$0")/identify.bash"
source "$(dirname "$0")/section.bash"
start_display
make_course
cd "$course/d"
log="$work/bia.log"

open_section bia board- 91 4 113 "section 1 of lesson 1"
window_xy "$player_id"
px=$X py=$Y
wait_clickable $((px + 119)) $((py + 188)) || { screenshot board-no-items; fail "the items did not show"; }
focus_window "$player_id" 20 || fail "the exercise window did not take the keyboard"

# The three true-or-false items of the first screen (their answer boxes one under the other):
# T each time, so two are right and one is wrong; each is judged before the next box is clicked.
for y in 188 235 282; do
  wait_clickable $((px + 119)) $((py + y)) || { screenshot board-no-item-box; fail "item box at $y took no click"; }
  send mousemove $((px + 119)) $((py + y)) click 1
  send type --delay 60 t
done
screenshot board-section-answered

# Waits for the board's line in the log past the given count of board lines, then for the board
# to stand open to input; fails otherwise.
boards_seen() { log_line "score board: lesson" "$log" || true; }
wait_board() {
  local seen=$1 what=$2 i found_line found_count
  for i in $(seq 1 1200); do
    boards_seen
    [ "$found_count" -gt "$seen" ] && { board_shown "$what"; return 0; }
    kill -0 "$program" 2>/dev/null || { cat "$log"; fail "the program ended before $what"; }
    sleep 0.1
  done
  cat "$log"
  fail "the score board did not open $what"
}
# The screen the exercise window shows, as its probe tells it.
player_screen() {
  probe print '(s.get("player") or {}).get("screen")' || echo none
}
# Presses F12 (forward) on the exercise window, once it holds the keyboard, until the board
# opens, a few times at most. Each press brings the next screen or the board: the next press
# waits until that screen stands ready, 10 s at most (a press that was lost is made again).
forward_to_board() {
  local seen what=$1 n screen found_line found_count
  boards_seen
  seen=$found_count
  wait_program_window frmExercicios >/dev/null || { screenshot board-no-player; fail "the exercise window did not come back before $what"; }
  focus_window "$player_id" 30 || fail "the exercise window did not take the keyboard before $what"
  for n in 1 2 3 4 5 6; do
    screen=$(player_screen)
    xdotool key F12
    wait_probe "(s.get('board') or {}).get('visible') or (lambda p: p.get('visible') and str(p.get('screen')) != '$screen'
      and not (p['building'] or p['correcting'] or p['message'] or s['held']))(s.get('player') or {})" 10 || true
    boards_seen
    [ "$found_count" -gt "$seen" ] && break
  done
  wait_board "$seen" "$what"
}
# The board stands centred on the screen, over the player, open to input; sets board_id.
board_shown() {
  board_id=$(wait_program_window frmSSB) || { cat "$log"; screenshot board-not-shown; fail "the score board did not show $1"; }
}
board_xy() { bx=112 by=84; }
# Moves the pointer onto a board button (named NAME) at a point, in two steps as a hand does, and
# waits for the button's picture, which shows under the pointer: only then does the click fall
# on the button.
over_board_button() {
  xdotool mousemove $(($2 - 11)) $(($3 - 7))
  xdotool mousemove "$2" "$3"
  wait_clickable "$2" "$3" 60 "$1" || { screenshot "board-$1-not-shown"; fail "the board's $1 did not show under the pointer"; }
}
# Clicks a board button (1 to 8 along the bottom) until the board goes. A click that came while
# the board was still being shown is not taken: the pointer comes again.
board_button() {
  local left=(0 240 307 375 444 512 580 648 716) try
  for try in 1 2 3; do
    over_board_button "ImageButton$1" $((bx + ${left[$1]} + 31)) $((by + 547))
    xdotool click 1
    for i in $(seq 1 30); do
      window_shown "$program" "$board_id" || return 0
      sleep 0.1
    done
  done
  cat "$log"
  screenshot "board-button-$1-not-taken"
  fail "board button $1 did not take the click"
}

# ---- The section's end: the board on row 1 with the figures of what was answered.
forward_to_board "at the end of section 1"
board_xy
screenshot board-1-section-end
grep -q "score board: lesson 1 section 1 row 1 total 40 right 20 wrong 10 available 10" "$log" ||
  { grep "score board" "$log"; fail "the board does not show section 1 as answered"; }

# ---- Next section: section 2 opens; its end brings the board on its row.
board_button 7
screenshot board-2-next-section
forward_to_board "at the end of section 2"
board_xy
screenshot board-3-section-2-end
grep -q "score board: lesson 1 section 2 row 2" "$log" || { grep "score board" "$log"; fail "the board is not on section 2's row"; }

# ---- Row 3 (section 5, "Order and match") chosen, then back: that section's first screen.
# The table of three rows stands at 150 from the window's top, its rows 25 apart from 100 down.
xdotool mousemove $((bx + 195 + 90)) $((by + 150 + 100 + 2 * 25 + 12))
wait_clickable $((bx + 195 + 90)) $((by + 150 + 100 + 2 * 25 + 12)) || { screenshot board-no-row; fail "the board's row 3 took no click"; }
xdotool click 1
for i in $(seq 1 600); do log_line "score board: row 3 chosen: section 5" "$log" && break; sleep 0.1; done
grep -q "score board: row 3 chosen: section 5" "$log" || { cat "$log"; screenshot board-row-not-chosen; fail "row 3 was not chosen"; }
screenshot board-4-row-chosen
board_button 2
screenshot board-5-back-in-section-5
forward_to_board "at the end of section 5"
board_xy
screenshot board-6-section-5-end
grep -q "score board: lesson 1 section 5 row 3" "$log" || { grep "score board" "$log"; fail "the board is not on section 5's row"; }

# ---- Exit: the question, Yes, and the program ends.
for try in 1 2 3; do
  over_board_button ImageButton $((bx + 785)) $((by + 9))
  xdotool click 1
  question_window 10 && break
done
answer_yes board-7-exit
wait_exit "$program" 40 || { cat "$log"; fail "exit from the board did not end the program"; }
[ "$exit_status" = 0 ] || { cat "$log"; fail "the program ended with status $exit_status"; }
# What the student did is in the student's file, closed by the exit: section 1's row with its
# two right answers of ten points each (an ordinary section stores no time spent; only a timed test does).
"$build/tools/dbdump/dbdump" "$course/c/KELU/DADOS/MDBKELU/BIA3BKE01.MDB" Secoes >"$work/secoes.txt" ||
  { cat "$work/secoes.txt"; fail "the student file could not be read"; }
column=$(awk '/^column /{n++; if ($2 == "PontosSecao") print n}' "$work/secoes.txt")
points=$(awk -F'\t' -v c="$column" '$1 == "row" && $2 == 1 && $3 == 1 {print $(c + 1)}' "$work/secoes.txt")
[ "$points" = 20 ] || { cat "$work/secoes.txt"; fail "section 1's points are not in the student file"; }
echo "e2e board: 6 passed, 0 failed"
