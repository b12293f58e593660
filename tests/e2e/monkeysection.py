"""The random-input test's work inside the course: the lesson database's keys and screens, the
student's file, the student's moves on the exercise window and the score board, and the rules
that what the student sees keeps to what is stored.

Read by monkey.py; every rule below is checked against the window probe's answers (the
player's and the board's readers) and the student's file, read-only.
"""
import contextlib
import json
import os
import re
import shutil
import sqlite3
import string
import time

# The toolbar's buttons by their index, as the player numbers them.
BACK, ERASE, CHECK, NEXT, SOUND, TEXTS, ANSWERS, HELP, RESTART, FIRST_OPEN, REDO_WRONG, SCORE, MENU, PRINT = \
    1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14
# Buttons that change nothing the rules look at, and whose windows the monkey leaves at once.
TOOLBAR_NAMES = {0: "words", 1: "back", 2: "erase", 3: "check", 4: "next", 5: "sound", 6: "texts", 7: "answers",
                 8: "help", 9: "restart", 10: "first open", 11: "redo wrong", 12: "score", 13: "menu", 14: "print",
                 15: "minimise", 16: "exit", 17: "writing mode", 18: "play", 19: "pause", 20: "stop",
                 21: "inverted question", 22: "inverted exclamation"}
# The buttons the student uses most, and how often beside the others.
TOOLBAR_WEIGHTS = {CHECK: 8, NEXT: 12, BACK: 6, ERASE: 3, RESTART: 1.5, FIRST_OPEN: 1.5, REDO_WRONG: 1.5,
                   SCORE: 2, MENU: 2, PRINT: 0.4, SOUND: 1, TEXTS: 1, ANSWERS: 1, 18: 1, 19: 0.5, 20: 0.5,
                   HELP: 0.3, 15: 0.2, 16: 0.05, 0: 0.5, 17: 0.5, 21: 0.3, 22: 0.3}
# Sections whose answers are kept as given and corrected only when the test is checked.
TESTS = ("PT", "PL")


def legacy_text(a, b):
    """The files' text order: case and trailing blanks aside."""
    a, b = a.rstrip(" ").lower(), b.rstrip(" ").lower()
    return (a > b) - (a < b)


def open_ro(path):
    db = sqlite3.connect(f"file:{path}?mode=ro", uri=True, timeout=5)
    db.create_collation("LEGACYTEXT", legacy_text)
    db.row_factory = sqlite3.Row
    return db


def tables(db):
    return {r[0].lower() for r in db.execute("SELECT name FROM sqlite_master WHERE type = 'table'")}


class Course:
    """What the lesson database says: each section's kind, name and screens in the order the
    forward step walks them, and the keys of its answers."""

    def __init__(self, disc):
        self.path = None
        for folder, _, files in os.walk(disc):
            for name in files:
                if name.lower().endswith(".mdb"):
                    path = os.path.join(folder, name)
                    try:
                        with open_ro(path) as db:
                            if {"secoes", "objetos", "opcoes", "respostaspreenchemobjetos"} <= tables(db):
                                self.path = path
                    except sqlite3.DatabaseError:
                        pass
        self.sections = {}
        self.options = {}
        self.answers = {}
        if not self.path:
            return
        with open_ro(self.path) as db:
            for r in db.execute("SELECT CodLicao, CodSecao, TipoSecao, NomeSecao FROM Secoes"):
                self.sections[(r[0], r[1])] = {"kind": r[2], "name": r[3], "screens": []}
            first = {}
            for table, width in (("QuestoesPreenchemObjetos", 1), ("ExerciciosPreenchemObjetos", 3),
                                 ("RespostasPreenchemObjetos", 4), ("OpcoesPreenchemObjetos", 5)):
                columns = ["CodQuestao", "CodBloco", "CodExercicio", "CodResposta", "CodOpcao"][:width]
                for r in db.execute(f"SELECT CodLicao, CodSecao, CodTela, {', '.join(columns)} FROM {table}"):
                    key = tuple(r[3:]) + (0,) * (5 - width)
                    place = (r[0], r[1], r[2])
                    first[place] = min(first.get(place, key), key)
            for (lesson, section, screen), key in sorted(first.items(), key=lambda kv: (kv[1], kv[0][2])):
                if (lesson, section) in self.sections:
                    self.sections[(lesson, section)]["screens"].append(screen)
            for r in db.execute("SELECT * FROM Opcoes ORDER BY CodOpcao"):
                key = (r["CodLicao"], r["CodSecao"], r["CodQuestao"], r["CodBloco"], r["CodExercicio"], r["CodResposta"])
                self.options.setdefault(key, []).append((r["CodOpcao"], r["ConteudoOpcao"] or "", bool(r["StatusOpcao"])))
            for r in db.execute("SELECT r.*, e.IndicaLivre AS livre, e.IndicaExemplo AS exemplo FROM Respostas r "
                                "JOIN Exercicios e ON e.CodLicao = r.CodLicao AND e.CodSecao = r.CodSecao AND "
                                "e.TipoSecao = r.TipoSecao AND e.CodQuestao = r.CodQuestao AND e.CodBloco = r.CodBloco "
                                "AND e.CodExercicio = r.CodExercicio"):
                key = (r["CodLicao"], r["CodSecao"], r["CodQuestao"], r["CodBloco"], r["CodExercicio"], r["CodResposta"])
                self.answers[key] = {"points": r["MaxPontosResposta"] or 0, "free": bool(r["livre"]),
                                     "example": bool(r["exemplo"])}

    def section(self, lesson, section):
        return self.sections.get((lesson, section), {"kind": "", "name": "", "screens": []})

    def right(self, key):
        """The right forms of an answer (a choice's: its right options' numbers)."""
        return [text for _, text, right in self.options.get(tuple(key), []) if right]

    def right_options(self, key):
        return {number for number, _, right in self.options.get(tuple(key), []) if right}


