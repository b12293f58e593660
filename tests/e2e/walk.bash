# Answering on the exercise window of lesson 1's first section and reading the student's file
# afterwards, for the tests that walk a section. Sourced after lib.bash, identify.bash and
# section.bash.

students="$course/c/KELU/DADOS/MDBKELU"
# Places on the exercise window (800 x 600): each true-or-false item's letter box, the first
# option of the choice, the toolbar's check, next and exit pictures, and the restart and menu
# buttons beside the toolbar.
item_x=118 item_y=188 item_step=47
option_x=120 option_y=235
check_x=350 check_y=494 next_x=407 next_y=494 quit_x=784 quit_y=10
restart_x=726 restart_y=284 menu_button_x=726 menu_button_y=450
# Lesson 2's gap lines: the gap of each.
gap1_x=110 gap1_y=186 gap2_x=188 gap2_y=249
# The score board's menu button.
board_menu_x=746 board_menu_y=548

# Sets px and py to the exercise window's corner once it is open to input and has the keyboard.
take_player() {
  window_xy "$player_id"
  px=$X py=$Y
  wait_program_window frmExercicios >/dev/null || { screenshot "$test_name-player-not-ready"; fail "the exercise window took no input"; }
  focus_window "$player_id" 20 || fail "the exercise window did not take the keyboard"
}
# Moves the pointer to a place of the exercise window and clicks there once something there
# takes the click: a toolbar button shows, and takes it, only once the pointer's coming has
# reached the window, which a loaded machine may take a while to let happen. Comes back once the
# program has taken the click.
click_player() {
  xdotool mousemove $((px + $1)) $((py + $2))
  wait_clickable $((px + $1)) $((py + $2)) ||
    { screenshot "$test_name-not-clickable"; fail "nothing took a click at $1,$2 of the exercise window"; }
  send click 1
}
# Types the answers of the first screen's items, each into its box; each is judged before the
# next box is clicked.
answer_items() {
  local letters=("$@") i
  for i in "${!letters[@]}"; do
    click_player "$item_x" $((item_y + i * item_step))
    send type --delay 100 "${letters[$i]}"
  done
}
# Whether the toolbar picture at a place of the window is offered: an enabled picture is blue,
# a disabled one grey. The screenshot is the given one.
offered() {
  local r g b
  read -r r g b <<<"$(pixel "$1" $((px + $2 - 18)) $((py + $3 - 20)))"
  [ "$b" -gt 100 ] && [ $((b - r)) -gt 60 ]
}
# Dumps a table of a student's file as a teacher reads it, to $work/TABLE.txt.
dump() {
  "$build/tools/dbdump/dbdump" "$1" "$2" >"$work/$2.txt" 2>&1 || { cat "$work/$2.txt"; fail "the student file could not be read"; }
}
# The values of a column in the dumped rows of a section (lesson 1's first by default), one a line.
column_values() {
  local table=$1 name=$2 lesson=${3:-1} section=${4:-1} field
  field=$(awk -v n="$name" '$1 == "column" { i++; if ($2 == n) { print i + 1; exit } }' "$work/$table.txt")
  [ -n "$field" ] || fail "$table has no column $name"
  awk -F'\t' -v c="$field" -v l="$lesson" -v s="$section" '$1 == "row" && $2 == l && $3 == s { print $c }' "$work/$table.txt"
}
# Waits until the screen is another than a kept screenshot (below 20 dB of peak signal to noise);
# keeps the last look under the given name.
wait_other_screen() {
  local reference="$shots/$1.png" name=$2 i value=
  cp "$reference" "$work/reference.png"
  for i in $(seq 1 60); do
    sleep 0.5
    screenshot "$name"
    value=$("$build/tests/e2e_screen" psnr "$work/reference.png" "$shots/$name.png") || true
    [ -n "$value" ] && [ "$value" != inf ] && awk -v v="$value" 'BEGIN { exit !(v < 20) }' && return 0
    kill -0 "$program" 2>/dev/null || fail "the program ended"
  done
  fail "the screen stayed as $1 (PSNR $value dB)"
}
# Waits for the score board to take over from the exercise window (a new window, or the exercise
# window hidden under it); sets board_id and keeps a screenshot under the given name.
wait_board() {
  local before=$1 name=$2 log=$3 i id shown_ids
  for i in $(seq 1 100); do
    shown_window_ids "$program"
    [ "${#shown_ids[@]}" -gt "$before" ] && break
    among_shown "$player_id" || break
    kill -0 "$program" 2>/dev/null || { cat "$log"; fail "the program ended on the way"; }
    sleep 0.1
  done
  wait_program_window frmSSB >/dev/null || { cat "$log"; screenshot "$name"; fail "the score board did not stand open to input"; }
  screenshot "$name"
  shown_window_ids "$program"
  board_id=
  for id in "${shown_ids[@]}"; do
    [ "$id" = "$menu_id" ] || [ "$id" = "$player_id" ] || { board_id=$id; break; }
  done
  [ -n "$board_id" ] || { cat "$log"; fail "the score board did not take over at the section's end"; }
}
# The board's menu button: the board and the exercise window go, the menu stands alone.
board_to_menu() {
  local name=$1 log=$2 i shown_ids
  window_xy "$board_id"
  xdotool mousemove $((X + board_menu_x)) $((Y + board_menu_y))
  # Its picture shows under the pointer, and only then does the click fall on it.
  wait_clickable $((X + board_menu_x)) $((Y + board_menu_y)) 60 ImageButton8 ||
    { screenshot "$name"; fail "the board's menu button did not show under the pointer"; }
  xdotool click 1
  for i in $(seq 1 200); do
    shown_window_ids "$program"
    [ "${#shown_ids[@]}" = 1 ] && [ "${shown_ids[0]}" = "$menu_id" ] && { screenshot "$name"; return 0; }
    sleep 0.1
  done
  screenshot "$name"
  cat "$log"
  fail "the board's menu button did not bring the menu back alone"
}
