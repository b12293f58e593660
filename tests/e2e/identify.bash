# The identification steps that the disc and the local installation share: the opening, the
# box, a new student made from the template with its identification row, and the same student
# again, compacted and opened. Sourced after lib.bash, with the program's start folder current.

# Waits until the process shows a window of the given size (or, with "!", one of none of
# the given sizes).
wait_window_sized() {
  local pid=$1 seconds=$2 i size shown_ids shown_sizes
  shift 2
  for i in $(seq 1 $((seconds * 10))); do
    shown_windows "$pid"
    for size in "${shown_sizes[@]}"; do
      if [ "$1" = "!" ]; then
        [ "$size" = "$2" ] || [ "$size" = "$3" ] || return 0
      else
        [ "$size" != "$1" ] || return 0
      fi
    done
    sleep 0.1
  done
  return 1
}
opening=800x600 box=350x248

# Starts the program and types the student into the identification box. With "wait" the opening
# runs until the movie hands over by itself; with "skip" the student skips it with Space. A movie
# that does not reach its end on a loaded machine waits for a key as well, so after a minute the
# waiting run skips it too (the unit tests hold the movie's own hand-over).
identify() {
  local name=$1 class=$2 how=${3:-skip}
  start_to_opening "$name"
  if [ "$how" = skip ]; then
    sleep 1
    focus_window "$opening_id" 20 || true
    xdotool key space
  fi
  if ! wait_window_sized "$program" 60 "$box"; then
    if [ "$how" = wait ] && kill -0 "$program" 2>/dev/null; then
      echo "note: the movie did not hand over by itself within a minute; skipped with Space"
      focus_window "$opening_id" 20 || true
      xdotool key space
    fi
    wait_window_sized "$program" 30 "$box" || {
      cat "$work/$name.log"
      kill -0 "$program" 2>/dev/null && echo "the program runs; its windows: $(window_sizes "$program" | tr '\n' ' ')" ||
        echo "the program has ended"
      screenshot "${prefix:-}no-identification-box"
      fail "the identification box did not appear"
    }
  fi
  # Type only once the box has the keyboard (a loaded machine may take a moment). The box takes
  # it by itself, as a dialog does, with or without a window manager: nothing here asks for it or
  # clicks the box, so that a box that comes up without the keyboard fails.
  local id i shown_ids shown_sizes
  id=
  shown_windows "$program"
  for i in "${!shown_sizes[@]}"; do
    [ "${shown_sizes[i]}" != "$box" ] || { id=${shown_ids[i]}; break; }
  done
  [ -n "$id" ] || fail "the identification box is not among the program's windows"
  local focused
  for i in $(seq 1 400); do
    focused_window
    [ "$focused" = "$id" ] && break
    sleep 0.1
  done
  [ "$focused" = "$id" ] ||
    { screenshot "${prefix:-}box-without-keyboard"; fail "the identification box did not take the keyboard"; }
  # At once: the name field has the keyboard with its window.
  xdotool type --delay 40 "$name"
  xdotool key Tab
  xdotool type --delay 40 "$class"
  sleep 0.3
}

# Waits until the lesson menu has taken over from the box and stands alone (800 x 600); sets
# menu_id, menu_x and menu_y. The log is "$work/NAME.log". The opening's window, of the same size,
# may still show for a moment after the box has gone: it is not the menu.
wait_menu() {
  local name=$1 i shown_ids shown_sizes found_line
  menu_id=
  for i in $(seq 1 300); do
    if log_line "the lesson menu takes over" "$work/$name.log"; then
      shown_windows "$program"
      if [ "${#shown_sizes[@]}" = 1 ] && [ "${shown_sizes[0]}" = "$opening" ] && [ "${shown_ids[0]}" != "${opening_id:-}" ]; then
        menu_id=${shown_ids[0]}
        break
      fi
    fi
    kill -0 "$program" 2>/dev/null || { cat "$work/$name.log"; fail "the program ended instead of showing the menu"; }
    sleep 0.1
  done
  [ -n "$menu_id" ] || { cat "$work/$name.log"; screenshot "${prefix:-}no-menu"; fail "the lesson menu did not appear alone"; }
  window_xy "$menu_id"
  menu_x=$X menu_y=$Y
}