def partly(text, rng):
    """A near miss of a right answer: a letter changed, or one left out."""
    if len(text) < 2:
        return text + rng.choice(string.ascii_lowercase)
    i = rng.randrange(len(text))
    if rng.random() < 0.5:
        return text[:i] + text[i + 1:]
    letter = rng.choice([c for c in string.ascii_lowercase if c != text[i].lower()])
    return text[:i] + letter + text[i + 1:]


def wrong_word(rng):
    return rng.choice(["house", "blue", "seven", "dog", "xq", "never", "cat", "red"])


class Student:
    """The student's file, read as a teacher would, between the program's writes."""

    def __init__(self, folder, work):
        self.folder = folder
        self.work = work
        self.copied = None

    def path(self, name):
        if not os.path.isdir(self.folder):
            return None
        # The file is named by the student's name, class and book.
        for n in os.listdir(self.folder):
            if n.upper().endswith(".MDB") and n.upper().startswith(name.upper() + "1A"):
                return os.path.join(self.folder, n)
        # The file is named by the program: the one written last is the student's.
        files = [os.path.join(self.folder, n) for n in os.listdir(self.folder) if n.upper().endswith(".MDB")]
        return max(files, key=os.path.getmtime) if files else None

    def answers(self, path, lesson, section):
        """The student's answer rows of a section by key; None when the file cannot be read now."""
        copy = self.copy(path)
        if copy is None:
            return None
        try:
            with contextlib.closing(sqlite3.connect(copy, timeout=5)) as db:
                db.create_collation("LEGACYTEXT", legacy_text)
                db.row_factory = sqlite3.Row
                rows = db.execute("SELECT * FROM Respostas WHERE CodLicao = ? AND CodSecao = ?",
                                  (lesson, section)).fetchall()
        except sqlite3.DatabaseError:
            return None
        return {(r["CodLicao"], r["CodSecao"], r["CodQuestao"], r["CodBloco"], r["CodExercicio"],
                 r["CodResposta"]): dict(r) for r in rows}

    def copy(self, path):
        """A copy of the student's file as its last finished write left it, taken again only once
        the file changed. The program holds its file alone and keeps its journal between writes:
        the journal is copied beside the file, so that a write caught half done is rolled back
        when the copy is opened."""
        copy = os.path.join(self.work, "student-copy.mdb")
        for _ in range(10):
            try:
                before = (path, stamp(path), stamp(path + "-journal"))
                if before == self.copied:
                    return copy
                self.copied = None
                for suffix in ("", "-journal"):
                    if os.path.exists(copy + suffix):
                        os.remove(copy + suffix)
                    if os.path.exists(path + suffix):
                        shutil.copyfile(path + suffix, copy + suffix)
                if (path, stamp(path), stamp(path + "-journal")) != before:
                    time.sleep(0.1)
                    continue
                self.copied = before
                return copy
            except OSError:
                time.sleep(0.1)
        return None


