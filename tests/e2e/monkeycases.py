"""The random-input test's fixed cases: sequences that once broke the student's work (or that a
hand audit found), replayed step by step with the same watchdog and rules as a random run, and
each ending with what the student must get. A case starts the program afresh for a student of
its own, so that nothing of the random run or another case is in his file.

A step is a tuple:
  ("open", LESSON, SECTION[, BOX[, GROUP]]) the menu: lesson, its exercises (or the group named), the
                                   section (a box over the menu answered "ok", "no" or "option N", a
                                   section's option then OK), up to its window; SECTION None: the
                                   lesson and the group only (a word list, ...), LESSON None too:
                                   the group only, of the lesson the menu shows
  ("type", ARRAY, INDEX, TEXT, END) a click into the item, the text typed, then END (a key, or None);
                                   INDEX "open": the screen's first item of the kind still open
  ("type at once", ...)             the same without waiting for the window to stand still
  ("click", ARRAY, INDEX)           a click on the item (a word, a source, a place)
  ("redo", ARRAY, INDEX)            a double click on the item, to redo it
  ("toolbar", BUTTON)               the toolbar's button, once it is enabled
  ("toolbar at once", BUTTON)       the toolbar's button right after the step before
  ("key", KEY)                      a key to the window that has the keyboard
  ("box", "yes" | "no" | "ok")      the box that is up (or comes), answered by its first or second button
  ("boxes ok",)                     every box that comes within moments, answered by its first button
  ("welcome",)                      the printing's welcome, by its OK
  ("drag", ARRAY, INDEX, ARRAY, INDEX) an item dragged onto another
  ("open sound", LESSON, TAG[, NAME]) the menu: lesson, then its sound section whose entry of the
                                   second column has that tag ("ST", "CL"), up to its window; with
                                   NAME, the window's control or hot spot so named clicked at once
  ("clicks", CLASS, NAMES, GAP)     the window of that class: each control or hot spot named clicked
                                   in turn, GAP seconds apart, whatever the window is doing, until
                                   the names run out or the window goes
  ("lessons", LESSONS)              the menu's lessons, by number, clicked in turn, each as soon as a
                                   window takes input again (the watchdog judging the wait, as after
                                   a random action)
  ("pair", SOURCE, PLACE)           a matching block's source clicked, then its place
  ("choose", "right" | "wrong")     an option of the screen's choice
  ("answer all",)                   every item of the screen answered right
  ("back to work",)                 the exercise window brought to the front
  ("board", BUTTON)                 the score board's button, by its command number
  ("board row", ROW[, BUTTON])      a row of the score board's table (by number, or by the name it
                                   shows), then at once the board's button, if given
  ("pointer", X, Y)                 the pointer moved to a point of the exercise window, 800 x 600
  ("until board", KEY)              the key pressed until the score board shows
  ("click here",)                   a click where the pointer stands, on the window under it
  ("spot", AREA)                    the exercise window's hot spot so numbered (a toolbar button,
                                   grey or not) clicked at once, judged as a random click on it
  ("video beside help", LESSON)     the menu raised over the help left open, the lesson, its video;
                                   the help's text read before, clicked once the video has come up,
                                   judged as a random click on it
  ("leave", SECONDS)                the student only looks, the rules watching, for a while
  ("kill",)                         the program killed; the student logs in again
  ("expect", WHAT, ...)             what the student must see now (see expect_now()); ("expect",
                                    "screen", K[, SECTION]) the section's screen K
"""
import random
import time

import monkeysection as ms
from monkeysection import Failure, over_work

# The board's commands by number, as the board's buttons give them.
BOARD_BACK, BOARD_REDO, BOARD_JUMP, BOARD_NEXT_SECTION = 2, 3, 4, 7

# How long a step waits for the state it acts on.
STEP_SECONDS = 30
# How long the exercise window stands still before no box is awaited any more.
QUIET_SECONDS = 1.5
# The longest pause after a click on the menu, for a click the program has not yet taken.
MENU_PAUSE_SECONDS = 0.5