# Clicks an item of the menu's columns once the menu takes it: a click that comes while the
# click before still runs (the movie, the column's build) or before the item is shown falls on
# nothing. The item itself must be there: the menu's picture and the drawing over its movie
# cover the columns' places from the menu's first show on (before column 1 is built, while
# columns 2 and 3 are folded) and count as controls there, yet a click on them opens nothing.
# Another control is named in the fourth argument. The click is taken before the next step asks
# the menu anything. A name keeps a screenshot when the menu never took it.
menu_click() {
  local before
  wait_clickable "$1" "$2" 60 "${4:-FXColuna}" ||
    { screenshot "${3:-menu-not-ready}"; fail "the menu offered no ${4:-column item} to click at $1,$2"; }
  before=$(presses)
  xdotool mousemove "$1" "$2" click 1
  taken "$before" 60 "the click at $1,$2"
}

# Clicks a button of the menu's bottom row: a hot spot of the menu's picture, whose button shows
# once the pointer moves over it, and only the button takes the click. The spots are read as the
# menu is built, after it shows, and a move before that shows nothing: the pointer comes again
# until the button shows. The name keeps a screenshot when it never did. Comes back once the
# program has taken the click.
menu_button() {
  local x=$1 y=$2 try
  for try in 1 2 3; do
    xdotool mousemove $((x - 7)) $((y - 4))
    sleep 0.5
    xdotool mousemove "$x" "$y"
    wait_clickable "$x" "$y" $((try * 10)) btnMenu 2>/dev/null && break
  done
  wait_clickable "$x" "$y" 1 btnMenu || { screenshot "$3"; fail "the menu's button at $x,$y did not show under the pointer"; }
  send click 1
}

# Ends the program from the menu: its exit button shows under the pointer and takes the click,
# and the question that follows is answered Yes. The click waits until the probe shows the button
# there; should the question still not come, the pointer comes again and clicks again.
leave_menu() {
  local try id
  for try in 1 2 3; do
    xdotool mousemove $((menu_x + 740)) $((menu_y + 540))
    sleep 0.5
    xdotool mousemove $((menu_x + 748)) $((menu_y + 544))
    wait_clickable $((menu_x + 748)) $((menu_y + 544)) $((try * 10)) btnMenu || true
    [ -z "${1:-}" ] || [ "$try" != 1 ] || screenshot "$1"
    xdotool click 1
    question_window 20 && break
  done
  answer_yes "${1:+$1-question}"
}

# Sets id to the program's window that is not the 800 x 600 one (a box over the menu or the
# print window), waiting up to the given seconds; false when none came.
question_window() {
  local i n shown_ids shown_sizes
  id=
  for i in $(seq 1 $(($1 * 10))); do
    shown_windows "$program"
    for n in "${!shown_ids[@]}"; do
      [ "${shown_sizes[n]}" = "$opening" ] || { id=${shown_ids[n]}; return 0; }
    done
    sleep 0.1
  done
  return 1
}

# Clicks in the program's window that is not the opening's size (a box over the menu or the
# print window): DX from its left (from its middle with "mid") and DY above its bottom, the
# pointer gliding there as a hand moves it. With a name, a screenshot of the box is kept first.
# A loaded machine may take a while to show it.
click_box() {
  local dx=$1 dy=$2 from=${3:-} shot=${4:-} id X Y WIDTH HEIGHT
  question_window 30 || { screenshot "${prefix:-}no-box"; fail "the program showed no box"; }
  sleep 0.5
  [ -z "$shot" ] || screenshot "$shot"
  eval "$(xdotool getwindowgeometry --shell "$id")"
  window_xy "$id"
  [ "$from" != mid ] || X=$((X + WIDTH / 2))
  glide $((X + dx)) $((Y + HEIGHT - dy))
  xdotool click 1
}

# Answers Yes to the program's Yes/No box (the menu asks before it quits): its first button
# stands left of the middle of its bottom row. With a name, a screenshot of the box is kept.
answer_yes() {
  click_box -40 30 mid "${1:-}"
}