def stamp(path):
    try:
        st = os.stat(path)
        return st.st_mtime_ns, st.st_size
    except FileNotFoundError:
        return None


def describe_row(row):
    if row is None:
        return "no row"
    return (f"row CertoErrado={row.get('CertoErrado')} AcertoParcial={row.get('AcertoParcial')} "
            f"PontosResposta={row.get('PontosResposta')} ConteudoResposta1={row.get('ConteudoResposta1')!r}")


def item_name(item):
    return f"{item['array']}({item['index']}) key {tuple(item['key'])}"


def screen_breaches(course, player, rows):
    """What the screen shows against the student's rows: a corrected item has its row, right or
    wrong as it shows; a typed item shown empty and not corrected has no right answer stored."""
    breaches = []
    kind = player["kind"]
    for item in player["items"]:
        key = tuple(item["key"])
        answer = course.answers.get(key)
        if answer is None or answer["free"] or answer["example"] or item["free"]:
            continue
        row = rows.get(key)
        shown = item["shown"]
        if item["array"] == "MultiplaEscolha":
            # A choice's option: the one chosen and corrected has the answer's row.
            if item["corrected"] and shown is True and kind not in TESTS and row is None:
                breaches.append(f"{item_name(item)} shows option {item.get('option')} chosen and corrected; "
                                f"the file has no row")
            continue
        if item["array"] not in ("TrueFalse", "ConteudoResposta", "OrdenacaoSimples"):
            continue
        # An item shown corrected with nothing in it is one the student never answered, locked
        # for a review of the corrected answers.
        if item["corrected"] and kind not in TESTS and shown != "":
            if row is None:
                breaches.append(f"{item_name(item)} shows {shown!r} corrected; the file has no row")
            elif (item["result"] == 0) != bool(row.get("CertoErrado")) and not row.get("AcertoParcial"):
                look = "right" if item["result"] == 0 else "wrong"
                breaches.append(f"{item_name(item)} shows {shown!r} corrected {look}; the file has {describe_row(row)}")
        elif shown == "" and not item["corrected"] and has_answer(row) and row.get("CertoErrado"):
            # A wrong try stays stored while the item is emptied for the next one.
            breaches.append(f"{item_name(item)} is shown empty; the file has {describe_row(row)}")
    return breaches


def has_answer(row):
    return row is not None and any(row.get(c) not in (None, "") for c in ("ConteudoResposta1", "ConteudoResposta2"))


def same_text(a, b):
    return (a or "").strip().lower() == (b or "").strip().lower()


def shown_empty(item):
    """Whether the item shows no answer: no letter, number or text, no option chosen, no gap filled."""
    shown = item["shown"]
    if isinstance(shown, list):
        return not any(g.strip() for g in shown)
    return shown in ("", False, None)


def example(course, key):
    answer = course.answers.get(tuple(key))
    return bool(answer and answer["example"])


def is_free(course, item):
    answer = course.answers.get(tuple(item["key"]))
    return item["free"] or bool(answer and answer["free"])


def shows_stored(item, row):
    """Whether a typed item or a gap line shows the text its row keeps (a line keeps each gap's
    text in brackets); None where the item's answer is not a text."""
    shown, stored = item["shown"], row.get("ConteudoResposta1")
    if isinstance(shown, list):
        gaps = [g.strip().lower() for g in re.findall(r"\[([^\]]*)\]", stored or "")]
        return [g.strip().lower() for g in shown] == gaps
    if isinstance(shown, str):
        return same_text(shown, stored)
    return None


def free_breaches(course, player, rows, arrived):
    """A free item is kept as typed and never judged: its row has a blank key, no right and no
    points, and on coming back to its screen the item shows what its row keeps."""
    breaches = []
    for item in player["items"]:
        if not is_free(course, item):
            continue
        row = rows.get(tuple(item["key"]))
        if not has_answer(row):
            continue
        if (row.get("Gabarito") or "").strip() or row.get("CertoErrado") or float(row.get("PontosResposta") or 0):
            breaches.append(f"free {item_name(item)} is stored judged: {describe_row(row)} key {row.get('Gabarito')!r}")
        if arrived and shows_stored(item, row) is False:
            breaches.append(f"free {item_name(item)} shows {item['shown']!r} on coming back; the file keeps "
                            f"{row.get('ConteudoResposta1')!r}")
    return breaches