CASES = {
    # A timed test: the board's "next section" refused, back from the board to screen 1, Next goes
    # to screen 2 and not to the board again.
    "next-after-refused-next-section": [
        ("open", 1, 4), ("box", "yes"), ("type", "TrueFalse", 1, "f", None), ("toolbar", ms.SCORE),
        ("box", "ok"), ("board", BOARD_NEXT_SECTION), ("box", "no"), ("box", "ok"), ("board", BOARD_BACK),
        ("expect", "screen", 1), ("toolbar", ms.NEXT), ("expect", "screen", 2)],
    # Two answers of two boxes each, each sent with Enter: the forward step goes to screen 2.
    "two-boxes-sent-with-enter": [
        ("open", 4, 4), ("type", "ConteudoResposta", 1, "went", None), ("type", "ConteudoResposta", 2, "home", "Return"),
        ("type", "ConteudoResposta", 3, "get", None), ("type", "ConteudoResposta", 4, "up", "Return"),
        ("expect", "corrected", "ConteudoResposta", 4), ("key", "F12"), ("expect", "screen", 2)],
    # One box of a two-box answer filled, then Check: the joined answer is judged and stored like
    # any other, and the toolbar comes back.
    "one-box-of-two": [
        ("open", 4, 4), ("type", "ConteudoResposta", 1, "went home", "Return"), ("toolbar", ms.CHECK),
        ("box", "ok"), ("leave", 3), ("expect", "stored", "ConteudoResposta", 1)],
    # A matching block redone after it was checked: the next pair clicked is placed.
    "pair-after-redo": [
        ("open", 1, 5), ("toolbar", ms.NEXT), ("expect", "screen", 2),
        ("pair", 1, 2), ("expect", "placed", 2), ("pair", 2, 1), ("expect", "placed", 1), ("pair", 3, 3),
        ("expect", "placed", 3), ("toolbar", ms.CHECK), ("leave", 1),
        ("redo", "OrdenacaoDestino", 1), ("box", "yes"), ("pair", 1, 2), ("expect", "placed", 2)],
    # A free gap line: stored as typed and never judged, shown again on coming back.
    "free-gap-line": [
        ("open", 4, 5), ("type", "Tracejado", 1, "play football", "Return"), ("leave", 2),
        ("expect", "stored", "Tracejado", 1), ("toolbar", ms.MENU), ("open", 4, 5, "ok"),
        ("expect", "stored", "Tracejado", 1)],
    # The board opened by F12 under a pointer that stays where its Menu button comes: the first
    # click there is taken.
    "first-click-on-board": [
        ("open", 1, 1), ("answer all",), ("pointer", 746, 547), ("until board", "F12"), ("click here",)],
    # A choice whose right option goes into the box under it, chosen wrong and then copied: the
    # answer stored partly right is shown so on coming back.
    "copied-choice-on-return": [
        ("open", 4, 1), ("choose", "wrong"), ("boxes ok",), ("leave", 1), ("choose", "right"), ("boxes ok",),
        ("expect", "corrected", "ConteudoResposta", 1),
        ("toolbar", ms.MENU), ("open", 4, 1, "ok"), ("leave", 2)],
    # Two answers of two boxes tried wrong (a box emptied for the right one after the last try),
    # then checked, and the program killed: screen and file agree at each step and after the login.
    "two-boxes-wrong-then-killed": [
        ("open", 4, 4), ("type", "ConteudoResposta", 2, "cat", "Return"), ("boxes ok",),
        ("type", "ConteudoResposta", 4, "never", "Return"), ("toolbar", ms.CHECK), ("boxes ok",),
        ("leave", 2), ("kill",), ("leave", 2)],
    # Printing a screen of the scroll-box section with no printer on the machine.
    "print-without-printer": [
        ("open", 4, 2), ("type", "ConteudoResposta", 1, "aunt", "Return"), ("boxes ok",),
        ("type", "ConteudoResposta", 2, "brother", "Return"), ("boxes ok",), ("toolbar", ms.NEXT), ("toolbar", ms.NEXT),
        ("toolbar", ms.PRINT), ("boxes ok",), ("key", "Return"), ("boxes ok",), ("leave", 3)],
    # The help left open beside the exercise window while true-or-false items are answered with
    # Enter, each followed at once by a command of the toolbar (the step on, back, the board,
    # Menu) that comes while the answer is being judged.
    "help-open-commands-while-judged": [
        ("open", 3, 6), ("toolbar", ms.HELP), ("back to work",),
        ("type", "TrueFalse", "open", "F", "Return"), ("toolbar at once", ms.NEXT), ("leave", 1),
        ("type", "TrueFalse", "open", "T", "Return"), ("toolbar at once", ms.BACK), ("leave", 1),
        ("type", "TrueFalse", "open", "T", "Return"), ("toolbar at once", ms.NEXT), ("leave", 1),
        ("type", "TrueFalse", "open", "F", "Return"), ("toolbar at once", ms.SCORE), ("boxes ok",), ("leave", 1),
        ("board", BOARD_BACK), ("type", "TrueFalse", "open", "F", "Return"), ("toolbar at once", ms.MENU),
        ("leave", 2)],
    # Menu pressed with the help open, and an item answered right after.
    "help-open-then-menu": [
        ("open", 3, 6), ("toolbar", ms.HELP), ("back to work",), ("type", "TrueFalse", 1, "F", "Return"),
        ("leave", 1), ("toolbar", ms.MENU), ("type at once", "TrueFalse", 2, "F", "Tab"), ("leave", 2)],
    # The board's jump to a screen left open, then Menu from the exercise window.
    "board-jump-then-menu": [
        ("open", 2, 5), ("toolbar", ms.NEXT), ("type", "ConteudoResposta", 1, "grandmother", "Return"),
        ("boxes ok",), ("toolbar", ms.SCORE), ("boxes ok",), ("board", BOARD_JUMP), ("toolbar", ms.MENU), ("leave", 2)],
    # Words dropped into the boxes, one on a wrong box, then two clicked onto the same box: the
    # toolbar does not stay grey.
    "words-onto-one-box": [
        ("open", 2, 5), ("drag", "DragDropOrigem", 3, "ConteudoResposta", 2), ("boxes ok",),
        ("click", "DragDropOrigem", 5), ("click", "ConteudoResposta", 2), ("boxes ok",),
        ("click", "DragDropOrigem", 6), ("click", "ConteudoResposta", 2), ("boxes ok",), ("leave", 3)],
    # A row of another section clicked on the board and at once its next section, whose clock the
    # student reads for a moment before accepting it: the timed test stands on the screen.
    "board-row-then-next-section": [
        ("open", 3, 2), ("until board", "F12"), ("board row", "Section 1", BOARD_NEXT_SECTION), ("leave", 1),
        ("box", "yes"), ("leave", 2), ("expect", "screen", 1)],
    # The same row and at once Redo, whose question the student answers Yes: the section redone
    # stands on its first screen, not the row's section behind it.
    "board-row-then-redo": [
        ("open", 3, 2), ("click", "MultiplaEscolha", 1), ("boxes ok",), ("until board", "F12"),
        ("board row", "Section 1", BOARD_REDO), ("leave", 1), ("box", "yes"), ("leave", 2),
        ("expect", "screen", 1, 2)],
    # A gap line partly right at its first try, then erased: the toolbar stays grey until the
    # second try, as it holds the student for it, and that is no fault.
    "gap-retry-then-erase": [
        ("open", 2, 3, None, "Listen and complete"), ("boxes ok",), ("type", "Tracejado", 2, "parnts", "Return"),
        ("boxes ok",), ("toolbar", ms.ERASE),
        ("leave", 4), ("type", "Tracejado", 2, "parents", "Return"), ("boxes ok",), ("leave", 2)],
    # A free answer typed, then another box of the question typed into, which closes the free one,
    # then the eraser: it empties the open box and leaves the closed one with what it stored.
    "erase-beside-free-answer": [
        ("open", 2, 5), ("toolbar", ms.NEXT), ("expect", "screen", 2),
        ("type", "ConteudoResposta", 2, "seven", None), ("type", "ConteudoResposta", 1, "grandmkther", None),
        ("toolbar", ms.ERASE), ("leave", 2), ("expect", "stored", "ConteudoResposta", 2)],
    # The section's last screen answered, a Tab released in its other box, then the jump to the
    # screen left open, a word bank whose locked boxes park the focus on the player's button: the
    # focus is placed once and the program goes on.
    "tab-then-jump-to-word-bank": [
        ("open", 2, 5), ("toolbar", ms.NEXT), ("type", "ConteudoResposta", 1, "grandmother", "Return"),
        ("boxes ok",), ("type", "ConteudoResposta", 2, "my family", "Tab"),
        ("toolbar", ms.FIRST_OPEN), ("expect", "screen", 1), ("leave", 2)],
    # A branching section left with a wrong answer, reopened to redo only the wrong answers, on the
    # wrong question, and restarted there: the section's first screen open to answer again.
    "restart-in-redo-of-wrong": [
        ("open", 1, 2), ("choose", "right"), ("leave", 3), ("toolbar", ms.NEXT),
        ("type", "TrueFalse", 1, "F", None), ("leave", 3), ("toolbar", ms.MENU), ("open", 1, 2, "option 3"),
        ("toolbar", ms.RESTART), ("box", "yes"), ("leave", 2), ("expect", "screen", 1)],
    # A gap section worked, the program killed and the student resumed there: the gap typed into
    # as soon as the window shows, while the opening still has its instructions to put up.
    "gap-typed-as-resume-opens": [
        ("open", 3, 3, None, "Listen and complete"), ("boxes ok",), ("type", "Tracejado", 1, "get", "Return"),
        ("boxes ok",), ("kill",), ("type at once", "Tracejado", 2, "goes", "Return"), ("boxes ok",), ("leave", 2)],
    # A lone situation opened from the menu and minimised as soon as its window takes input.
    "sound-window-minimised-at-once": [
        ("open sound", 1, "ST", "fxBarraMnz#0"), ("leave", 2)],
    # A gap text worked in (a line tried, F9 and Escape, the line redone), left by
    # Menu; then in the menu a lesson's group that lists a gap section, and at once its word list:
    # the list shows, and the menu that switched itself off for it is not left dead.
    "word-list-after-gap-text": [
        ("open", 3, 3, None, "Listen and complete"), ("boxes ok",), ("type", "Tracejado", 1, "get", None),
        ("type", "Tracejado", 1, "cat", "Return"), ("boxes ok",), ("key", "F9"), ("key", "Escape"),
        ("redo", "Tracejado", 1), ("box", "yes"), ("leave", 1),
        ("toolbar", ms.MENU), ("open", 1, None, None, "Listen and complete"),
        ("open", None, None, None, "Word list"), ("leave", 3)],
    # A free answer closed by typing in the other box, whose answer comes close: once erased, the
    # toolbar stays grey, as the box holds the student for a second try, and comes back with it.
    "typed-retry-then-erase": [
        ("open", 2, 5), ("toolbar", ms.NEXT), ("expect", "screen", 2),
        ("type", "ConteudoResposta", 2, "blue", "Tab"), ("type", "ConteudoResposta", 2, "dog", "Tab"),
        ("type", "ConteudoResposta", 2, "blue", None), ("type", "ConteudoResposta", 1, "gradmother", "Return"),
        ("boxes ok",), ("toolbar", ms.ERASE), ("leave", 4),
        ("type", "ConteudoResposta", 1, "grandmother", "Return"), ("boxes ok",),
        ("expect", "corrected", "ConteudoResposta", 1), ("leave", 2)],
    # Typed answers of a scroll box section, one wrong after its copy and one waiting for its copy,
    # left on the next question and resumed there; the board's jump back to the open screen, a
    # click on the grey back, and a double click to redo the wrong answer, accepted: the canvas does
    # not move under the pointer between the two clicks, so that box and its row are emptied.
    "redo-after-board-jump": [
        ("open", 4, 2), ("type", "ConteudoResposta", 1, "aunt", "Return"), ("boxes ok",),
        ("type", "ConteudoResposta", 2, "cousin", "Return"), ("boxes ok",),
        ("type", "ConteudoResposta", 2, "cousin", "Return"), ("boxes ok",),
        ("type", "ConteudoResposta", 3, "cat", "Return"), ("boxes ok",), ("toolbar", ms.NEXT), ("toolbar", ms.NEXT),
        ("kill",), ("until board", "F12"), ("board row", 1, BOARD_JUMP), ("toolbar at once", ms.BACK),
        ("redo", "ConteudoResposta", 2), ("box", "yes"), ("leave", 2)],
    # Menu pressed after two tries at a box and a word placed, and a box typed into at once; then
    # Menu pressed while a typed answer is judged: the window leaving for the menu is not offered
    # to a press, and no press is lost meanwhile.
    "press-while-leaving-for-menu": [
        ("open", 2, 5), ("type", "ConteudoResposta", 1, "mther", "Tab"), ("type", "ConteudoResposta", 1, "mother", "Tab"),
        ("click", "DragDropOrigem", 2), ("click", "ConteudoResposta", 2), ("toolbar", ms.MENU),
        ("type at once", "ConteudoResposta", 3, "family", None), ("leave", 2),
        ("open", 2, 5), ("toolbar", ms.NEXT), ("type", "ConteudoResposta", 1, "grandmother", "Return"),
        ("toolbar at once", ms.MENU), ("type at once", "ConteudoResposta", 2, "blue", None), ("leave", 3)],
    # The sound switched off and on while a typed answer waits for its second try, beside a free
    # answer kept: the toolbar stays held (restart, first open and print grey) until the try.
    "sound-during-typed-retry": [
        ("open", 2, 5), ("toolbar", ms.NEXT), ("expect", "screen", 2),
        ("type", "ConteudoResposta", 2, "blue", "Tab"), ("type", "ConteudoResposta", 1, "gradmother", "Return"),
        ("boxes ok",), ("toolbar", ms.SOUND), ("leave", 2), ("toolbar", ms.SOUND), ("leave", 2),
        ("toolbar", ms.ERASE), ("leave", 2), ("type", "ConteudoResposta", 1, "grandmother", "Return"), ("boxes ok",),
        ("expect", "corrected", "ConteudoResposta", 1), ("leave", 2)],
    # A gap line ended wrong, the other one typed into and not checked, then a double click to redo
    # the first, refused: the box that sends the student back to the typed line does not come
    # back after each Enter that closes it (nor turn the refusal into a redo), and the next Enter
    # checks the typed line.
    "gap-redo-refused-beside-typed-gap": [
        ("open", 1, 3, None, "Listen and complete"), ("boxes ok",), ("type", "Tracejado", 1, "cat", "Return"),
        ("boxes ok",), ("leave", 1), ("type at once", "Tracejado", 1, "dog", "Return"), ("boxes ok",),
        ("type", "Tracejado", 2, "m", None), ("redo", "Tracejado", 1), ("box", "no"), ("leave", 2),
        ("expect", "corrected", "Tracejado", 1), ("expect", "stored", "Tracejado", 1), ("key", "Return"),
        ("boxes ok",), ("leave", 2)],
    # A gap line partly right, its box left up beside the exercise window, and a click on the
    # grey Score, whose picture the correction switched off: the click meets a disabled control.
    "grey-score-beside-gap-box": [
        ("open", 3, 3, None, "Listen and complete"), ("boxes ok",),
        ("type", "Tracejado", 2, "oes", "Return"), ("leave", 2), ("back to work",), ("spot", ms.SCORE), ("leave", 1)],
    # The board's jump back to a gap line, the line tried wrong so that it waits for its right
    # answer to be typed, and Menu at once: the box that takes the focus as the window comes
    # forward is not deleted under Qt by the Menu click, and the menu comes back and answers.
    "menu-while-gap-shows-answer": [
        ("open", 3, 3, None, "Listen and complete"), ("boxes ok",), ("until board", "F12"), ("board", BOARD_JUMP),
        ("type", "Tracejado", 1, "cat", "Return"), ("boxes ok",), ("toolbar at once", ms.MENU), ("leave", 2)],
    # Back from a section to the menu and at once its sound text, whose way out is clicked again
    # and again as it opens, among its other buttons; then the menu's lessons clicked quickly: the
    # menu stays open to the student.
    "lessons-after-sound-exits": [
        ("open", 1, 1), ("toolbar", ms.MENU), ("open sound", None, "ST"),
        ("clicks", "frmSecoesAudio", ["FrmBarraAudio#5", "FrmBarraAudio#0", "FrmBarraAudio#5", "FrmBarraAudio#5",
                                      "FrmBarraAudio#5", "FrmBarraAudio#4", "FrmBarraAudio#5", "FrmBarraAudio#1",
                                      "FrmBarraAudio#5", "FrmBarraAudio#5", "FrmBarraAudio#5"], 0.3),
        ("lessons", [2, 2, 3, 1, 3, 3, 2]), ("leave", 3)],
    # An ordering block whose first two items were sent with Tab and whose last was typed and not
    # sent, then checked from the toolbar: the last answer is judged and stored as Enter would, and
    # the toolbar comes back.
    "ordering-checked-with-last-typed": [
        ("open", 1, 5), ("type", "OrdenacaoSimples", 1, "3", "Tab"), ("type", "OrdenacaoSimples", 2, "1", "Tab"),
        ("type", "OrdenacaoSimples", 3, "2", None), ("toolbar", ms.CHECK), ("boxes ok",), ("leave", 3),
        ("expect", "stored", "OrdenacaoSimples", 3)],
    # A word bank's screen resumed after a kill, left by Tab, Next and at once Menu: the menu
    # comes back and the program stays up.
    "menu-after-resumed-word-bank": [
        ("open", 2, 5), ("drag", "DragDropOrigem", 3, "ConteudoResposta", 2), ("boxes ok",),
        ("type", "ConteudoResposta", 2, "brother", None), ("key", "F9"), ("kill",),
        ("key", "Tab"), ("toolbar", ms.NEXT), ("toolbar at once", ms.MENU), ("leave", 2)],
    # Two true-or-false answers sent with Enter one after the other, and Menu while the second is
    # judged: the menu comes once the check is over, and the program stays up.
    "menu-while-true-false-checked": [
        ("open", 1, 1), ("type", "TrueFalse", 2, "T", "Return"), ("type at once", "TrueFalse", 1, "T", "Return"),
        ("toolbar at once", ms.MENU), ("leave", 3)],
    # The help left open beside the menu, the lesson's video chosen, and the help's text clicked by
    # a hand already on its way as the video comes up over the menu and holds the program still.
    "help-clicked-as-video-opens": [
        ("open", 3, 6), ("toolbar", ms.HELP), ("back to work",), ("toolbar", ms.MENU),
        ("video beside help", 1), ("leave", 1)],
}


