"""The random-input test's work inside the course: the lesson database's keys and screens, the
student's file, the student's moves on the exercise window and the score board, and the rules
that what the student sees keeps to what is stored.

Read by monkey.py; every rule below is checked against the window probe's answers (the
player's and the board's readers) and the student's file, read-only.
"""
import os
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
                   SCORE: 2, MENU: 2, PRINT: 0.7, SOUND: 1, TEXTS: 1, ANSWERS: 1, 18: 1, 19: 0.5, 20: 0.5,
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
        """The student's answer rows of a section by key; None when the file cannot be read now.
        The program holds its file alone: a copy is read, taken while no write is under way."""
        copy = os.path.join(self.work, "student-copy.mdb")
        for _ in range(10):
            try:
                before = (os.stat(path).st_mtime_ns, os.stat(path).st_size)
                if os.path.exists(path + "-journal"):
                    time.sleep(0.1)
                    continue
                shutil.copyfile(path, copy)
                if (os.stat(path).st_mtime_ns, os.stat(path).st_size) != before or os.path.exists(path + "-journal"):
                    time.sleep(0.1)
                    continue
                with open_ro(copy) as db:
                    rows = db.execute("SELECT * FROM Respostas WHERE CodLicao = ? AND CodSecao = ?",
                                      (lesson, section)).fetchall()
                    return {(r["CodLicao"], r["CodSecao"], r["CodQuestao"], r["CodBloco"], r["CodExercicio"],
                             r["CodResposta"]): dict(r) for r in rows}
            except (OSError, sqlite3.DatabaseError):
                time.sleep(0.1)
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
    wrong as it shows; a typed item shown empty and not corrected has no answer stored."""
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
        if item["corrected"] and kind not in TESTS:
            if row is None:
                breaches.append(f"{item_name(item)} shows {shown!r} corrected; the file has no row")
            elif (item["result"] == 0) != bool(row.get("CertoErrado")) and not row.get("AcertoParcial"):
                look = "right" if item["result"] == 0 else "wrong"
                breaches.append(f"{item_name(item)} shows {shown!r} corrected {look}; the file has {describe_row(row)}")
        elif shown == "" and not item["corrected"] and row is not None and row.get("ConteudoResposta1") not in (None, ""):
            breaches.append(f"{item_name(item)} is shown empty; the file has {describe_row(row)}")
    return breaches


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