def return_breaches(course, player, rows):
    """On coming to a screen (a step, a resume, a login after a kill): an answer stored right is
    shown corrected right."""
    if player["kind"] in TESTS or player["redoWrong"]:
        return []
    breaches = []
    for item in player["items"]:
        if item["array"] not in ("TrueFalse", "ConteudoResposta", "OrdenacaoSimples") or is_free(course, item):
            continue
        answer = course.answers.get(tuple(item["key"]))
        row = rows.get(tuple(item["key"]))
        # A partly right answer is stored right and shown with its own look.
        if answer and not answer["example"] and has_answer(row) and row.get("CertoErrado") \
                and not (item["corrected"] and (item["result"] == 0 or row.get("AcertoParcial"))):
            breaches.append(f"{item_name(item)} shows {item['shown']!r} "
                            f"{'corrected wrong' if item['corrected'] else 'not corrected'} on coming back; "
                            f"the file has {describe_row(row)}")
    return breaches


def mode_breaches(course, mode, player, rows):
    """How a redo, a restart or an erase ends, once the window stands still again. mode: what the
    student pressed, on which screen, what the items showed then and the section's rows then, and
    how the student answered the question it asked (yes, no, or none asked)."""
    kind, said = mode["kind"], mode.get("answer")
    items = {(i["array"], i["index"]): i for i in player["items"]}
    same_screen = (player["lesson"], player["section"], player["screen"]) == mode["place"]
    breaches = []
    if kind == "redo" and said and same_screen:
        before = mode["item"]
        item = items.get((before["array"], before["index"]))
        row = rows.get(tuple(before["key"]))
        if item is None:
            return []
        if said == "yes":
            if item["corrected"] or not shown_empty(item):
                breaches.append(f"a redo of {item_name(before)} confirmed: it still shows {item['shown']!r}"
                                f"{' corrected' if item['corrected'] else ''}")
            if has_answer(row):
                breaches.append(f"a redo of {item_name(before)} confirmed: the file still has {describe_row(row)}")
        elif said == "no" and not item["corrected"]:
            breaches.append(f"a redo of {item_name(before)} refused: it no longer shows its corrected answer")
    elif kind == "restart" and said == "yes" and (player["lesson"], player["section"]) == mode["place"][:2]:
        kept = [k for k, r in rows.items() if has_answer(r) and not example(course, k)]
        if kept:
            breaches.append(f"a restart confirmed: the section's file still has {len(kept)} answers, e.g. "
                            f"{kept[0]} {describe_row(rows[kept[0]])}")
        shown = [i for i in player["items"] if (i["corrected"] or not shown_empty(i)) and not example(course, i["key"])]
        if shown and not kept:
            breaches.append(f"a restart confirmed: {item_name(shown[0])} still shows {shown[0]['shown']!r}")
    elif kind == "restart" and said == "no" and same_screen:
        now = {k for k, r in rows.items() if has_answer(r)}
        if now != mode["answered"]:
            breaches.append(f"a restart refused: the section's answers went from {len(mode['answered'])} to {len(now)}")
    elif kind == "erase" and same_screen and said in (None, "yes", "none"):
        for before in mode["items"]:
            item = items.get((before["array"], before["index"]))
            if item is not None and not item["corrected"] and not shown_empty(item):
                breaches.append(f"an erase: {item_name(item)} still shows {item['shown']!r}")
    return breaches