def student_letters(n):
    """Letters naming the n-th case's student: a to z, then aa, ab, ... (the identification box
    keeps letters only, so a sign after z would give later cases one student between them)."""
    letters = ""
    while True:
        letters = chr(ord("a") + n % 26) + letters
        n = n // 26 - 1
        if n < 0:
            return letters


def chosen(names):
    """The cases named, separated by commas; "all" names every one."""
    return list(CASES) if names == "all" else [n for n in names.split(",") if n]


def find_item(player, array, index):
    return next((i for i in (player or {}).get("items", []) if i["array"] == array and i["index"] == index), None)


class FixedCases:
    """Replays the fixed cases with the monkey's watchdog and rules (mixed into the monkey)."""

    def replay_all(self, names):
        """Each case named (see chosen()); a case that fails is reported as the random run's
        failures are, with the case's name, and the next case goes on."""
        student, rng = self.name, self.rng
        self.replaying = True
        for n, name in enumerate(chosen(names)):
            if name not in CASES:
                raise SystemExit(f"monkey: no fixed case {name!r}; there are: {', '.join(CASES)}")
            # Points and answers drawn for the case alone: the random run after the cases goes as
            # its seed says, whatever cases ran.
            self.rng = random.Random(name)
            started = time.monotonic()
            try:
                self.replay(CASES[name], f"fixo{student_letters(n)}")
                self.note(f"fixed case {name!r}: passed in {time.monotonic() - started:.0f} s")
                self.cases_passed += 1
            except Failure as failure:
                failure.text = f"fixed case {name!r}: {failure.text}"
                self.report(failure)
            finally:
                self.stop()
                self.reset_rules()
        self.name, self.rng = student, rng
        self.replaying = False

    def replay(self, steps, student):
        """The program afresh for a student of the case's own; then each step, the watchdog and
        the rules before and after it, as after a random action."""
        self.stop()
        self.reset_rules()
        self.name = student
        self.actions.clear()
        self.start()
        press, before = None, 0
        for step in steps + [("leave", 0)]:
            state = self.settled()
            if state is False:
                raise Failure("crash", "the program ended while the case went on")
            if press is not None:
                self.press_taken(press, before, state)
            self.rules(state)
            self.check_files(every=0)
            state = self.probe.state() or state
            before = state["input"]
            self.under = None
            self.note(f"case step {step}")
            press = self.step(state, step)
            if press:
                press = self.as_made(press, state)
            self.case_actions += 1

    def reset_rules(self):
        self.in_section = None
        self.expect = None
        self.mode = None
        self.grey_since = None
        self.judged_at = None

    # --- waiting for what a step acts on --------------------------------------------------------
    def wait_state(self, holds, what, seconds=STEP_SECONDS):
        """The probe's state once holds(state) is true, within a bound; the watchdog keeps watching
        the toolbar meanwhile."""
        deadline = time.monotonic() + seconds
        while True:
            if not self.alive():
                raise Failure("crash", f"the program ended while the case waited for {what}")
            state = self.probe.state()
            if state is not None:
                self.last = state
                self.watch_toolbar(state)
                found = holds(state)
                if found:
                    return state, found
            if time.monotonic() > deadline:
                raise Failure("case", f"{what} did not come within {seconds:g} s")
            time.sleep(0.15)

    def usable(self, state, cls):
        return next((w for w in state["windows"] if w["class"] == cls and w["usable"] and w["id"]), None)

    def calm_player(self, what):
        """The exercise window open to input and standing still (the help may stand beside it)."""
        return self.wait_state(lambda s: self.calm(s) and not (s.get("board") or {}).get("visible")
                               and self.usable(s, "frmExercicios"), what)

    # --- the steps --------------------------------------------------------------------------------
    def step(self, state, step):
        kind, args = step[0], step[1:]
        if kind == "open":
            return self.open_section(*args)
        if kind in ("type", "click", "redo", "type at once"):
            array, index = args[:2]
            if kind == "type at once":
                # Right after the step before, whatever the window is doing: as long as it shows.
                window = self.usable(state, "frmExercicios")
                if window is None:
                    return None
                kind = "type"
            else:
                state, window = self.calm_player(f"the exercise window, to {kind} {array}({index})")
            item = find_item(state["player"], array, index)
            if index == "open":
                # The screen's first item of the kind still open, if any.
                item = next((i for i in state["player"]["items"] if i["array"] == array and i["enabled"]
                             and not i["corrected"]), None)
                if item is None:
                    self.note(f"no {array} open on screen {state['player']['screen']}")
                    return None
            if item is None:
                raise Failure("case", f"screen {state['player']['screen']} has no {array}({index})")
            x, y = self.item_point(item)
            self.click(x, y, f"{ms.item_name(item)}", double=kind == "redo")
            if kind == "redo":
                self.did["redos"] += 1
                self.expect_mode(state, "redo", item=item)
            if kind == "type":
                text, end = args[2:]
                time.sleep(0.1)
                self.xdo("type", "--delay", 60, text)
                if end:
                    self.xdo("key", end)
                    if end == "Return":
                        self.expect_step(state["player"], "enter")
                self.note(f"typed {text!r}{' and ' + end if end else ''}")
            return {"window": window["id"], "item": item}
        if kind == "open sound":
            return self.open_sound(*args)
        if kind == "clicks":
            return self.clicks(*args)
        if kind == "lessons":
            return self.lessons(*args)
        if kind == "pair":
            return self.pair(*args)
        if kind == "choose":
            return self.choose(*args)
        if kind == "answer all":
            return self.answer_all()
        if kind == "toolbar at once":
            # Right after the step before, while the window may still be busy with it.
            index = args[0]
            window = self.usable(state, "frmExercicios")
            if window is None:
                return None
            x, y = self.toolbar_point(window, index)
            self.click(x, y, f"toolbar {ms.TOOLBAR_NAMES[index]} at once")
            return None
        if kind == "toolbar":
            index = args[0]
            state, window = self.wait_state(
                lambda s: index in ((s.get("player") or {}).get("toolbar") or []) and self.calm(s)
                and self.usable(s, "frmExercicios"), f"the toolbar's {ms.TOOLBAR_NAMES[index]} enabled")
            x, y = self.toolbar_point(window, index)
            self.click(x, y, f"toolbar {ms.TOOLBAR_NAMES[index]}")
            if index in (ms.NEXT, ms.BACK):
                self.expect_step(state["player"], index)
            elif index in (ms.RESTART, ms.ERASE):
                self.expect_mode(state, {ms.RESTART: "restart", ms.ERASE: "erase"}[index])
            return {"window": window["id"], "command": index}
        if kind == "key":
            key = args[0]
            player = state.get("player") or {}
            self.xdo("key", key)
            self.note(f"key {key}")
            step = {"F12": ms.NEXT, "F9": ms.BACK, "Return": "enter"}.get(key)
            if step and player.get("visible") and (step == "enter" or step in player["toolbar"]):
                self.expect_step(player, step)
            return None
        if kind == "box":
            return self.answer_box(args[0])
        if kind == "boxes ok":
            # Whatever boxes the last step brought (the printing's welcome too), each answered by
            # its first button. None comes once the exercise window has stood still, playing
            # nothing and taking no further input, for a while: the wait ends there.
            while True:
                try:
                    state, window = self.wait_state(self.box_or_quiet({}), "a box", seconds=3)
                except Failure:
                    return None
                if window == "quiet":
                    return None
                if window["class"] == "frmBemVindoImp":
                    self.step(state, ("welcome",))
                else:
                    try:
                        self.answer_box("ok", seconds=3)
                    except Failure:
                        # Seen a moment ago, the box has gone by itself (a box without buttons
                        # closes at its sound's end): the next turn looks again.
                        pass
                time.sleep(0.5)
        if kind == "drag":
            state, window = self.calm_player("the exercise window, to drag")
            item, to = find_item(state["player"], *args[:2]), find_item(state["player"], *args[2:])
            if item is None or to is None:
                raise Failure("case", f"screen {state['player']['screen']} has no {args[:2]} or {args[2:]}")
            x, y = self.item_point(item)
            x2, y2 = self.item_point(to)
            self.drag(x, y, x2, y2, f"{ms.item_name(item)} to {ms.item_name(to)}")
            return {"window": window["id"], "item": item}
        if kind == "welcome":
            state, window = self.wait_state(lambda s: self.usable(s, "frmBemVindoImp"), "the printing's welcome")
            t = next((t for t in state["targets"] if t["window"] == window["id"] and t["name"] == "cmdOK"), None)
            if t is None:
                raise Failure("case", "the printing's welcome has no OK")
            x, y = self.point_in(t)
            self.click(x, y, "OK of the printing's welcome")
            return t
        if kind == "board":
            return self.board_button(args[0])
        if kind == "board row":
            state, window = self.wait_state(self.board_open, "the score board")
            t = next((t for t in state["targets"] if t["window"] == window["id"] and t["name"].startswith("NomeSecSSB")
                      and (t["name"] == f"NomeSecSSB{args[0]}" or t.get("text", "").strip() == args[0])), None)
            if t is None:
                raise Failure("case", f"the score board has no row {args[0]}")
            x, y = self.point_in(t)
            row = f"board row {args[0]} {t.get('text', '').strip()!r}"
            if len(args) == 1:
                self.click(x, y, row)
                return t
            spot = next((b for b in self.targets_of(state, [window]) if b["name"] == f"#{args[1] - 1}"), None)
            if spot is None:
                raise Failure("case", f"the score board has no button #{args[1] - 1}")
            # The button pressed before the board takes the row as chosen, half a second after its
            # click: both clicks go from one xdotool, since the launches of separate ones between
            # them outlast that half second on a loaded machine and the button then meets the row
            # being taken, which holds the board's buttons.
            x2, y2 = self.point_in(spot)
            self.xdo("mousemove", x, y)
            self.under = self.window_under_pointer()
            self.xdo("click", 1, "mousemove", x2, y2, "click", 1)
            self.note(f"click {row} at {x},{y}, then board #{args[1] - 1} at once at {x2},{y2}")
            return spot
        if kind == "pointer":
            _, window = self.calm_player("the exercise window, to rest the pointer on")
            self.xdo("mousemove", window["x"] + args[0], window["y"] + args[1])
            self.note(f"the pointer rests at {args[0]},{args[1]} of the window")
            return None
        if kind == "until board":
            deadline = time.monotonic() + STEP_SECONDS
            while not self.board_open(self.probe.state() or {}):
                if time.monotonic() > deadline:
                    raise Failure("case", f"{args[0]} did not bring the score board within {STEP_SECONDS} s")
                self.xdo("key", args[0])
                self.note(f"key {args[0]}, for the board")
                self.wait_state(lambda s: self.calm(s) or self.board_open(s), "the window standing still")
            return None
        if kind == "click here":
            state, window = self.wait_state(self.board_open, "the score board")
            self.under = self.window_under_pointer()
            self.xdo("click", 1)
            self.note("click where the pointer stands")
            return {"window": window["id"], "name": "the board's button under the pointer"}
        if kind == "spot":
            window = self.usable(state, "frmExercicios")
            t = next((t for t in self.targets_of(state, [window] if window else []) if t["name"] == f"#{args[0]}"), None)
            if t is None:
                raise Failure("case", f"the exercise window offers no hot spot #{args[0]}")
            x, y = self.point_in(t)
            self.click(x, y, f"frmExercicios/background #{args[0]}")
            return t
        if kind == "video beside help":
            return self.video_beside_help(*args)
        if kind == "back to work":
            state, window = self.wait_state(lambda s: self.usable(s, "frmExercicios"), "the exercise window")
            self.xdo("windowraise", window["id"])
            self.focus(window)
            self.note("back to the exercise window")
            return None
        if kind == "leave":
            deadline = time.monotonic() + args[0]
            while time.monotonic() < deadline:
                self.watch_toolbar(self.probe.state() or {})
                time.sleep(0.2)
            return None
        if kind == "kill":
            self.did["kills"] += 1
            self.note("the program is killed; the student logs in again")
            self.stop()
            self.reset_rules()
            self.start()
            return None
        if kind == "expect":
            self.expect_now(*args)
            return None
        raise SystemExit(f"monkey: a fixed case's step {step!r} is unknown")

    def box_or_quiet(self, quiet):
        """A test of the probe's state for wait_state: a box up, or "quiet" once the exercise
        window has stood still with no sound and the same count of presses for QUIET_SECONDS
        (a key still on its way would be counted, a correction under way is no standstill)."""
        def holds(state):
            box = self.usable(state, "frmMensagem") or self.usable(state, "frmBemVindoImp")
            if box:
                return box
            if not self.calm(state) or (state.get("player") or {}).get("sound"):
                quiet.clear()
                return None
            if quiet.get("input") != state["input"]:
                quiet.update(input=state["input"], since=time.monotonic())
                return None
            return "quiet" if time.monotonic() - quiet["since"] >= QUIET_SECONDS else None
        return holds

    def board_open(self, state):
        board = (state or {}).get("board") or {}
        window = self.usable(state, "frmSSB") if state else None
        return window if board.get("visible") and not board.get("showing") and window else None

    def open_section(self, lesson, section, box=None, group="Exercises"):
        """From the menu: the lesson, its exercises (or another group), the section; a box asked
        over the menu (a section done before) answered by its first button ("ok") or its second
        ("no")."""
        entries = [("FXColuna02", lambda t: " ".join(t.get("text", "").split()) == group, f"its {group}")]
        if section is not None:
            entries.append(("FXColuna03", lambda t: t.get("tag", "").endswith(f"/{lesson}/{section}"),
                            f"section {section}"))
        self.menu_entries(lesson, entries)
        if section is None:
            return None
        if box:
            self.answer_box(box)
        self.wait_state(lambda s: (s.get("player") or {}).get("visible") and
                        ((s["player"]["lesson"], s["player"]["section"]) == (lesson, section)),
                        f"lesson {lesson} section {section} on the exercise window")
        return None

    def open_sound(self, lesson, tag, name=None):
        """From the menu: the lesson, then its sound section whose entry of the second column leads
        there (a lone situation "ST", a cloze text "CL"), up to the sound window open to input; with
        a name, the window's control or hot spot so named clicked as soon as the window takes input."""
        self.menu_entries(lesson, (("FXColuna02", lambda t: t.get("tag") == tag, f"its sound section {tag}"),))

        def shown(s):
            window = self.usable(s, "frmSecoesAudio")
            if not window or name is None:
                return window
            return next((t for t in s["targets"] if t["window"] == window["id"] and t["name"] == name), None)
        state, t = self.wait_state(shown, "the sound window" + (f" and its {name}" if name else ""))
        if name is None:
            return None
        # Judged here: the menu's clicks of this step count among the presses taken.
        before = state["input"]
        x, y = self.point_in(t)
        self.click(x, y, f"{name} of the sound window at once")
        self.press_taken(self.as_made(t, state), before, self.probe.state() or state)
        return None

    def clicks(self, cls, names, gap):
        """Each control or hot spot named of the window of that class clicked in turn, as a hand
        that does not wait for the window: read from the probe's last state before each click."""
        for name in names:
            state = self.probe.state() or {}
            window = next((w for w in state.get("windows", []) if w["class"] == cls and w["visible"] and w["id"]), None)
            if window is None:
                self.note(f"{cls} has gone: the clicks end")
                return None
            t = next((t for t in self.targets_of(state, [window]) if t["name"] == name), None)
            if t is None:
                raise Failure("case", f"{cls} offers no {name}")
            x, y = self.point_in(t)
            self.click(x, y, f"{name} of {cls} at once")
            time.sleep(gap)
        return None

    def lessons(self, lessons):
        """The menu's lessons clicked in turn where the menu shows them, each once a window of the
        program takes input again, as the random run goes."""
        state, menu = self.wait_state(lambda s: not over_work(s) and self.usable(s, "frmMenu"), "the lesson menu")
        entries = sorted((t for t in state["targets"] if t["window"] == menu["id"] and t["name"] == "FXColuna01"
                          and t.get("tag") == "Li"), key=lambda t: t["y"])
        for n, lesson in enumerate(lessons):
            if len(entries) < lesson:
                raise Failure("case", f"the menu shows no lesson {lesson}")
            if n:
                self.settled()
            x, y = self.point_in(entries[lesson - 1])
            self.click(x, y, f"menu lesson {lesson}")
        return None

    def video_beside_help(self, lesson):
        """The help's text clicked by a hand that aimed at it before the lesson's video was chosen
        and came down once the video (modal) had come up: the monkey's view of a click that races
        a window the program was opening for an earlier action."""
        _, menu = self.wait_state(lambda s: self.usable(s, "HelpWindow") and self.usable(s, "frmMenu"),
                                  "the lesson menu beside the help")
        self.xdo("windowraise", menu["id"])
        self.menu_entries(lesson, ())
        state, t = self.wait_state(lambda s: next((t for t in s["targets"] if t["name"] == "FXColuna02"
                                                   and t.get("tag") == "VL"), None), "the lesson's video")
        # Read as the monkey reads before it acts, the help open to input and no video yet; the
        # click on the video is the one press counted before the help's.
        help_window = self.usable(state, "HelpWindow")
        aimed = help_window and next((t for t in state["targets"] if t["window"] == help_window["id"]
                                      and t["class"] == "HelpBrowser"), None)
        if aimed is None:
            raise Failure("case", "the help's text does not take a click beside the menu")
        x, y = self.point_in(t)
        self.click(x, y, f"menu {t['name']} {t.get('text', '').strip()!r}")
        after, video = self.wait_state(lambda s: s["input"] > state["input"] and self.usable(s, "frmVideos"),
                                       "the video window")
        # A point of the help's text that neither the menu nor the video covers.
        cover = [w for w in after["windows"] if w["visible"] and w["id"] in (menu["id"], video["id"])]
        free = [(x, y) for x in range(aimed["x"] + 2, aimed["x"] + aimed["w"] - 2, 16)
                for y in range(aimed["y"] + 2, aimed["y"] + aimed["h"] - 2, 16)
                if not any(w["x"] <= x < w["x"] + w["w"] and w["y"] <= y < w["y"] + w["h"] for w in cover)]
        if not free:
            raise Failure("case", "the menu and the video cover the help's text")
        x, y = self.rng.choice(free)
        self.click(x, y, "HelpWindow/HelpBrowser at once")
        # Under a window manager the window under the pointer is the help's frame, whose border may
        # stand at the chosen point: the click is judged through the frame, as a random one.
        if self.under != help_window["id"] and not self.o.wm:
            raise Failure("case", "the help did not stand under the pointer as it clicked")
        self.press_taken(self.as_made(aimed, state), state["input"] + 1, self.probe.state() or after)
        return None

    def menu_entries(self, lesson, entries):
        """The menu's lesson, then each entry of a column that holds, once the menu shows it."""
        state, _ = self.wait_state(lambda s: self.usable(s, "frmMenu") and not over_work(s), "the lesson menu")
        first = [("FXColuna01", lambda t: t.get("tag") == "Li", f"lesson {lesson}")] if lesson else []
        for column, holds, what in (*first, *entries):
            def entry(s):
                menu = self.usable(s, "frmMenu")
                if not menu or over_work(s):
                    return None
                found = sorted((t for t in s["targets"] if t["window"] == menu["id"] and t["name"] == column
                                and holds(t)), key=lambda t: t["y"])
                if column == "FXColuna01":
                    return found[lesson - 1] if len(found) >= lesson else None
                return found[0] if found else None
            state, t = self.wait_state(entry, f"the menu's {what}")
            x, y = self.point_in(t)
            self.click(x, y, f"menu {t['name']} {t.get('text', '').strip()!r}")
            self.pause_for_press(state["input"], MENU_PAUSE_SECONDS)

    def pause_for_press(self, before, seconds):
        """A pause after a press of up to the seconds given, over as soon as the program has taken
        it (the menu greys its columns as it takes a click, so an entry read after that is one the
        click brought): the menu's next column is not read before the press has reached it."""
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            state = self.probe.state(seconds=max(0.05, deadline - time.monotonic()))
            if state and state["input"] > before and not state["held"]:
                return
            time.sleep(0.05)

    def answer_box(self, answer, seconds=STEP_SECONDS):
        state, box = self.wait_state(lambda s: self.usable(s, "frmMensagem"), f"a box to answer {answer}",
                                     seconds)
        if answer.startswith("option "):
            # A section's options: the one named, on its round mark, then OK.
            name = "Option" + answer.split()[1]
            t = next((t for t in state["targets"] if t["window"] == box["id"] and t["name"] == name), None)
            if t is None:
                raise Failure("case", f"the box offers no {name}")
            self.click(t["x"] + 8, t["y"] + t["h"] // 2, f"{name} of the box")
            time.sleep(0.2)
            answer = "ok"
        name = "Button2" if answer == "no" else "Button1"
        buttons = sorted((t for t in state["targets"] if t["window"] == box["id"]
                          and t["class"] in ("PictureButton", "QPushButton")), key=lambda t: t["name"])
        # A box of one button may name it otherwise: that one is its OK.
        t = next((t for t in buttons if t["name"] == name), None) or \
            (buttons[0] if answer == "ok" and len(buttons) == 1 else None)
        if t is None and answer == "ok" and not buttons:
            self.xdo("key", "Return")
            self.note("Return to the box, which has no button")
            return None
        if t is None:
            raise Failure("case", f"the box has no {name} to answer {answer} (its buttons: "
                                  f"{', '.join(b['name'] for b in buttons) or 'none'})")
        if self.mode is not None:
            self.mode.setdefault("answer", answer if answer != "ok" else "none")
        x, y = self.point_in(t)
        self.click(x, y, f"{answer} to the box")
        return t

    def board_button(self, command):
        state, window = self.wait_state(self.board_open, "the score board")
        spot = f"#{command - 1}"
        t = next((t for t in self.targets_of(state, [window]) if t["name"] == spot), None)
        if t is None:
            raise Failure("case", f"the score board has no button {spot}")
        x, y = self.point_in(t)
        self.click(x, y, f"board {spot}")
        return t

    def pair(self, source, place):
        """A source of a matching block clicked, then its place."""
        state, window = self.calm_player("the exercise window, to pair")
        s = find_item(state["player"], "OrdenacaoOrigem", source)
        p = find_item(state["player"], "OrdenacaoDestino", place)
        if s is None or p is None:
            raise Failure("case", f"screen {state['player']['screen']} has no source {source} or place {place}")
        # Each at its middle, where its text is.
        self.click(s["x"] + s["w"] // 2, s["y"] + s["h"] // 2, ms.item_name(s))
        time.sleep(0.3)
        self.click(p["x"] + p["w"] // 2, p["y"] + p["h"] // 2, f"then {ms.item_name(p)}")
        return {"window": window["id"], "item": p}

    def choose(self, way):
        """An option of the screen's first choice, right or wrong by the lesson's key."""
        state, window = self.calm_player("the exercise window, to choose")
        options = [i for i in state["player"]["items"] if i["array"] == "MultiplaEscolha" and i["enabled"]
                   and not i["corrected"]]
        good = self.course.right_options(options[0]["key"]) if options else set()
        pick = [o for o in options if (o.get("option") in good) == (way == "right")]
        if not pick:
            raise Failure("case", f"no {way} option open on screen {state['player']['screen']}")
        # On its round mark, at its left.
        x, y = pick[0]["x"] + 8, pick[0]["y"] + pick[0]["h"] // 2
        self.click(x, y, f"{ms.item_name(pick[0])}, the {way} option")
        return {"window": window["id"], "item": pick[0]}

    def answer_all(self):
        """Every open item of the screen answered right, each as the random run answers it."""
        for _ in range(12):
            state, window = self.calm_player("the exercise window, to answer")
            player = state["player"]
            items = [i for i in player["items"] if i["enabled"] and i["w"] > 2 and i["h"] > 2]
            open_items = [i for i in items if not i["corrected"] and i["array"] in
                          ("TrueFalse", "MultiplaEscolha", "ConteudoResposta", "OrdenacaoSimples", "Tracejado")]
            if not open_items:
                return None
            self.answer(open_items[0], player, items, way="right")
            time.sleep(0.5)
        raise Failure("case", "the screen's items were not all answered after 12 tries")

    def expect_now(self, what, *args):
        """What the student must see once the window stands still: the screen (its place in the
        section), an item corrected, an item's answer stored, a pair placed."""
        state, _ = self.wait_state(lambda s: self.calm(s) and not over_work(s), f"the window standing still, to see {what}")
        state, still = self.settle(state)
        player, board = state.get("player") or {}, state.get("board") or {}
        if what == "screen":
            # An optional second figure names the section the screen must belong to.
            if len(args) > 1 and not board.get("visible") and player["section"] != args[1]:
                raise Failure("invariant", f"lesson {player['lesson']} section {player['section']} shows, "
                                           f"not section {args[1]}")
            screens = self.course.section(player["lesson"], player["section"])["screens"]
            want = screens[args[0] - 1] if len(screens) >= args[0] else None
            if board.get("visible") or player["screen"] != want:
                where = "the score board" if board.get("visible") else \
                    f"screen {screens.index(player['screen']) + 1 if player['screen'] in screens else '?'}"
                raise Failure("invariant", f"lesson {player['lesson']} section {player['section']}: {where} shows, "
                                           f"not screen {args[0]} of {len(screens)}")
            return
        item = find_item(player, *args) if what != "placed" else find_item(player, "OrdenacaoDestino", args[0])
        if item is None:
            raise Failure("case", f"screen {player['screen']} has no item {args}")
        if what == "corrected" and not item["corrected"]:
            raise Failure("invariant", f"{ms.item_name(item)} shows {item['shown']!r}, not corrected")
        if what == "placed" and ms.shown_empty(item):
            raise Failure("invariant", f"the pair clicked was not placed: {ms.item_name(item)} shows nothing")
        if what == "stored":
            path, rows = self.rows(player["lesson"], player["section"])
            row = (rows or {}).get(tuple(item["key"]))
            if not ms.has_answer(row):
                raise Failure("invariant", f"{ms.item_name(item)} shows {item['shown']!r}; the file ({path}) has "
                                           f"{ms.describe_row(row)}")
