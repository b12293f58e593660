# Opening a section from the disc as a new student, for the tests that go on from its first
# screen. Sourced after lib.bash and identify.bash, in the disc's folder.

# open_section NAME PREFIX LESSON_Y GROUP SECTION_Y WHAT: signs NAME in (class 3b), chooses the
# lesson at LESSON_Y in column 1, the GROUP-th group of column 2 (counted from 0) and the section
# at SECTION_Y in column 3 (both heights from the menu's top); WHAT is how the log names the
# section opened ("section 1 of lesson 1"). Sets player_id to the exercise window once it has
# taken the menu's place.
open_section() {
  local name=$1 prefix=$2 lesson_y=$3 group=$4 section_y=$5 what=$6 i shown_ids
  identify "$name" 3b
  xdotool key Return
  wait_window_sized "$program" 30 ! "$opening" "$box" || { cat "$work/$name.log"; fail "the question for a new student did not appear"; }
  sleep 0.5
  xdotool key Return
  wait_menu "$name"
  menu_click $((menu_x + 200)) $((menu_y + lesson_y)) "${prefix}no-lesson"
  menu_click $((menu_x + 570)) $((menu_y + 125 + group * 39)) "${prefix}no-group"
  wait_clickable $((menu_x + 700)) $((menu_y + section_y)) 60 FXColuna03 ||
    { screenshot "${prefix}no-section-item"; fail "column 3 did not offer the section"; }
  screenshot "${prefix}menu"

  # The exercise window: a visible window of the program other than the menu, once the menu has
  # gone. On a loaded machine the click may come before the column takes it: while nothing has
  # begun to open, the student clicks again.
  local try
  player_id=
  for try in 1 2 3; do
    xdotool mousemove $((menu_x + 700)) $((menu_y + section_y))
    sleep "$try"
    xdotool click 1
    for i in $(seq 1 $((try * 150))); do
      shown_window_ids "$program"
      if [ "${#shown_ids[@]}" -gt 0 ] && ! among_shown "$menu_id"; then
        player_id=${shown_ids[0]}
        break 2
      fi
      kill -0 "$program" 2>/dev/null || { cat "$work/$name.log"; fail "the program ended instead of opening the section"; }
      sleep 0.1
    done
    grep -q "AbreTela: opening" "$work/$name.log" && break
  done
  # An opening under way ends on its own.
  for i in $(seq 1 300); do
    [ -z "$player_id" ] || break
    shown_window_ids "$program"
    if [ "${#shown_ids[@]}" -gt 0 ] && ! among_shown "$menu_id"; then
      player_id=${shown_ids[0]}
      break
    fi
    sleep 0.1
  done
  [ -n "$player_id" ] || { cat "$work/$name.log"; screenshot "${prefix}not-open"; fail "the exercise window did not take the menu's place"; }
  grep -q "AbreTela: opening $what" "$work/$name.log" || { cat "$work/$name.log"; fail "$what was not opened"; }
}

# open_first_section NAME PREFIX: lesson 1, its exercises (the fifth group, after its audio text,
# video, cloze text and word list) and the first section of column 3.
open_first_section() { open_section "$1" "$2" 91 4 113 "section 1 of lesson 1"; }