def awaiting_retry(player):
    """Whether an item waits for the student's next try, which holds the toolbar until it comes: a
    choice answered wrong (one of its options shown corrected wrong while others are still open),
    or a gap line or a typed box partly right at its first try (the menu, the steps and the board
    stay grey until its second, and once the student erased it, nothing is left to erase or check
    either). The box must stay open to that try, or the student is stuck."""
    options = {}
    for item in player["items"]:
        if item["array"] == "MultiplaEscolha":
            options.setdefault(tuple(item["key"]), []).append(item)
    return any(any(o["corrected"] and o["result"] != 0 for o in group) and any(not o["corrected"] for o in group)
               for group in options.values()) or \
        any(i["array"] == "Tracejado" and not i["corrected"] and i.get("try") == 2 for i in player["items"]) or \
        any(i["array"] == "ConteudoResposta" and not i["corrected"] and i.get("try") == 2 and i["enabled"]
            and not i.get("locked") for i in player["items"])


def erasable(course, player):
    """The items an erase clears: the current question's answered items not corrected yet, but not
    a typed box closed while another answer is typed (a free answer stored as typed, say)."""
    return [i for i in player["items"] if i["key"][2] == player["question"] and not i["corrected"]
            and not i.get("locked") and not shown_empty(i) and i["array"] in ("TrueFalse", "ConteudoResposta", "OrdenacaoSimples",
                                                       "MultiplaEscolha", "Tracejado")]


def board_breaches(board):
    """The board's figures: each row's total is what is right, wrong and still open, and the
    lesson's totals are the sums of its rows."""
    def number(text):
        if text in (None, ""):
            return None
        try:
            return float(str(text).replace("%", "").replace(",", ".").strip())
        except ValueError:
            return None

    breaches = []
    sums = [0.0, 0.0, 0.0, 0.0]
    rows = 0
    for n in range(1, len(board["total"])):
        figures = [number(board[c][n]) for c in ("total", "right", "wrong", "open")]
        if any(f is None for f in figures):
            continue
        rows += 1
        total, right, wrong, still = figures
        if abs(total - (right + wrong + still)) > 0.011:
            breaches.append(f"row {n} ({board['names'][n]}): total {total} is not right {right} + wrong {wrong} "
                            f"+ open {still}")
        for i, f in enumerate(figures):
            sums[i] += f
    lesson = [number(t) for t in board["lessonTotals"]]
    if rows and all(f is not None for f in lesson):
        for what, shown, summed in zip(("total", "right", "wrong", "open"), lesson, sums):
            if abs(shown - summed) > 0.011 * rows + 0.011:
                breaches.append(f"the lesson's {what} {shown} is not the sum of its rows {summed:g}")
    return breaches


def section_row_breaches(course, board, lesson, rows_by_section):
    """The figures of an ordinary section's row against the student's rows: its total is the
    points its answers are worth, what is right the points the student earned."""
    breaches = []
    for (l, s), info in course.sections.items():
        if l != lesson or info["kind"] != "OT" or (l, s) not in rows_by_section:
            continue
        n = next((i for i in range(1, len(board["names"]) - 1)
                  if board["names"][i] and info["name"] and info["name"] in board["names"][i]), None)
        if n is None or board["total"][n] in (None, ""):
            continue
        total = sum(a["points"] for k, a in course.answers.items()
                    if k[:2] == (l, s) and not a["free"] and not a["example"])
        right = 0.0
        for key, row in rows_by_section[(l, s)].items():
            answer = course.answers.get(key)
            if not answer or answer["free"] or answer["example"] or row.get("ConteudoResposta1") is None:
                continue
            points = float(row.get("PontosResposta") or 0)
            if row.get("CertoErrado") or points:
                right += points
        try:
            shown_total = float(board["total"][n].replace(",", "."))
            shown_right = float(board["right"][n].replace(",", "."))
        except (ValueError, AttributeError):
            continue
        if abs(shown_total - total) > 0.011 or abs(shown_right - right) > 0.011:
            breaches.append(f"row {n} ({info['name']}): the board shows total {shown_total:g}, right {shown_right:g}; "
                            f"the section's rows sum to total {total:g}, right {right:g}")
    return breaches


# The windows the student works in; any other window open to input stands over them.
WORK_WINDOWS = ("frmExercicios", "frmSSB", "frmMenu")


def boxes(state):
    """The program's windows open to input beside its work windows: boxes, help, videos."""
    return [w for w in state["windows"] if w["usable"] and w["id"] and w["class"] not in WORK_WINDOWS]


def over_work(state):
    """The boxes and windows that stand over the work: all but the help, which shuts nothing out
    and leaves the work to be judged as if it were not there."""
    return [w for w in boxes(state) if w["class"] != "HelpWindow"]


