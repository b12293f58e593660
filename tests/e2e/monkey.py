#!/usr/bin/env python3
"""Random but legal input against the real student program, with a watchdog and the rules of
the student's work.

Starts the program on the sample course (the current folder is its start folder), identifies a
student and then, until the time is up, does one random thing at a time as a student might, most
of them where the student works: the menu's columns lead into sections; on the exercise window it
answers the items from the lesson database's keys (right, wrong, partly right), presses the
toolbar's buttons and keys, redoes answered items; on the score board it presses every button and
row; boxes are answered and other windows mostly left. Now and then the program is killed and
the student logs in again. Elsewhere it clicks, double-clicks, drags, types and, under a window
manager, closes windows as before.

After every action the watchdog checks that the program runs, that it answers (its event loop
replies to the window probe, PELMARIN_PROBE, within 2 s), that one of its windows is mapped,
enabled and open to input within 2 s, that a click on an enabled control reached an enabled
widget (one that met a disabled control, a grey button, was on none), and that every student file it changed passes SQLite's integrity check (dbdump --check).
Inside a section it checks the rules of monkeysection.py once the window stands still: what the
screen shows against the student's file, the forward and backward steps, the toolbar, the board.

Before the random input it can replay fixed cases (--cases, monkeycases.py): sequences that once
broke the student's work, each from a fresh start and judged by the same watchdog and rules.

On a failure it prints the seed, the last 50 actions, what the probe saw and the end of the
program's output, keeps a screenshot, and (unless told to stop) starts the program again.
The last lines give the run's coverage and figures; a run with less than 60 % of its actions
inside sections fails.
"""
import argparse
import collections
import os
import random
import re
import signal
import string
import subprocess
import sys
import time

# The source tree stays as it is: no compiled copy of the module beside it.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import monkeycases
import monkeysection as ms
from monkeysection import WORK_WINDOWS, Failure, boxes, over_work
from probeclient import ANSWER_SECONDS, Probe
from xqueryclient import XQuery


def run(args, timeout=15, check=False):
    try:
        done = subprocess.run(args, stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=timeout, text=True)
    except subprocess.TimeoutExpired:
        if check:
            raise
        return None
    if check and done.returncode != 0:
        raise RuntimeError(f"{args[0]} failed: {done.stderr.strip()}")
    return done


def xdo(*args):
    run(["xdotool", *map(str, args)])


# How long a program that died may take to end its process: a core written, a wrapper's backtrace.
DYING_SECONDS = 180
# The kernel's flag of a task that is exiting.
PF_EXITING = 0x4


def process_stat(pid):
    """A process's name, state letter, process group and the kernel's flags; None once it is gone."""
    try:
        with open(f"/proc/{pid}/stat") as f:
            stat = f.read()
    except OSError:
        return None
    fields = stat[stat.rindex(")") + 2:].split()
    return {"name": stat[stat.index("(") + 1:stat.rindex(")")], "state": fields[0], "group": int(fields[2]),
            "flags": int(fields[6])}


def group_processes(group):
    """The processes of a process group by pid: name, state letter and the kernel's flags. The
    group is the one the program was started in, its leader the process started: its descendants
    are read (a few files each turn) rather than every process of a busy machine, which cost the
    watchdog a tenth of a case's time. Without the kernel's lists of children, every process."""
    found, pending, seen = {}, [group], set()
    if not os.path.exists(f"/proc/{group}/task/{group}/children"):
        pending = [int(pid) for pid in os.listdir("/proc") if pid.isdigit()]
    while pending:
        pid = pending.pop()
        if pid in seen:
            continue
        seen.add(pid)
        stat = process_stat(pid)
        if stat is None:
            continue
        if stat["group"] == group:
            found[pid] = {k: stat[k] for k in ("name", "state", "flags")}
        try:
            for task in os.listdir(f"/proc/{pid}/task"):
                with open(f"/proc/{pid}/task/{task}/children") as f:
                    pending += [int(child) for child in f.read().split()]
        except OSError:
            pass
    return found


def core_dumping(pid):
    """Whether the kernel is writing the process's core: the thread that dumps may be any of its
    threads, and the others stand still meanwhile."""
    try:
        with open(f"/proc/{pid}/status") as f:
            return any(line.split() == ["CoreDumping:", "1"] for line in f)
    except OSError:
        return False


def client_under(frame, x, y):
    """The client window of a window manager's frame that covers the point (x, y) of the screen,
    or the frame itself when none does (the pointer on its title or border, or no frame at all).
    The frame's children are its client and its decorations; only a client carries a class."""
    done = run(["xwininfo", "-children", "-id", str(frame)], timeout=5)
    if done is None or done.returncode != 0:
        return frame
    for line in done.stdout.splitlines():
        # '0x400030 "title": ("name" "Class")  70x68+1+20  +101+120': a decoration reads '()'.
        parts = line.strip().rsplit(None, 2)
        if len(parts) != 3 or not parts[0].startswith("0x") or parts[0].endswith("()"):
            continue
        size = re.fullmatch(r"(\d+)x(\d+)\+-?\d+\+-?\d+", parts[1])
        at = re.fullmatch(r"\+(-?\d+)\+(-?\d+)", parts[2])
        if size and at:
            left, top = int(at[1]), int(at[2])
            if left <= x < left + int(size[1]) and top <= y < top + int(size[2]):
                return int(parts[0].split()[0], 16)
    return frame


def file_stamp(path):
    stamp = []
    for p in (path, path + "-journal"):
        try:
            st = os.stat(p)
            stamp.append((st.st_mtime_ns, st.st_size))
        except OSError:
            stamp.append(None)
    return tuple(stamp)


# The windows whose buttons are hot spots of their background picture, which fills the window:
# the map files of the course that give those areas, in window coordinates.
WINDOW_MAPS = {"frmCaixa": "CAI_IDE.HSP", "frmMenu": "TLA_MNU.HSP", "frmWiz": "TLA_CAL.HSP",
               "frmSSB": "TLA_SSB.HSP", "frmImpressao": "TLA_IMP.HSP", "frmExercicios": "TLA_ECC.HSP"}


def read_maps(disc):
    found = {}
    for folder, _, files in os.walk(disc):
        for name in files:
            found.setdefault(name.upper(), os.path.join(folder, name))
    maps = {}
    for window, name in WINDOW_MAPS.items():
        areas = []
        if name in found:
            with open(found[name], encoding="utf-8", errors="replace") as f:
                for line in f:
                    words = line.split()
                    if len(words) == 6 and words[0] == "rect":
                        areas.append((words[1], *map(int, words[2:])))
        maps[window] = areas
    return maps


