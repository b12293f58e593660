#!/usr/bin/env bash
# From the course disc: a new student chooses lesson 1's word list in the menu. The word list
# takes the menu's place and shows its first screen's words over the screen's picture; its back
# button gives the menu again, and lesson 1's gap section, whose screen has vocabulary, then
# opens in the exercise window, where the words button under the real pointer opens the
# vocabulary panel.
source "$(dirname "$0")/lib.bash"
source "$(dirname "$0")/identify.bash"
start_display
make_course
cd "$course/d"
log="$work/eva.log"

# Whether the blue of a colour is above 240 (the word boxes are white; the screen's picture
# behind them is a cream whose blue is 216).
box_colour() { set -- $1; [ "$3" -gt 240 ]; }
# Whether the first and the fourth word's boxes (1200, 1500 twips, 4000 wide) stand over the
# screen's picture of the last screenshot; says which is missing.
first_words_shown() {
  box_colour "$(pixel wordlist $((X + 300)) $((Y + 103)))" || { missing="the first word's box"; return 1; }
  box_colour "$(pixel wordlist $((X + 300)) $((Y + 103 + 3 * 700 / 15)))" || { missing="the fourth word's box"; return 1; }
}

enter_new_student eva 3b

# Lesson 1, then its word list: the fourth group, after its situation, video and cloze text.
menu_click $((menu_x + 200)) $((menu_y + 91)) wordlist-no-lesson
menu_click $((menu_x + 570)) $((menu_y + 125 + 3 * 39)) wordlist-no-group
other_window "$menu_id" || { cat "$log"; screenshot wordlist-not-open; fail "the word list did not take the menu's place"; }
list_id=$other_id
window_xy "$list_id"
missing=
wait_screen wordlist 30 first_words_shown || fail "$missing is not shown"
echo "ok: the word list shows its first screen"

# Back (the bar's last button) once the words have been spoken (their sound icons take clicks
# then): the menu again.
wait_control frmPalavras fxlblSom || { cat "$log"; screenshot wordlist-words-not-spoken; fail "the word list did not speak its words"; }
wordlist_back wordlist-no-menu
echo "ok: back gives the menu again"

# Lesson 1's gap section: the third group ("Listen and complete"), its section after the cloze text.
menu_click $((menu_x + 200)) $((menu_y + 91)) wordlist-no-lesson-2
menu_click $((menu_x + 570)) $((menu_y + 125 + 2 * 39)) wordlist-no-group-2
menu_click $((menu_x + 700)) $((menu_y + 113 + 39)) wordlist-no-section-item
other_window "$menu_id" || { cat "$log"; screenshot wordlist-no-section; fail "the gap section did not open"; }
player_id=$other_id
# A gap section opens with the reminder that its answers are still to be checked: its OK.
click_box 0 30 mid
wait_program_window frmExercicios >/dev/null || { cat "$log"; screenshot wordlist-gap-section-shut; fail "the gap section did not take input"; }
screenshot wordlist-gap-section
window_xy "$player_id"
player_x=$X player_y=$Y
eval "$(xdotool getwindowgeometry --shell "$player_id")"
[ "$WIDTH" = 800 ] && [ "$HEIGHT" = 600 ] || fail "the exercise window is ${WIDTH}x$HEIGHT, not 800x600"
echo "ok: the gap section opens"

# Toolbar button 0 (2220, 7005 twips, 825 x 840) under the real pointer: the vocabulary panel
# comes over the exercise window, at its top right corner.
bx=$((player_x + (2220 + 412) / 15)) by=$((player_y + (7005 + 420) / 15))
wait_probe '0 in s["player"]["toolbar"] and not s["player"]["building"]' ||
  { screenshot wordlist-no-words-button; fail "the words button was not enabled"; }
xdotool mousemove $((bx - 6)) $((by - 6)) sleep 0.1 mousemove "$bx" "$by" sleep 0.5 click 1
panel_id=
for i in $(seq 1 100); do
  shown_window_ids "$program"
  for id in "${shown_ids[@]}"; do
    [ "$id" = "$player_id" ] || [ "$id" = "$menu_id" ] || { panel_id=$id; break 2; }
  done
  sleep 0.1
done
[ -n "$panel_id" ] || { cat "$log"; screenshot wordlist-no-panel; fail "a click on the words button did not open the vocabulary panel"; }
wait_said eva "vocabulary panel: screen" 30 || { cat "$log"; fail "the panel did not load the screen's words"; }
screenshot wordlist-vocabulary-panel
eval "$(xdotool getwindowgeometry --shell "$panel_id")"
window_xy "$panel_id"
[ $((X + WIDTH)) = $((player_x + 800)) ] && [ "$Y" = "$player_y" ] ||
  fail "the panel is at $X,$Y (${WIDTH}x$HEIGHT), not at the exercise window's top right ($player_x,$player_y)"
kill -0 "$program" 2>/dev/null || { cat "$log"; fail "the program ended"; }
echo "ok: the words button opens the vocabulary panel"
echo "e2e wordlist: 4 passed, 0 failed"