class Failure(Exception):
    def __init__(self, kind, text):
        super().__init__(f"{kind}: {text}")
        self.kind = kind
        self.text = text


class SectionRules:
    """The monkey's rules of the student's work, checked after each action inside a section once the
    window stands still (the monkey's probe, course, student's file and notes)."""

    def expect_step(self, player, step):
        """Keeps a forward or backward step to judge once it is over: only one pressed while
        the screen stood still (no correction, box or step under way)."""
        if player["correcting"] or player["message"] or player["building"] or player["board"]:
            return
        self.expect = {"step": step, "screen": player["screen"], "lesson": player["lesson"],
                       "section": player["section"], "redo": player["redoWrong"]}

    def expect_mode(self, state, kind, item=None):
        """Keeps a redo, restart or erase pressed on a window that stood still, with what the
        screen and the section's rows were, to judge how it ends."""
        player = state["player"]
        if not self.calm(state):
            return
        place = (player["lesson"], player["section"], player["screen"])
        _, rows = self.rows(*place[:2])
        if rows is None:
            return
        self.mode = {"kind": kind, "place": place, "item": item, "items": erasable(self.course, player),
                     "answered": {k for k, r in rows.items() if has_answer(r)}}

    def calm(self, state):
        """Whether the exercise window stands still: nothing built, corrected or held, no box, not
        leaving for the menu."""
        player = state.get("player") or {}
        return (player.get("visible") and not player["building"] and not player["correcting"]
                and not player["message"] and not player.get("leaving") and not state["held"]
                and not over_work(state))

    def settle(self, state, seconds=6):
        """Waits, within a bound, for the exercise window to stand still on the same screen over
        two answers; returns the last state and whether it did. A box up waits for the student."""
        deadline = time.monotonic() + seconds
        last = None
        while True:
            self.watch_toolbar(state)
            if over_work(state) or not (state.get("player") or {}).get("visible"):
                return state, False
            if self.calm(state):
                mark = (state["player"]["screen"], json.dumps(state["player"]["items"], sort_keys=True),
                        (state.get("board") or {}).get("visible"))
                if mark == last:
                    return state, True
                last = mark
            else:
                last = None
            if time.monotonic() > deadline:
                p = state["player"]
                self.note(f"  not still after {seconds} s: building {p['building']}, correcting {p['correcting']}, "
                          f"box {p['message']}, input held {state['held']}")
                return state, False
            time.sleep(0.15)
            state = self.probe.state() or state
            self.last = state

    def watch_toolbar(self, state):
        """The toolbar is never all grey for more than 2 s while no box or correction is up."""
        player = state.get("player") or {}
        board = state.get("board") or {}
        shown = any(w["class"] == "frmExercicios" and w["usable"] for w in state["windows"])
        if (not shown or not player.get("visible") or player["correcting"] or player["message"] or player["building"]
                or board.get("visible") or boxes(state) or awaiting_retry(player)
                or any(i in player["toolbar"] for i in range(0, 15) if i != HELP)):
            self.grey_since = None
            return
        now = time.monotonic()
        if self.grey_since is None:
            self.grey_since = now
        elif now - self.grey_since > 2.0:
            grey, self.grey_since = now - self.grey_since, None
            raise Failure("invariant", f"the toolbar stayed all grey for {grey:.1f} s on screen {player['screen']} "
                                       f"of lesson {player['lesson']} section {player['section']} with no box or "
                                       f"correction up")

    def own_promises(self, state):
        """The player checks its own promises after each command once it is at rest; any it broke
        since it started is a failure of the run."""
        broken = (state.get("player") or {}).get("broken") or []
        if broken:
            raise Failure("invariant", f"the player broke its own promise {broken[0]}"
                                       + (f" (and {len(broken) - 1} more)" if len(broken) > 1 else ""))

    def rules(self, state):
        """The rules of the student's work after an action inside a section."""
        player = state.get("player") or {}
        board = state.get("board") or {}
        self.own_promises(state)
        self.watch_toolbar(state)
        if not player.get("visible") and not board.get("visible"):
            self.in_section = None
            self.expect = None
            self.mode = None
            self.judged_at = None
            return
        if player.get("visible"):
            place = (player["lesson"], player["section"])
            if place != self.in_section:
                if place in self.entered:
                    self.did["resumes"] += 1
                self.entered.add(place)
                self.in_section = place
            self.sections.add(place)
            self.screens.add(player["screen"])
        state, still = self.settle(state)
        self.own_promises(state)
        player = state.get("player") or {}
        board = state.get("board") or {}
        expect, self.expect = self.expect, None
        mode = self.mode
        if not over_work(state):
            self.mode = None
        if not still:
            return
        if expect:
            self.check_step(expect, state)
        if mode and not self.mode and player.get("visible") and not board.get("visible"):
            self.check_mode(mode, state)
        if board.get("visible") and not board["showing"]:
            self.check_board(state)
        elif player.get("visible") and not board.get("visible"):
            self.check_screen(state)

    def check_step(self, expect, state):
        player, board = state["player"], state.get("board") or {}
        if (player["lesson"], player["section"]) != (expect["lesson"], expect["section"]) or expect["redo"] \
                or player["redoWrong"]:
            return
        section = self.course.section(expect["lesson"], expect["section"])
        screens = section["screens"]
        if section["kind"] == "IP" or expect["screen"] not in screens:
            return
        k, n = screens.index(expect["screen"]), len(screens)
        step = {NEXT: "next", BACK: "back", "enter": "Enter"}[expect["step"]]
        if board.get("visible"):
            self.did["boards"] += 1
            if expect["step"] != BACK and k < n - 1 and section["kind"] not in TESTS:
                raise Failure("invariant", f"{step} on screen {k + 1} of {n} ({expect['screen']}) of lesson "
                                           f"{expect['lesson']} section {expect['section']} opened the score board")
            return
        if player["screen"] == expect["screen"]:
            return
        want = screens[k + 1] if expect["step"] != BACK and k + 1 < n else screens[k - 1] if k > 0 else None
        if player["screen"] != want:
            got = screens.index(player["screen"]) + 1 if player["screen"] in screens else "?"
            raise Failure("invariant", f"{step} on screen {k + 1} of {n} ({expect['screen']}) of lesson "
                                       f"{expect['lesson']} section {expect['section']} went to screen {got} "
                                       f"({player['screen']}), not {want}")

    def rows(self, lesson, section):
        path = self.student.path(self.name)
        return path, (self.student.answers(path, lesson, section) if path else None)

    def check_mode(self, mode, state):
        player = state["player"]
        path, rows = self.rows(player["lesson"], player["section"])
        breaches = mode_breaches(self.course, mode, player, rows) if rows is not None else []
        if breaches:
            raise Failure("invariant", f"lesson {player['lesson']} section {player['section']} screen "
                                       f"{player['screen']} ({path}): " + "; ".join(breaches))

    def check_screen(self, state):
        player = state["player"]
        path, rows = self.rows(player["lesson"], player["section"])
        if rows is None:
            return
        place = (player["lesson"], player["section"], player["screen"], self.sessions)
        arrived, self.judged_at = place != self.judged_at, place

        def breaches_of(player, rows):
            found = screen_breaches(self.course, player, rows) + free_breaches(self.course, player, rows, arrived)
            return found + (return_breaches(self.course, player, rows) if arrived else [])

        breaches = breaches_of(player, rows)
        if breaches:
            # The file is written as the screen changes: the same breach a moment later is one.
            time.sleep(1.0)
            again = self.probe.state()
            if not again or not self.calm(again) or again["player"]["screen"] != player["screen"]:
                return
            path, rows = self.rows(player["lesson"], player["section"])
            breaches = breaches_of(again["player"], rows or {})
            if breaches:
                raise Failure("invariant", f"lesson {player['lesson']} section {player['section']} screen "
                                           f"{player['screen']} ({path}): " + "; ".join(breaches))

    def check_board(self, state):
        board = state["board"]
        breaches = board_breaches(board)
        lesson = (state.get("player") or {}).get("lesson")
        if lesson:
            by_section = {}
            for (l, s) in self.course.sections:
                if l == lesson:
                    _, rows = self.rows(l, s)
                    if rows is not None:
                        by_section[(l, s)] = rows
            breaches += section_row_breaches(self.course, board, lesson, by_section)
        if breaches:
            raise Failure("invariant", "the score board: " + "; ".join(breaches))