# The toolbar's buttons on the exercise window, in twips: left, top, width, height.
TOOLBAR = {0: (2220, 7005, 825, 840), 1: (3165, 7005, 1050, 840), 2: (4200, 7005, 720, 840), 3: (4905, 7005, 720, 840),
           4: (5610, 7005, 1020, 840), 5: (6750, 7005, 780, 840), 6: (7575, 7005, 780, 840), 7: (8385, 7005, 780, 840),
           8: (10185, 3255, 1440, 600), 9: (10185, 3960, 1440, 600), 10: (10185, 4560, 1440, 600),
           11: (10185, 5130, 1440, 600), 12: (10185, 5850, 1440, 600), 13: (10185, 6450, 1440, 600),
           14: (10185, 7200, 1440, 600), 15: (11220, 0, 360, 300), 16: (11580, 0, 360, 300), 17: (7845, 0, 405, 495),
           18: (6915, 7830, 255, 210), 19: (7320, 7830, 255, 210), 20: (7740, 7830, 255, 210),
           21: (570, 7005, 825, 840), 22: (1395, 7005, 825, 840)}

# The way back from the windows of their own that the menu, the board or the toolbar open: the
# sound and word-list windows' back to the menu, the video's, the printing's close and back to
# the menu, the calibration's cancel, the printing welcome's OK.
WAYS_OUT = {"frmSecoesAudio": ("FrmBarraAudio#5",), "frmPalavras": ("FrmBarraAudio#5",),
            "frmVideos": ("fxImgFundo#5",), "frmImpressao": ("#6", "#4"), "frmWiz": ("#CANCELAR",),
            "frmBemVindoImp": ("cmdOK",)}

# The windows of the program's start, a box before the windows it stands over.
START_WINDOWS = ["frmMensagem", "frmCaixa", "frmAbertura", "frmLoad"]