# check_new_and_returning_student SCREENSHOT_PREFIX STUDENT_FOLDER
check_new_and_returning_student() {
  local prefix=$1 students=$2
  local student="$students/ANA3BKE01.MDB"

  # A new student: the opening, the box, the question whether to make a record.
  record_frames "${prefix}opening" 6
  identify ana 3b wait
  wait "$recorder_pid" || true
  keep_busiest_frame "${prefix}opening"
  screenshot "${prefix}identification-box"
  xdotool key Return
  wait_window_sized "$program" 30 ! "$opening" "$box" || { cat "$work/ana.log"; fail "the question for a new student did not appear"; }
  sleep 0.5
  screenshot "${prefix}new-student-question"
  [ ! -e "$student" ] || fail "the student file was made before the student said yes"
  xdotool key Return
  wait_menu ana
  sleep 1
  screenshot "${prefix}menu"
  leave_menu
  wait_exit "$program" 40 || fail "the menu's exit button did not end the program"
  [ "$exit_status" = 0 ] || { cat "$work/ana.log"; fail "the program ended with status $exit_status"; }
  grep -q "ANA3BKE01.MDB is open" "$work/ana.log" || { cat "$work/ana.log"; fail "the student's file was not opened"; }
  [ -f "$student" ] || fail "the student file was not made in $students"
  # dbdump opens it with the program's own password setting, as a teacher runs it.
  "$build/tools/dbdump/dbdump" "$student" Identificacao >"$work/identification.txt" 2>&1 ||
    { cat "$work/identification.txt"; fail "the student file could not be read"; }
  grep -q "ANA" "$work/identification.txt" && grep -q "3B" "$work/identification.txt" && grep -q "KE" "$work/identification.txt" ||
    { cat "$work/identification.txt"; fail "the identification row is not in the student file"; }
  [ "$(grep -c "ANA" "$work/identification.txt")" = 1 ] || fail "the identification row is not alone"

  # The same student again: no question; the file is compacted and opened, and nothing is left beside it.
  identify ana 3b
  xdotool key Return
  wait_menu ana
  leave_menu
  wait_exit "$program" 40 || fail "the menu's exit button did not end the program"
  [ "$exit_status" = 0 ] || { cat "$work/ana.log"; fail "the program ended with status $exit_status"; }
  grep -q "ANA3BKE01.MDB is open" "$work/ana.log" || { cat "$work/ana.log"; fail "the existing file was not opened"; }
  [ "$(ls "$students")" = "ANA3BKE01.MDB" ] || fail "files were left beside the student's: $(ls "$students")"
}

# Waits for a shown window of the program other than the given one; sets other_id.
other_window() {
  local except=$1 i id shown_ids shown_sizes
  other_id=
  for i in $(seq 1 300); do
    shown_windows "$program"
    for id in "${shown_ids[@]}"; do
      [ "$id" = "$except" ] || { other_id=$id; return 0; }
    done
    kill -0 "$program" 2>/dev/null || { cat "$log"; fail "the program ended"; }
    sleep 0.1
  done
  return 1
}

# A new student signs in (the question for a new student answered Yes with Enter) and the lesson
# menu stands alone; sets what wait_menu sets. The log is "$work/NAME.log" ($log). A click on the
# menu waits until the menu takes it (menu_click).
enter_new_student() {
  identify "$1" "$2"
  xdotool key Return
  wait_window_sized "$program" 30 ! "$opening" "$box" || { cat "$log"; fail "the question for a new student did not appear"; }
  sleep 0.5
  xdotool key Return
  wait_menu "$1"
}

# The word list's back button (the bar's last button; the window's corner in X, Y): the menu
# shows again, or the test fails with that screenshot.
wordlist_back() {
  local i
  xdotool mousemove $((X + 594)) $((Y + 580)) click 1
  for i in $(seq 1 100); do
    window_shown "$program" "$menu_id" && return 0
    sleep 0.1
  done
  cat "$log"
  screenshot "$1"
  fail "the word list's back button did not give the menu again"
}
