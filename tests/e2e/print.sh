#!/usr/bin/env bash
# From the course disc: a new student answers the three true-or-false items of lesson 1's first
# section and goes back to the menu. The menu's print button opens the print
# window: with no printer on the system the window says so and offers the PDF printer; the
# printing welcome comes up once. The student chooses lesson 1, its first section and page 1
# and prints it; the printer has no calibration yet and the student prints as it is, and puts the
# page in the printer when asked. The page
# lands as a PDF file with the student's name and answers on it, kept as a picture beside the
# screenshots; the box after it names that file. The calibration button brings the wizard up over the print window, and its Cancel
# gives the window back. The window's exit button asks and ends the program.
source "$(dirname "$0")/lib.bash"
source "$(dirname "$0")/identify.bash"
source "$(dirname "$0")/section.bash"
start_display
make_course
cd "$course/d"

is_grey() { set -- $1; [ "$1" -gt 150 ] && [ "$2" -gt 150 ] && [ "$3" -gt 150 ]; }
# Moves the pointer onto a place of a window in two steps, as a hand does (the pictures follow the pointer).
hand_to() { xdotool mousemove $(($1 - 8)) $(($2 - 4)); sleep 0.5; xdotool mousemove "$1" "$2"; sleep 0.5; }
# Once a control there takes a click, moves the pointer there and clicks; waits until the program has taken it.
press() {
  wait_clickable "$1" "$2" || { screenshot print-not-clickable; fail "nothing took a click at $1,$2"; }
  hand_to "$1" "$2"
  send click 1
}
# Clicks a place once a control there takes the click, and waits until the program has taken it.
click_at() {
  wait_clickable "$1" "$2" || { screenshot "$3"; fail "nothing took a click at $1,$2"; }
  send mousemove "$1" "$2" click 1
}
# Answers No to a Yes/No box: its second button stands right of the middle of its bottom row.
answer_no() { click_box 40 30 mid "${1:-}"; }

open_first_section ana print-
window_xy "$player_id"
player_x=$X player_y=$Y
wait_clickable $((player_x + 119)) $((player_y + 188)) || { screenshot print-no-items; fail "the items did not show"; }
focus_window "$player_id" 20 || fail "the exercise window did not take the keyboard"
# The three items' answer boxes, 700 twips apart: T in each, checked as it is typed; each key
# is judged before the next box is clicked.
for row in 188 235 282; do
  click_at $((player_x + 119)) $((player_y + row)) print-no-item-box
  send type t
done
screenshot print-answered
# The check button (the items were checked as typed: it is off and does nothing more), then the menu button.
hand_to $((player_x + 351)) $((player_y + 495))
xdotool click 1
# A loaded machine may show the button's picture after the click came: the pointer comes again.
# The probe sees no control under the menu button (the toolbar takes the click for its picture):
# the menu coming back is the wait.
for try in 1 2 3; do
  hand_to $((player_x + 727)) $((player_y + 450))
  xdotool click 1
  for i in $(seq 1 150); do
    window_shown "$program" "$menu_id" && break 2
    kill -0 "$program" 2>/dev/null || { cat "$work/ana.log"; fail "the program ended"; }
    sleep 0.1
  done
done
window_shown "$program" "$menu_id" || { screenshot print-no-menu; cat "$work/ana.log"; fail "the menu did not come back"; }

# The print button of the menu's bottom row.
press $((menu_x + 468)) $((menu_y + 544))
# No printer: a box says so (OK); then the printing welcome (OK). Each box is answered once the
# program has taken the answer to the one before, which may still stand until then.
n=$(presses)
click_box 0 30 mid print-no-printer
taken "$n"
n=$(presses)
click_box 42 16 '' print-welcome
taken "$n"
screenshot print-window

# [1] lesson 1 (the first row) and its first section (after the text activity), [2] page 1.
click_at $((menu_x + 80)) $((menu_y + 80)) print-no-lessons
click_at $((menu_x + 80)) $((menu_y + 310)) print-no-sections
click_at $((menu_x + 300)) $((menu_y + 80)) print-no-pages
# The adjustment area shows (its paper-coloured panel right of the pages) and the print button
# is enabled: the student has work on page 1.
adjustment_shown() { is_grey "$(pixel print-page-chosen $((menu_x + 600)) $((menu_y + 100)))"; }
wait_screen print-page-chosen 60 adjustment_shown || fail "the adjustment area did not show"

