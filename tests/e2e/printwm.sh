#!/usr/bin/env bash
# Under a window manager, from the course disc: the menu's print button on a machine without a
# printer. The "no printer" box, the printing welcome and the print window each come over what
# opened them and take the click; the print window, the welcome and the calibration wizard, which
# each close by a button of their own, stand without a frame of the manager's. The calibration button brings the wizard over the print
# window it disables, where the student reaches it and where it stays when the desktop brings the
# print window up (the print window, dead to input, stood over it); its Cancel gives the window back.
# The help link on the page adjustment opens the orientation window, also without a frame.
source "$(dirname "$0")/lib.bash"
source "$(dirname "$0")/identify.bash"
start_display
start_window_manager
make_course
cd "$course/d"
log="$work/cid.log"

# Moves the pointer onto a place in two steps (the pictures follow the pointer) and clicks.
press() { xdotool mousemove $(($1 - 8)) $(($2 - 4)); sleep 0.5; xdotool mousemove "$1" "$2"; sleep 0.5; xdotool click 1; }
# Sets stacked to the program's shown windows, topmost last, in the window manager's stacking order.
stacking() {
  local id shown_ids answer
  shown_window_ids "$program"
  xq stacking
  stacked=()
  for id in "${answer[@]}"; do
    among_shown "$id" && stacked+=("$id")
  done
  return 0
}
# Waits until the given window is the program's topmost; fails with a screenshot otherwise.
on_top() {
  local id=$1 what=$2 i
  for i in $(seq 1 50); do
    stacking
    [ "${stacked[-1]:-}" = "$id" ] && return 0
    sleep 0.1
  done
  screenshot "printwm-$3"
  fail "$what is not over the program's other windows (stacking, topmost last: ${stacked[*]})"
}
# Fails unless the window stands without a frame of the manager's, once the manager took it on.
frameless() {
  local id=$1 what=$2 i extents answer
  for i in $(seq 1 100); do
    xq frame "$id"
    extents=${answer[0]:-}
    [ -n "$extents" ] && break
    sleep 0.1
  done
  [ "$extents" = "0, 0, 0, 0" ] || { screenshot "printwm-frame"; fail "$what has a frame of the window manager's ($extents)"; }
}

enter_new_student cid 3c

# The print button of the menu's bottom row, once the menu takes it. No printer: a box says so,
# over the menu.
menu_button $((menu_x + 468)) $((menu_y + 544)) printwm-no-print-button
question_window 30 || { cat "$log"; screenshot printwm-no-box; fail "the no-printer box did not come"; }
on_top "$id" "the no-printer box" no-printer-box
click_box 0 30 mid printwm-no-printer
# The printing welcome comes over the print window; its OK takes the click.
welcome=
for i in $(seq 1 300); do
  shown_windows "$program"
  for n in "${!shown_ids[@]}"; do
    [ "${shown_sizes[n]}" != 602x420 ] || { welcome=${shown_ids[n]}; break 2; }
  done
  sleep 0.1
done
[ -n "$welcome" ] || { cat "$log"; screenshot printwm-no-welcome; fail "the printing welcome did not come"; }
on_top "$welcome" "the printing welcome" welcome
frameless "$welcome" "the printing welcome"
window_xy "$welcome"
glide $((X + 50)) $((Y + 405))
xdotool click 1
for i in $(seq 1 100); do window_shown "$program" "$welcome" || break; sleep 0.1; done
! window_shown "$program" "$welcome" || { screenshot printwm-welcome-stays; fail "the welcome's OK did not close it"; }
shown_window_ids "$program"
print_id=${shown_ids[0]:-}
[ "${#shown_ids[@]}" = 1 ] || fail "the print window is not alone: $(window_sizes "$program" | tr '\n' ' ')"
frameless "$print_id" "the print window"
window_xy "$print_id"
print_x=$X print_y=$Y
sleep 1
screenshot printwm-window
echo "ok: the no-printer box, the welcome and the print window come in turn, the window without a frame"

# The calibration button: the wizard comes over the print window and stays there, and its Cancel,
# then Yes, gives the print window back.
press $((print_x + 326)) $((print_y + 570))
wizard=$(wait_window 'calibra' 20) || { screenshot printwm-no-wizard; cat "$log"; fail "the calibration wizard did not show"; }
on_top "$wizard" "the calibration wizard" wizard
frameless "$wizard" "the calibration wizard"
sleep 1
screenshot printwm-wizard
# The desktop brings the print window up, as a click on it does: the wizard stays over it.
wmctrl -i -a "$print_id"
sleep 1
on_top "$wizard" "the calibration wizard, after the print window was brought up," wizard-under
window_xy "$wizard"
press $((X + 537)) $((Y + 320))
question_window 1
box=
for i in $(seq 1 300); do
  stacking
  for w in "${stacked[@]}"; do
    [ "$w" = "$wizard" ] || [ "$w" = "$print_id" ] || box=$w
  done
  [ -n "$box" ] && break
  sleep 0.1
done
[ -n "$box" ] || { screenshot printwm-no-cancel-question; cat "$log"; fail "the wizard's Cancel did not ask: the click did not reach it"; }
on_top "$box" "the wizard's Cancel question" cancel-question
sleep 0.5
eval "$(xdotool getwindowgeometry --shell "$box")"
window_xy "$box"
glide $((X + WIDTH / 2 - 40)) $((Y + HEIGHT - 30))
xdotool click 1
for i in $(seq 1 100); do window_shown "$program" "$wizard" || break; sleep 0.1; done
! window_shown "$program" "$wizard" || { screenshot printwm-wizard-stays; fail "the wizard's Cancel did not close it"; }
echo "ok: the calibration wizard comes over the print window and gives it back"

# The help link on the page adjustment brings the orientation window, which stands without a frame
# of the manager's, its own title bar showing its caption, and closes by its Fechar.
press $((print_x + 470)) $((print_y + 539))
orientation=$(wait_window 'Ajuste das p' 20) || { screenshot printwm-no-orientation; cat "$log"; fail "the orientation window did not show"; }
frameless "$orientation" "the orientation window"
sleep 0.5
screenshot printwm-orientation
window_xy "$orientation"
read -r r g b <<<"$(pixel printwm-orientation $((X + 3)) $((Y + 3)))"
[ "$b" -gt 100 ] && [ "$r" -lt 80 ] || fail "the orientation window shows no title bar of its own (its corner is $r $g $b)"
glide $((X + 155)) $((Y + 142))
xdotool click 1
for i in $(seq 1 100); do window_shown "$program" "$orientation" || break; sleep 0.1; done
! window_shown "$program" "$orientation" || { screenshot printwm-orientation-stays; fail "Fechar did not close the orientation window"; }
echo "ok: the orientation window stands without a frame and its Fechar closes it"

# The print window answers again: its exit button asks, and Yes ends the program.
xdotool mousemove $((print_x + 620)) $((print_y + 570))
sleep 0.5
xdotool mousemove $((print_x + 631)) $((print_y + 574)) click 1
answer_yes printwm-exit-question
wait_exit "$program" 30 || { cat "$log"; fail "the print window's exit button did not end the program"; }
echo "e2e printwm: 4 passed, 0 failed"
