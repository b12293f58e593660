#!/usr/bin/env bash
# Without a window manager, from the course disc: lesson 1's video is left with its menu button
# and the lesson's word list is chosen in the same column at once. The word list opens in the
# menu's place (the menu's late activation by the desktop does not take the screen back from
# it), and its back button gives a menu that answers again.
source "$(dirname "$0")/lib.bash"
source "$(dirname "$0")/identify.bash"
start_display
make_course
cd "$course/d"
log="$work/ivo.log"

enter_new_student ivo 3b

# Lesson 1, then its video (the second group): the video window comes over the menu.
menu_click $((menu_x + 200)) $((menu_y + 91)) videomenu-no-lesson
menu_click $((menu_x + 570)) $((menu_y + 125 + 39)) videomenu-no-group
other_window "$menu_id" || { cat "$log"; screenshot videomenu-no-video; fail "the video did not open"; }
video_id=$other_id
# Its menu button (5010, 5100 twips, 435 x 465), once it takes a click, under the pointer as a
# hand brings it.
wait_control frmVideos 'fxImgFundo#5' || { cat "$log"; screenshot videomenu-no-video-button; fail "the video's menu button did not come"; }
window_xy "$video_id"
wait_screen videomenu-video 60 video_bar_ready videomenu-video || { cat "$log"; fail "the video's bar never took clicks"; }
glide $((X + 348)) $((Y + 355))
xdotool click 1
for i in $(seq 1 100); do
  window_shown "$program" "$video_id" || break
  sleep 0.1
done
! window_shown "$program" "$video_id" ||
  { cat "$log"; screenshot videomenu-video-stays; fail "the video's menu button did not close it"; }

# At once the word list (the fourth group of the same column).
xdotool mousemove $((menu_x + 570)) $((menu_y + 125 + 3 * 39)) click 1
other_window "$menu_id" || { cat "$log"; screenshot videomenu-no-wordlist; fail "the word list did not open after the video"; }
list_id=$other_id
echo "ok: the word list opens after the video"

# Back (the bar's last button) once the words have been spoken (their sound icons take clicks
# then): the menu again, and it answers: its exit button ends the program.
wait_control frmPalavras fxlblSom || { cat "$log"; screenshot videomenu-words-not-spoken; fail "the word list did not speak its words"; }
window_xy "$list_id"
wordlist_back videomenu-no-menu
wait_program_window frmMenu >/dev/null || { cat "$log"; screenshot videomenu-menu-shut; fail "the menu did not take input again"; }
leave_menu videomenu-exit
wait_exit "$program" 30 || { cat "$log"; fail "the menu did not answer its exit button after the word list"; }
echo "ok: the menu answers after the word list"
echo "e2e videomenu: 2 passed, 0 failed"