# Print: the printer has no calibration; the student prints as it is.
press $((menu_x + 175)) $((menu_y + 566))
n=$(presses)
answer_no print-calibration-question
taken "$n"
# Then the page is asked for: OK.
answer_yes print-page-question
pdf=
for i in $(seq 1 1200); do
  pdf=$(find "$course" -name page1.pdf -print -quit 2>/dev/null) || true
  [ -n "$pdf" ] && break
  kill -0 "$program" 2>/dev/null || { cat "$work/ana.log"; fail "the program ended while printing"; }
  sleep 0.1
done
[ -n "$pdf" ] || { screenshot print-no-pdf; cat "$work/ana.log"; fail "no PDF file was printed"; }
# The box says where the page went: a PDF file, named by its path on this machine; it holds
# the window until it closes itself.
said=
# In the installation's language (Portuguese): "... a página 1 foi salva como arquivo PDF em FILE".
saved_as='^print: .* 1 .*PDF[^/]* (/.*\.pdf)$'
for i in $(seq 1 600); do
  while IFS= read -r line; do
    [[ ! $line =~ $saved_as ]] || said=${BASH_REMATCH[1]}
  done <"$work/ana.log"
  [ -n "$said" ] && break
  sleep 0.1
done
question_window 1 && screenshot print-saved-as-pdf
[ -n "$said" ] || { cat "$work/ana.log"; fail "the student was not told where the page was saved"; }
[ -f "$said" ] || fail "the file the box names does not exist: $said"
[ "$(realpath "$said")" = "$(realpath "$pdf")" ] || fail "the box names $said, the page went to $pdf"
for i in $(seq 1 300); do question_window 1 || break; sleep 0.2; done
question_window 1 && fail "the box that says the page was saved stayed up"
screenshot print-printed
pdftoppm -png -r 50 -singlefile "$said" "$shots/print-printed-page"
text=$(pdftotext "$said" -)
grep -q "ANA" <<<"$text" && grep -q "3B" <<<"$text" || fail "the printed page does not name the student: $text"
grep -q "^T$" <<<"$text" || fail "the student's answers are not on the printed page: $text"

# The calibration button: the wizard comes over the print window, which it disables; without a
# window manager nothing else would ever bring it up. Its Cancel asks, and on Yes gives the print
# window back.
press $((menu_x + 326)) $((menu_y + 570))
wizard=$(wait_window 'calibra' 60) || { screenshot print-no-wizard; cat "$work/ana.log"; fail "the calibration wizard did not show"; }
window_xy "$wizard"
wizard_x=$X wizard_y=$Y
# Its Cancel: the last of the wizard's picture buttons (7590, 4365 twips).
wait_clickable $((wizard_x + 537)) $((wizard_y + 320)) || { screenshot print-wizard-not-ready; fail "the wizard's Cancel took no click"; }
screenshot print-calibration-wizard
# Top-level windows are the root's children, which xwininfo lists topmost first: the program's
# first shown one is its topmost.
shown=" $(xdotool search --onlyvisible --pid "$program" | tr '\n' ' ') "
topmost=
for w in $(xwininfo -root -children | sed -n 's/^ *\(0x[0-9a-f]*\) .*/\1/p'); do
  if [[ "$shown" == *" $((w)) "* ]]; then
    topmost=$((w))
    break
  fi
done
[ "$topmost" = "$wizard" ] || fail "the calibration wizard is not over the print window ($topmost, not $wizard, is on top)"
# Cancel, then Yes in the box over it.
press $((wizard_x + 537)) $((wizard_y + 320))
box=
for i in $(seq 1 600); do
  shown_windows "$program"
  for n in "${!shown_ids[@]}"; do
    if [ "${shown_ids[n]}" != "$wizard" ] && [ "${shown_sizes[n]}" != "$opening" ]; then
      box=${shown_ids[n]}
      break 2
    fi
  done
  sleep 0.1
done
[ -n "$box" ] || { screenshot print-no-cancel-question; fail "the wizard's Cancel did not ask"; }
eval "$(xdotool getwindowgeometry --shell "$box")"
window_xy "$box"
wait_clickable $((X + WIDTH / 2 - 40)) $((Y + HEIGHT - 30)) || { screenshot print-cancel-question-not-ready; fail "the question's Yes took no click"; }
glide $((X + WIDTH / 2 - 40)) $((Y + HEIGHT - 30))
xdotool click 1
for i in $(seq 1 600); do
  if ! window_shown "$program" "$wizard"; then break; fi
  sleep 0.1
done
if window_shown "$program" "$wizard"; then
  screenshot print-wizard-stays
  fail "the wizard's Cancel did not close it"
fi

# The window's exit button asks, and on Yes ends the program.
press $((menu_x + 631)) $((menu_y + 574))
answer_yes print-exit-question
wait_exit "$program" 30 || fail "the exit button of the print window did not end the program"
echo "e2e print: 5 passed, 0 failed"