class Monkey(ms.SectionRules, monkeycases.FixedCases):
    xdo = staticmethod(xdo)

    def __init__(self, o):
        self.o = o
        self.rng = random.Random(o.seed)
        self.probe = Probe(os.path.join(o.work, "probe.socket"))
        self.x = XQuery(o.build)
        self.actions = collections.deque(maxlen=50)
        self.count = 0
        self.sessions = 0
        self.exits = 0
        self.failures = collections.Counter()
        self.checked = {}
        self.files_checked = 0.0
        self.unchecked = collections.Counter()
        self.unreached = 0
        self.program = None
        self.log = None
        self.last = None
        self.maps = read_maps(o.disc)
        self.course = ms.Course(o.disc)
        self.student = ms.Student(o.students, o.work)
        self.name = self.rng.choice(["monkey", "mico", "sagui"])
        self.count_anew()
        self.in_section = None
        self.grey_since = None
        self.expect = None
        # A redo, restart or erase pressed, judged once the window stands still again; and the
        # screen last judged, so that coming to another one is seen.
        self.mode = None
        self.judged_at = None
        # The window under the pointer as the last click was made.
        self.under = None
        # How the fixed cases went.
        self.replaying = False
        self.cases_passed = 0
        self.case_actions = 0

    def count_anew(self):
        """Where the actions went and what the student did inside sections, from nothing: the
        figures of the random run leave out the fixed cases replayed before it."""
        self.inside = 0
        self.outside = collections.Counter()
        self.worked = collections.Counter()
        self.on_board = 0
        self.answered = collections.Counter()
        self.screens = set()
        self.sections = set()
        self.did = collections.Counter()
        self.entered = set()
        self.visited = collections.Counter()
        # The presses the watchdog judged, those it let go because the pointer stood over another
        # window, and those that reached a widget.
        self.presses = collections.Counter()

    # --- the program -----------------------------------------------------------------------
    def start(self):
        self.sessions += 1
        self.log = os.path.join(self.o.work, f"program-{self.sessions}.log")
        env = dict(os.environ, PELMARIN_PROBE=self.probe.path, QT_FONT_DPI="96", PELMARIN_INVARIANTS="log")
        with open(self.log, "w") as out:
            self.program = subprocess.Popen([*filter(None, self.o.wrap.split(",")), os.path.join(self.o.build, "src", "Pelmarin")], stdout=out,
                                            stderr=subprocess.STDOUT, env=env, start_new_session=True)
        self.program_seen = not self.o.wrap
        self.note(f"session {self.sessions}: the program starts (process {self.program.pid})")
        self.identify()

    def stop(self):
        if self.program and self.program.poll() is None:
            # The program's whole group: a wrapper (--wrap) and the program it runs.
            os.killpg(self.program.pid, signal.SIGKILL)
            self.program.wait()
        self.program = None

    def alive(self):
        """True while the program runs; False once it ended normally (status 0, through a wrapper
        too). A program that died is a crash, with its signal or status, also while a wrapper
        (--wrap) outlives it or the kernel still writes its core: the probe's silence then is no
        freeze."""
        code = self.program.poll()
        if code is None and self.dying():
            self.note("the program is ending; waiting for its process (a core written, a wrapper's backtrace)")
            try:
                code = self.program.wait(timeout=DYING_SECONDS)
            except subprocess.TimeoutExpired:
                raise Failure("crash", f"the program died; its wrapper still ran {DYING_SECONDS} s later")
        if code is None:
            return True
        if code == 0:
            return False
        if code < 0:
            reason = f"signal {-code}"
        elif self.o.wrap and code > 128:
            # A shell's way of passing on the signal that ended the program it ran.
            reason = f"signal {code - 128} (its wrapper's status {code})"
        else:
            reason = f"status {code}"
        raise Failure("crash", f"the program ended with {reason}")

    def dying(self):
        """Whether the program itself is gone, a zombie, exiting or writing its core while the
        process started for it has not ended: the program under a wrapper, or still dumping."""
        mine = {pid: p for pid, p in group_processes(self.program.pid).items() if p["name"] == "Pelmarin"}
        if mine:
            self.program_seen = True
        elif not self.program_seen:
            # The wrapper has not started it yet.
            return False
        return all(p["state"] in "ZX" or p["flags"] & PF_EXITING or core_dumping(pid) for pid, p in mine.items())

    def identify(self):
        """The opening, then the student in the identification box, up to the lesson menu."""
        # Mostly the same student, who comes back to his work; now and then another (never in a
        # fixed case, whose student is its own).
        if not self.replaying and self.rng.random() < 0.1:
            self.name = self.rng.choice(["monkey", "mico", "sagui"])
        name = self.name
        typed = False
        deadline = time.monotonic() + self.o.start_seconds
        # The windows that stood as a key went, and when the last one went: a window that comes
        # takes its key at once; one that stood before, only a second after the last key, so a
        # window still closing on a key of its own, or uncovered by a box's, is left its moment.
        known, keyed_at = set(), 0.0
        while time.monotonic() < deadline:
            if not self.alive():
                raise Failure("crash", "the program ended during its start with status 0")
            state = self.probe.state()
            usable = [w for w in (state or {}).get("windows", []) if w["usable"] and w["id"]]
            classes = {w["class"] for w in usable}
            # The start is over once none of its windows is left: the lesson menu, or for a
            # student resumed where he left, the video, audio or exercise window he comes back to.
            shown = {w["class"] for w in (state or {}).get("windows", []) if w["visible"] and w["id"]}
            if ("frmMenu" in shown or typed) and usable and classes.isdisjoint(START_WINDOWS):
                self.note(f"the start is over: {', '.join(sorted(classes))}; the student's file "
                          f"{self.student.path(name)}")
                return
            if not usable or ({w["id"] for w in usable} <= known and time.monotonic() - keyed_at < 1.0):
                time.sleep(0.1)
                continue
            known |= {w["id"] for w in usable}
            keyed_at = time.monotonic()
            for w in usable:
                self.visited[w["class"]] += 1
            box = next((w for w in usable if w["class"] == "frmCaixa"), None)
            if box and not typed:
                self.focus(box)
                xdo("type", "--delay", 40, name)
                xdo("key", "Tab")
                xdo("type", "--delay", 40, "1a")
                xdo("key", "Return")
                self.note(f"identification: {name}, class 1a, Enter")
                typed = True
            elif usable:
                # The opening waits for a key; the question for a new student is answered Yes. A box
                # comes before the windows it stands over.
                w = min(usable, key=lambda w: START_WINDOWS.index(w["class"]) if w["class"] in START_WINDOWS
                        else len(START_WINDOWS))
                self.focus(w)
                key = "Return" if typed else "space"
                xdo("key", key)
                self.note(f"start: key {key} to {w['class']}")
        raise Failure("freeze", f"the lesson menu did not come within {self.o.start_seconds} s of the start")

    # --- actions -----------------------------------------------------------------------------
    def note(self, text):
        self.actions.append(f"{self.count:6d} {time.strftime('%H:%M:%S')} {text}")
        if self.o.verbose:
            print(self.actions[-1], flush=True)

    def focus(self, window):
        if self.o.wm:
            xdo("windowactivate", window["id"])
        else:
            xdo("windowfocus", window["id"])

    @staticmethod
    def describe(t):
        return f"{t['class']}{' ' + t['name'] if t['name'] else ''}"

    def point_in(self, t):
        return (t["x"] + self.rng.randint(1, max(1, t["w"] - 2)), t["y"] + self.rng.randint(1, max(1, t["h"] - 2)))

    def targets_of(self, state, usable):
        """The controls of the windows that take a click, and the hot spots of their backgrounds."""
        ids = {w["id"] for w in usable}
        targets = [t for t in state["targets"] if t["window"] in ids]
        for w in usable:
            for area, x, y, width, height in self.maps.get(w["class"], []):
                x, y = max(x, 0), max(y, 0)
                width, height = min(width, w["w"] - x), min(height, w["h"] - y)
                if width >= 3 and height >= 3:
                    targets.append({"window": w["id"], "class": "background", "name": "#" + area,
                                    "x": w["x"] + x, "y": w["y"] + y, "w": width, "h": height})
        return targets

    def act_generic(self, state, usable):
        """One thing a student might do to the windows given, not knowing what they are."""
        by_id = {w["id"]: w for w in usable}
        targets = self.targets_of(state, usable)
        # Buttons (hot spots) are few beside the labels and pictures: they are picked more often.
        weights = [4 if "#" in t["name"] else 1 for t in targets]
        choices = [("click", 34), ("double", 3), ("beside", 7), ("drag", 6), ("key", 34), ("word", 6), ("focus", 5)]
        if self.o.wm:
            choices.append(("close", 3))
        kind = self.rng.choices([c for c, _ in choices], weights=[w for _, w in choices])[0]
        if kind in ("click", "double", "drag") and not targets:
            kind = "beside"
        clicked = None
        if kind in ("click", "double"):
            t = self.rng.choices(targets, weights=weights)[0]
            x, y = self.point_in(t)
            clicked = by_id.get(t["window"]) and t
            where = by_id[t["window"]]["class"] if t["window"] in by_id else "?"
            self.click(x, y, f"{where}/{self.describe(t)}", double=kind == "double")
        elif kind == "beside":
            w = self.rng.choice(usable)
            x, y = self.point_in(w)
            xdo("mousemove", x, y, "click", 1)
            self.note(f"click {w['class']} at {x},{y}")
        elif kind == "drag":
            t = self.rng.choices(targets, weights=weights)[0]
            x, y = self.point_in(t)
            to = self.rng.choice(targets + usable)
            x2, y2 = self.point_in(to)
            self.drag(x, y, x2, y2, f"{self.describe(t)} at {x},{y} to {self.describe(to)} at {x2},{y2}")
        elif kind == "key":
            key = self.rng.choices(["letter", "Return", "Escape", "Tab", "F9", "F12", "space"],
                                   weights=[12, 6, 4, 4, 3, 4, 3])[0]
            if key == "letter":
                key = self.rng.choice(string.ascii_lowercase)
            xdo("key", key)
            self.note(f"key {key} (focus {self.focused(usable)})")
        elif kind == "word":
            word = "".join(self.rng.choice(string.ascii_lowercase) for _ in range(self.rng.randint(2, 7)))
            xdo("type", "--delay", 30, word)
            self.note(f"type {word} (focus {self.focused(usable)})")
        elif kind == "focus":
            w = self.rng.choice(usable)
            self.focus(w)
            self.note(f"keyboard to {w['class']}")
        elif kind == "close":
            shown = [w for w in state["windows"] if w["visible"] and w["id"]]
            w = self.rng.choice(shown)
            if self.rng.random() < 0.5:
                run(["wmctrl", "-i", "-c", hex(w["id"])], timeout=5)
                self.note(f"window manager closes {w['class']}")
            else:
                self.focus(w)
                xdo("key", "alt+F4")
                self.note(f"Alt+F4 on {w['class']}")
        return clicked

    # --- where the student works ----------------------------------------------------------
    def act(self, state):
        """One action, most of them where the student works: the menu's columns lead into
        sections, the exercise window and the board are used as a student uses them, and the
        boxes and other windows are answered or left. Returns the press made on an enabled
        control (its target), if any."""
        self.count += 1
        usable = [w for w in state["windows"] if w["usable"] and w["id"]]
        if not usable:
            self.note("nothing open to input at this moment: the student waits")
            return None
        classes = {w["class"] for w in usable}
        player, board = state.get("player") or {}, state.get("board") or {}
        if player.get("visible") or board.get("visible"):
            self.inside += 1
            if player.get("visible"):
                self.worked[(player["lesson"], player["section"])] += 1
        else:
            self.outside[next((w["class"] for w in boxes(state)), min(classes))] += 1
        if board.get("visible") and "frmSSB" in classes:
            self.on_board += 1
        others = boxes(state)
        busy = [w["class"] for w in state["windows"] if w["visible"] and w.get("busy")]
        if busy and not others:
            # A window busy with a step of its own (the exercise window leaving for the menu) is
            # nobody's to press, nor what it still covers: the student waits for the next window.
            self.note(f"{', '.join(busy)} busy: the student waits")
            return None
        # Beside the work or the window that opened it: the help, which shuts nothing out and
        # is left by going back to the window beneath.
        beneath = [w for w in usable if w["class"] != "HelpWindow"]
        main = [w for w in beneath if w["class"] in WORK_WINDOWS] or \
            ([w for w in beneath if w in others] if len(beneath) < len(usable) else [])
        r = self.rng.random()
        helps = [w for w in others if w["class"] == "HelpWindow"]
        if helps and main and self.o.wm and r < 0.5:
            # Read or not, the help is closed by its frame's close, as a student does once back
            # at work; without a window manager it has no close and stays beside the work.
            w = helps[0]
            run(["wmctrl", "-i", "-c", hex(w["id"])], timeout=5)
            self.note("the student closes the help")
            return None
        if others and main and r < 0.7:
            # A window beside the work (help, a video) that shuts nothing out: the student goes
            # back to the work, bringing its window to the front.
            w = self.rng.choice(main)
            xdo("windowraise", w["id"])
            self.focus(w)
            self.note(f"back to {w['class']} from {', '.join(o['class'] for o in others if o is not w)}")
            others = [o for o in others if o is w]
            r = self.rng.random()
        if others:
            return self.act_box(state, others, r)
        if "frmSSB" in classes and board.get("visible") and r < 0.9:
            return self.act_board(state, [w for w in usable if w["class"] == "frmSSB"])
        if "frmExercicios" in classes and player.get("visible") and r < 0.9:
            return self.act_player(state, next(w for w in usable if w["class"] == "frmExercicios"), player)
        if "frmMenu" in classes and r < 0.97:
            return self.act_menu(state, [w for w in usable if w["class"] == "frmMenu"])
        return self.act_generic(state, usable)

    def act_box(self, state, others, r):
        """A box or another window over the work: answered by its buttons, or left by the hot
        spots of its picture (among them its way out); now and then anything else. A window of
        its own (sound, video, printing, calibration) is mostly left by its way back, a section's
        options asked over the menu mostly answered by going in."""
        targets = self.targets_of(state, others)
        buttons = {t["name"]: t for t in targets if t["class"] in ("PictureButton", "QPushButton")}
        box = any(w["class"] == "frmMensagem" for w in others)
        if self.mode and box:
            # The question of a redo or a restart: Yes (Enter) or No (its second button), and the
            # rules know which. A box with one button asks nothing.
            no = buttons.get("Button2")
            said = self.mode.setdefault("answer", self.rng.choices(["yes", "no"], weights=[7, 3])[0]
                                        if no else "none")
            if said == "no" and not no and not self.mode.get("looked"):
                # Return is Yes: a question caught before its No button is up would be answered
                # against the student's choice. Look once more before taking it for a box that
                # asks nothing.
                self.mode["looked"] = True
                time.sleep(0.3)
                return None
            self.did[f"{self.mode['kind']}s answered {said}"] += 1
            if said == "no" and no:
                self.mode.pop("looked", None)
                x, y = self.point_in(no)
                self.click(x, y, f"No to the {self.mode['kind']}'s question")
                return no
            self.mode.pop("looked", None)
            xdo("key", "Return")
            self.note(f"Return to the {self.mode['kind']}'s question ({said})")
            return None
        over_menu = "frmMenu" in {w["class"] for w in state["windows"] if w["visible"] and not w["usable"]}
        options = [t for t in targets if t["class"] == "QRadioButton"]
        if box and options and "Button1" in buttons and r < 0.85:
            # A section worked before asks what to do with it: an option, then OK.
            t = self.rng.choice(options)
            x, y = self.point_in(t)
            self.click(x, y, f"option {t['name']} {t.get('text', '').strip()[:40]!r}")
            time.sleep(0.2)
            t = buttons["Button1"]
            x, y = self.point_in(t)
            self.click(x, y, "OK to the section's options")
            return t
        if box and "Button2" in buttons and over_menu and r < 0.8:
            # The menu's question (leaving the program, mostly): its Yes is rare.
            t = buttons["Button2"]
            x, y = self.point_in(t)
            self.click(x, y, "No to the menu's question")
            return t
        ways = [t for t in targets if t["name"] in WAYS_OUT.get(next((w["class"] for w in others
                                                                      if w["id"] == t["window"]), ""), ())]
        if ways and r < 0.6:
            t = self.rng.choice(ways)
            x, y = self.point_in(t)
            self.click(x, y, f"{t['name']}, the way out of {', '.join(w['class'] for w in others)}")
            return t
        if buttons and r < 0.75:
            t = self.rng.choice(list(buttons.values()))
            x, y = self.point_in(t)
            self.click(x, y, f"{t['class']} {t['name']} of {', '.join(w['class'] for w in others)}")
            return t
        spots = [t for t in targets if "#" in t["name"]]
        if spots and r < 0.9:
            t = self.rng.choice(spots)
            x, y = self.point_in(t)
            self.click(x, y, f"{t['class']} {t['name']} of {', '.join(w['class'] for w in others)}")
            return t
        return self.act_generic(state, others)

    def click(self, x, y, what, double=False):
        """A click, noting first which window the pointer is over: a window that opens or moves
        meanwhile may still stand elsewhere, and a click on another window is not the control's."""
        xdo("mousemove", x, y)
        self.under = self.window_under_pointer()
        xdo("click", "--repeat", 2 if double else 1, "--delay", 80, 1)
        self.note(f"{'double ' if double else ''}click {what} at {x},{y}")

    def drag(self, x, y, x2, y2, what):
        """Held from one point to another in a few steps, as a hand moves, and let go."""
        xdo("mousemove", x, y, "mousedown", 1)
        for i in range(1, 6):
            xdo("mousemove", x + (x2 - x) * i // 5, y + (y2 - y) * i // 5)
            time.sleep(0.03)
        xdo("mouseup", 1)
        self.note(f"drag {what}")

    def act_menu(self, state, menu):
        """The menu's columns far more often than its buttons: a lesson, a group, a section. The
        student goes where he has worked least: an exercise section he has not opened, else another
        lesson, so that a long run spreads over the course instead of coming back to the same few
        sections or leaving the program."""
        targets = self.targets_of(state, menu)
        columns = [t for t in targets if t["name"].startswith("FXColuna") and t.get("text", "").strip()]
        if not columns or self.rng.random() >= 0.98:
            return self.act_generic(state, menu)
        by_column = {n: sorted((t for t in columns if t["name"] == n), key=lambda t: t["y"])
                     for n in ("FXColuna01", "FXColuna02", "FXColuna03")}
        sections = [(self.section_weight(t), t) for t in by_column["FXColuna03"]]
        best = max((w for w, _ in sections), default=0)
        r = self.rng.random()
        if sections and (best >= 4 or r < 0.5):
            # An exercise section, the less worked the likelier.
            t = self.rng.choices([t for _, t in sections], weights=[w for w, _ in sections])[0]
        elif by_column["FXColuna02"] and r < 0.75:
            # A group: its exercises lie in its last entry.
            entries = by_column["FXColuna02"]
            t = entries[-1] if self.rng.random() < 0.8 else self.rng.choice(entries)
        elif by_column["FXColuna01"]:
            # Another lesson, the less worked the likelier: its entries come in the lessons' order.
            entries = by_column["FXColuna01"]
            lessons = [t for t in entries if t.get("tag") == "Li"]
            weights = [1 + 8 * self.lesson_left(n + 1) for n in range(len(lessons))]
            t = self.rng.choices(lessons, weights=weights)[0] if lessons else self.rng.choice(entries)
        else:
            t = self.rng.choice(columns)
        x, y = self.point_in(t)
        self.click(x, y, f"menu {t['name']} {t.get('text', '').strip()!r}", double=self.rng.random() < 0.1)
        return t

    def section_weight(self, entry):
        """How strongly a menu entry of the sections' column draws the student: an exercise section
        with screens not seen yet, the more the likelier, and the less worked the likelier; a
        sound or video section least."""
        words = entry.get("tag", "").split("/")
        if len(words) != 3 or words[0] != "EX" or not all(w.isdigit() for w in words[1:]):
            return 0.3
        place = (int(words[1]), int(words[2]))
        return (2 + 4 * len(self.unseen(place))) / (1 + self.worked[place] / 10)

    def unseen(self, place):
        return [n for n in self.course.section(*place)["screens"] if n not in self.screens]

    def lesson_left(self, lesson):
        """The share of a lesson's exercise sections not opened yet."""
        mine = [key for key in self.course.sections if key[0] == lesson]
        return sum(1 for key in mine if not self.worked[key]) / len(mine) if mine else 0

    def act_board(self, state, boards):
        """Every button of the board, its rows, and now and then a key."""
        targets = self.targets_of(state, boards)
        # Its help (the first button) opens a window that stays, and its exit leaves the program:
        # seldom; its printing leads through windows of their own: now and then.
        seldom = {"#0": 0.1, "ImageButton1": 0.1, "#9": 0.1, "ImageButton10": 0.1, "#5": 0.3, "ImageButton6": 0.3}
        buttons = [t for t in targets if ("ImageButton" in t["name"] or t["name"].startswith("#"))
                   and self.rng.random() < seldom.get(t["name"], 1)]
        rows = [t for t in targets if t["name"].startswith("NomeSecSSB")]
        r = self.rng.random()
        if buttons and r < 0.7:
            t = self.rng.choice(buttons)
        elif rows and r < 0.85:
            t = self.rng.choice(rows)
        else:
            return self.act_generic(state, boards)
        x, y = self.point_in(t)
        self.click(x, y, f"board {t['name']}", double=t in rows and self.rng.random() < 0.3)
        self.did["board buttons"] += 1
        return t

    def toolbar_point(self, window, index):
        left, top, width, height = TOOLBAR[index]
        return (window["x"] + (left + self.rng.randint(width // 4, 3 * width // 4)) // 15,
                window["y"] + (top + self.rng.randint(height // 4, 3 * height // 4)) // 15)

    def act_player(self, state, window, player):
        """What a student does on the exercise window: answers each kind of item right, wrong or
        partly right, the toolbar's buttons and keys, a redo by a double click."""
        enabled = set(player["toolbar"])
        items = [i for i in player["items"] if i["enabled"] and i["w"] > 2 and i["h"] > 2]
        open_items = [i for i in items if not i["corrected"]]
        done = [i for i in items if i["corrected"] and i["array"] in ("TrueFalse", "ConteudoResposta", "OrdenacaoSimples",
                                                                       "MultiplaEscolha", "Tracejado")]
        choice = self.rng.choices(["answer", "toolbar", "key", "redo", "other"], weights=[42, 32, 14, 4, 8])[0]
        if choice == "answer" and open_items:
            press = self.answer(self.rng.choice(open_items), player, items)
            return press and dict(press, window=window["id"])
        if choice == "redo" and done:
            item = self.rng.choice(done)
            x, y = self.item_point(item)
            self.click(x, y, f"to redo {ms.item_name(item)}", double=True)
            self.did["redos"] += 1
            self.expect_mode(state, "redo", item=item)
            return {"window": window["id"], "item": item}
        if choice == "toolbar":
            weights = dict(ms.TOOLBAR_WEIGHTS)
            # A section long worked, its screens all seen, is left for the menu and another section,
            # more and more often.
            place = (player["lesson"], player["section"])
            worked = self.worked[place] - (12 if self.unseen(place) else 0)
            weights[ms.MENU] += min(15, max(0, worked - 12) / 2)
            index = self.rng.choices(list(TOOLBAR), weights=[weights.get(i, 0.3) for i in TOOLBAR])[0]
            x, y = self.toolbar_point(window, index)
            on = index in enabled
            self.click(x, y, f"toolbar {ms.TOOLBAR_NAMES[index]}{'' if on else ' (grey)'}")
            if on:
                self.did[ms.TOOLBAR_NAMES[index]] += 1
                if index in (ms.NEXT, ms.BACK):
                    self.expect_step(player, index)
                elif index in (ms.RESTART, ms.ERASE):
                    self.expect_mode(state, {ms.RESTART: "restart", ms.ERASE: "erase"}[index])
            return {"window": window["id"], "command": index} if on else None
        if choice == "key":
            key = self.rng.choices(["Return", "F12", "F9", "F10", "Tab", "F11"], weights=[6, 5, 3, 1, 2, 1])[0]
            xdo("key", key)
            self.note(f"key {key} on the exercise window (focus {self.focused([window])})")
            step = {"F12": ms.NEXT, "F9": ms.BACK, "Return": "enter"}.get(key)
            if key == "F10" and ms.ERASE in enabled:
                self.did["erase"] += 1
                self.expect_mode(state, "erase")
            if step == "enter" or (step in enabled):
                self.expect_step(player, step)
            return None
        return self.act_generic(state, [window])

    def item_point(self, item):
        place = item.get("box") or item
        return self.point_in(place)

    def answer(self, item, player, items, way=None):
        """Answers one item from the lesson's key: right, wrong or partly right (at random unless
        given)."""
        key = item["key"]
        rights = [r for r in self.course.right(key) if r]
        way = way or self.rng.choices(["right", "wrong", "partly"], weights=[5, 3, 2])[0]
        array = item["array"]
        x, y = self.item_point(item)
        text = None
        if array == "TrueFalse":
            right = (rights or ["T"])[0]
            text = right if way == "right" else ("F" if right.upper() == "T" else "T")
            way = "right" if way == "right" else "wrong"
        elif array == "MultiplaEscolha":
            options = [i for i in items if i["array"] == array and i["key"] == key]
            good = self.course.right_options(key)
            pick = [o for o in options if (o.get("option") in good) == (way == "right")] or options
            item = self.rng.choice(pick)
            way = "right" if item.get("option") in good else "wrong"
            x, y = self.point_in(item)
        elif array == "OrdenacaoSimples":
            right = (rights or ["1"])[0]
            text = right if way == "right" else str(self.rng.choice([n for n in range(1, 5) if str(n) != right]))
            way = "right" if way == "right" else "wrong"
        elif array == "ConteudoResposta":
            right = self.rng.choice(rights) if rights else ""
            parts = right.split("___")
            right = self.rng.choice(parts) if len(parts) > 1 else right
            text = right if way == "right" and right else ms.partly(right, self.rng) if way == "partly" and right \
                else ms.wrong_word(self.rng)
        elif array == "Tracejado":
            words = [w.split("]")[0] for r in rights for w in r.split("[")[1:]]
            right = self.rng.choice(words) if words else ""
            text = right if way == "right" and right else ms.partly(right, self.rng) if way == "partly" and right \
                else ms.wrong_word(self.rng)
        elif array in ("DragDropOrigem", "LabelDD", "OrdenacaoOrigem"):
            # A word to drop into a box, or a source to match: onto one of the screen's places.
            places = [i for i in items if i["array"] in ("ConteudoResposta", "OrdenacaoDestino")]
            if not places:
                return None
            to = self.rng.choice(places)
            x2, y2 = self.item_point(to)
            if array == "OrdenacaoOrigem" or self.rng.random() < 0.3:
                self.click(x, y, f"{ms.item_name(item)}")
                time.sleep(0.2)
                self.click(x2, y2, f"then {ms.item_name(to)}")
            else:
                self.drag(x, y, x2, y2, f"{ms.item_name(item)} to {ms.item_name(to)}")
            self.answered[(array, "placed")] += 1
            return {"item": item}
        self.click(x, y, f"{ms.item_name(item)} to answer {way}" + (f" {text!r}" if text is not None else ""))
        if text is not None:
            time.sleep(0.1)
            xdo("type", "--delay", 60, text)
            end = self.rng.choices(["Return", "Tab", None], weights=[5, 2, 3])[0]
            if end:
                xdo("key", end)
                if end == "Return":
                    self.expect_step(player, "enter")
            self.note(f"typed {text!r}{' and ' + end if end else ''}")
        self.answered[(array, way)] += 1
        return {"item": item}

    def window_under_pointer(self):
        """The top-level window under the pointer; under a window manager, the client window its
        frame holds when the pointer is over that client and not over the frame's border."""
        done = run(["xdotool", "getmouselocation", "--shell"], timeout=5)
        if done is None or done.returncode != 0:
            return None
        where = dict(line.split("=", 1) for line in done.stdout.splitlines() if "=" in line)
        try:
            window, x, y = int(where["WINDOW"]), int(where["X"]), int(where["Y"])
        except (KeyError, ValueError):
            return None
        return client_under(window, x, y) if self.o.wm else window

    def focused(self, usable):
        done = run(["xdotool", "getwindowfocus"], timeout=5)
        fid = int(done.stdout.strip() or 0) if done and done.returncode == 0 else 0
        for w in usable:
            if w["id"] == fid:
                return w["class"]
        return "none of its usable windows"

    # --- the watchdog ------------------------------------------------------------------------
    def settled(self):
        """Waits until a window of the program is mapped, enabled and open to input; returns the
        probe's state then. False when the program ended normally."""
        deadline = time.monotonic() + self.o.freeze_seconds
        answered = False
        why = ""
        restored = set()
        while True:
            if not self.alive():
                return False
            state = self.probe.state()
            if state is None:
                why = f"the program did not answer within {ANSWER_SECONDS:g} s"
            else:
                answered = True
                self.last = state
                usable = [w for w in state["windows"] if w["usable"] and w["id"]]
                mapped = [w for w in usable if self.x.map_state(w["id"]) == "IsViewable"]
                if mapped:
                    for w in mapped:
                        self.visited[w["class"]] += 1
                    self.note_windows(state)
                    return state
                shown = [w for w in state["windows"] if w["visible"] and w["id"]]
                why = ("no window of the program is mapped, enabled and open to input; its windows: " +
                       (", ".join(f"{w['class']} (enabled {w['enabled']}, minimized {w['minimized']}, "
                                  f"{self.x.map_state(w['id'])})" for w in shown) or "none shown"))
                # A minimised program is brought back as the desktop's task list would, once.
                for w in shown:
                    if w["usable"] and self.x.map_state(w["id"]) == "IsUnMapped" and w["id"] not in restored:
                        restored.add(w["id"])
                        self.note(f"the desktop brings back {w['class']}")
                        run(["wmctrl", "-i", "-a", hex(w["id"])] if self.o.wm else
                            ["xdotool", "windowmap", str(w["id"])], timeout=5)
            if time.monotonic() > deadline:
                raise Failure("freeze", why + ("" if answered else " (never)"))
            time.sleep(0.2)

    def note_windows(self, state):
        """Notes the program's shown windows whenever they change, so that the actions tell where
        they went."""
        shown = ", ".join(f"{w['class']}{'' if w['usable'] else ' (shut)'}"
                          for w in state["windows"] if w["visible"] and w["id"])
        if shown != getattr(self, "shown", None):
            self.shown = shown
            self.note(f"windows: {shown}")

    def check_files(self, every=5.0):
        """Every student file changed since its last check passes SQLite's integrity check; at most
        once in a few seconds, each check being a program's run."""
        if time.monotonic() - self.files_checked < every:
            return
        self.files_checked = time.monotonic()
        folder = self.o.students
        names = sorted(n for n in os.listdir(folder) if n.upper().endswith(".MDB")) if os.path.isdir(folder) else []
        for name in names:
            path = os.path.join(folder, name)
            stamp = file_stamp(path)
            if stamp[0] is None or self.checked.get(path) == stamp:
                continue
            done = run([os.path.join(self.o.build, "tools", "dbdump", "dbdump"), "--check", path], timeout=60)
            if done is None:
                continue
            if done.returncode == 0:
                self.checked[path] = stamp
                self.unchecked[path] = 0
            elif done.returncode == 3:
                raise Failure("damaged file", f"{name} fails the integrity check: {done.stdout.strip()[:2000]}")
            elif "3356" not in done.stderr:
                # Caught between two writes it may not open; a file that never opens is damaged.
                self.unchecked[path] += 1
                if self.unchecked[path] >= 5:
                    raise Failure("damaged file", f"{name} cannot be checked: {done.stderr.strip()}")

    def report(self, failure):
        self.failures[failure.kind] += 1
        # Named by the window manager too: the runs of one seed with and without one may run at once.
        mode = "wm" if self.o.wm else "nowm"
        shot = os.path.join(self.o.shots, f"monkey-{self.o.seed}-{mode}-{sum(self.failures.values())}.png")
        run(["ffmpeg", "-loglevel", "error", "-y", "-f", "x11grab", "-video_size", "1024x768", "-i",
             os.environ["DISPLAY"], "-frames:v", "1", shot], timeout=30)
        out = [f"MONKEY FAILURE ({failure.kind}): {failure.text}",
               f"seed {self.o.seed}, session {self.sessions}, action {self.count}, "
               f"{'with' if self.o.wm else 'without'} a window manager",
               "the last actions:", *self.actions]
        if self.last:
            out.append("the probe's last answer: " + "; ".join(
                f"{w['class']} visible {w['visible']} enabled {w['enabled']} usable {w['usable']}"
                for w in self.last["windows"] if w["visible"]))
            player = self.last.get("player") or {}
            if player.get("visible"):
                out.append(f"the exercise window: lesson {player['lesson']} section {player['section']} screen "
                           f"{player['screen']}, toolbar {player['toolbar']}, correcting {player['correcting']}, "
                           f"sound {player['sound']}; items: " + "; ".join(
                               f"{ms.item_name(i)} shows {i['shown']!r}{' corrected' if i['corrected'] else ''}"
                               f" result {i['result']}" for i in player["items"]))
        out.append(f"screenshot: {shot}")
        try:
            with open(self.log, errors="replace") as f:
                tail = f.readlines()[-60:]
            out += ["the program's last output:", *(line.rstrip() for line in tail)]
        except OSError:
            pass
        print("\n".join(out), file=sys.stderr, flush=True)

    @staticmethod
    def judged(presses):
        return (f"presses judged {presses['judged']} ({presses['reached']} reached a widget), "
                f"{presses['elsewhere']} not (another window under the pointer)")

    def figures(self):
        failures = ", ".join(f"{n} {k}" for k, n in sorted(self.failures.items())) or "no failure"
        return (f"monkey: seed {self.o.seed}, {'with' if self.o.wm else 'without'} a window manager, "
                f"{self.count} actions, {self.sessions} sessions ({self.exits} ended by the student), "
                f"{len(self.visited)} windows visited ({', '.join(sorted(self.visited))}); "
                f"freezes {self.failures['freeze']}, crashes {self.failures['crash']}, "
                f"lost clicks {self.failures['lost click']}, broken rules {self.failures['invariant']}, "
                f"damaged files {self.failures['damaged file']}; {self.judged(self.presses)}; {failures}")

    def as_made(self, press, state):
        """A press with what stood as it was made: the window under the pointer, input held back,
        the clicks on disabled controls so far, the exercise window still being built or opened."""
        return dict(press, under=self.under, held=state["held"], refused=state["refused"],
                    building=bool((state.get("player") or {}).get("building")),
                    usable=[w["id"] for w in state["windows"] if w["usable"]])

    @staticmethod
    def shown_enabled(press, state):
        """Whether the press was on a toolbar button that the exercise window shows enabled: its
        click must be taken, whatever picture stands there."""
        player = state.get("player") or {}
        index = press.get("command")
        window = next((w for w in state["windows"] if w["id"] == press.get("window")), {})
        name = press.get("name") or ""
        if index is None and press.get("class") == "background" and window.get("class") == "frmExercicios" \
                and name[1:].isdigit():
            index = int(name[1:])
        return index is not None and index in (player.get("toolbar") or [])

    @staticmethod
    def closed_since(press, state):
        """Whether the window the press aimed at, open to input as the monkey read it, has since
        been closed or hidden."""
        if not press.get("window") or "usable" not in press or press["window"] not in press["usable"]:
            return False
        window = next((w for w in state["windows"] if w["id"] == press["window"]), None)
        return window is None or not window["visible"]

    @staticmethod
    def shut_since(press, state):
        """The windows that have come up open to input since the press was aimed, when the window
        it aimed at is no longer open to input: one the program was opening for an earlier action
        (a video chosen in the menu, which is modal) took the input before the click arrived."""
        window = next((w for w in state["windows"] if w["id"] == press.get("window")), None)
        if window is None or window["usable"] or "usable" not in press:
            return []
        return [w["class"] for w in state["windows"] if w["usable"] and w["id"] not in press["usable"]]

    def press_taken(self, press, before, state):
        """A press on an enabled control reaches an enabled widget: counted at once, after a
        moment's grace for a loaded machine."""
        if press.get("under") is not None and press.get("window") and press["under"] != press["window"]:
            # Another window stood under the pointer as it clicked (one the monkey brought up, or
            # the control's window, just opened, not yet where the probe placed it), or the
            # window manager's frame of the control's window (its title or border): the click was
            # not the control's.
            self.presses["elsewhere"] += 1
            return
        self.presses["judged"] += 1
        deadline = time.monotonic() + 1.0
        while state["input"] <= before:
            if press.get("held") or state["held"]:
                # The program holds input back a moment (a pause while a window opens): the press
                # goes to whatever stands there once the pause is over, maybe a control that was
                # grey meanwhile.
                self.note("  the press was held back by the program")
                return
            if press.get("building") and over_work(state):
                # Made while the exercise window was still being built or opened: the box that
                # ends the step or the opening (a gap section's instructions, a test's clock
                # question) may have come up before the click and shut the window.
                self.note("  the press met the box that ended the opening or the step")
                return
            if state["refused"] > press["refused"] and not self.shown_enabled(press, state):
                # The click met a disabled control of the window (a grey toolbar button whose
                # picture the correction switched off, over the background's hot spot): no
                # enabled control was there to take it.
                at = state.get("refusedAt") or {}
                self.note(f"  the press met the disabled {at.get('window')}/{at.get('class')} {at.get('name')}")
                return
            if self.closed_since(press, state):
                # The window stood open as the monkey read it, and an earlier command took it down
                # (the board's jump) before the click came: nothing of it was left to take it.
                self.note("  the press came after its window had closed")
                return
            if newcomers := self.shut_since(press, state):
                # The window stood open to input as the monkey read it, but the new window shut it
                # before the click came: Qt drops a click on a window a modal one shuts out.
                self.note(f"  the press met its window shut by {', '.join(newcomers)}, come up meanwhile")
                return
            if time.monotonic() > deadline:
                what = press.get("name") or press.get("command") or (press.get("item") or {}).get("array") or "?"
                raise Failure("lost click", f"a click on {what}, an enabled control of a window open to input, "
                                            f"reached no enabled widget")
            time.sleep(0.2)
            state = self.probe.state() or state
        self.presses["reached"] += 1
        pressed = state.get("pressed") or {}
        if pressed:
            self.note(f"  the press reached {pressed.get('window')}/{pressed.get('class')} {pressed.get('name')}"
                      f"{' in ' + pressed['parents'] if pressed.get('parents') else ''}")

    def go(self):
        if self.o.cases:
            self.replay_all(self.o.cases)
            in_cases = self.presses
            self.count_anew()
        end = time.monotonic() + self.o.seconds
        press = None
        while time.monotonic() < end:
            try:
                if self.program is None:
                    self.start()
                    press = None
                state = self.settled()
                if state is False:
                    self.exits += 1
                    self.note("the program ended normally; it starts again")
                    self.program = None
                    continue
                if press is not None:
                    self.press_taken(press, before, state)
                self.rules(state)
                self.check_files()
                state = self.probe.state() or state
                if (state.get("player") or {}).get("visible") and self.rng.random() < self.o.kill_share:
                    self.did["kills"] += 1
                    self.note("the program is killed; the student logs in again")
                    self.stop()
                    self.in_section = None
                    continue
                before = state["input"]
                self.under = None
                press = self.act(state)
                if press:
                    press = self.as_made(press, state)
                time.sleep(self.rng.uniform(0.05, 0.3))
            except Failure as failure:
                self.report(failure)
                self.stop()
                press = None
                self.expect = None
                self.mode = None
                self.grey_since = None
                if self.o.stop:
                    break
        self.stop()
        self.check_files_quietly()
        if self.o.cases:
            print(f"monkey fixed cases: {self.cases_passed} of {len(monkeycases.chosen(self.o.cases))} passed "
                  f"({self.case_actions} steps; {self.judged(in_cases)})", flush=True)
        print(self.coverage(), flush=True)
        share = self.inside / max(1, self.count)
        if self.count >= 20 and share < 0.6:
            self.failures["coverage"] += 1
            print(f"MONKEY FAILURE (coverage): only {share:.0%} of the actions were inside sections (60 % asked)",
                  file=sys.stderr, flush=True)
        print(self.figures(), flush=True)
        return 0 if not self.failures else 1

    def coverage(self):
        kinds = collections.defaultdict(list)
        for (array, way), n in sorted(self.answered.items()):
            kinds[array].append(f"{way} {n}")
        done = ", ".join(f"{k} {n}" for k, n in sorted(self.did.items()))
        return (f"monkey coverage: {self.inside / max(1, self.count):.0%} of {self.count} actions inside sections "
                f"({self.on_board} on the board); items answered: "
                f"{'; '.join(f'{a} ' + ', '.join(w) for a, w in kinds.items()) or 'none'}; "
                f"{len(self.screens)} screens of {len(self.sections)} sections "
                f"({', '.join(f'{l}.{s}' for l, s in sorted(self.sections))}); {done}; actions outside by window: "
                f"{', '.join(f'{c} {n}' for c, n in self.outside.most_common()) or 'none'}")

    def check_files_quietly(self):
        try:
            self.check_files(every=0)
        except Failure as failure:
            self.report(failure)


def main():
    p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    p.add_argument("--build", required=True, help="the build folder")
    p.add_argument("--students", required=True, help="the folder of the student files")
    p.add_argument("--work", required=True, help="a folder for the probe's socket and the program's output")
    p.add_argument("--shots", required=True, help="where the failure's screenshot goes")
    p.add_argument("--disc", default=".", help="the course disc's folder (its hot-spot maps)")
    p.add_argument("--seconds", type=float, default=120)
    p.add_argument("--seed", type=int, default=1)
    p.add_argument("--wm", action="store_true", help="a window manager runs on the display")
    p.add_argument("--freeze-seconds", type=float, default=2,
                   help="how long a window may stay without answering before it counts as a freeze")
    p.add_argument("--start-seconds", type=float, default=180, help="the bound on reaching the menu")
    p.add_argument("--kill-share", type=float, default=0.01,
                   help="the share of the actions inside sections that kill the program (the student logs in again)")
    p.add_argument("--cases", default="", help="the fixed cases to replay before the random run, separated by "
                   "commas, or all")
    p.add_argument("--wrap", default="", help="a command, its words separated by commas, that runs the program (a debugger)")
    p.add_argument("--stop", action="store_true", help="stop at the first failure")
    p.add_argument("--verbose", action="store_true", help="print every action")
    o = p.parse_args()
    sys.exit(Monkey(o).go())


if __name__ == "__main__":
    main()
