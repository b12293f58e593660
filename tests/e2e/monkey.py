#!/usr/bin/env python3
"""Random but legal input against the real student program, with a watchdog.

Starts the program on the sample course (the current folder is its start folder), identifies a
student and then, until the time is up, does one random thing at a time as a student might:
clicks and double-clicks on the visible controls of the windows that take input, clicks beside
them, drags, the keys F9, F12, Enter, Esc, Tab, Space and letters, words typed, the keyboard
handed to a window, and, under a window manager, the manager's close and Alt+F4.

After every action the watchdog checks that the program runs, that it answers (its event loop
replies to the window probe, PELMARIN_PROBE, within 2 s), that one of its windows is mapped,
enabled and open to input, that clicks on its controls still reach an enabled widget, and that
every student file it changed passes SQLite's integrity check (dbdump --check). A state that
does not come right within the freeze bound is a freeze; an end by a signal or with a status
other than 0 is a crash. The program ending normally (its exit button) is started again.

On a failure it prints the seed, the last 50 actions, what the probe saw and the end of the
program's output, keeps a screenshot, and (unless told to stop) starts the program again.
The last line gives the figures of the run.
"""
import argparse
import collections
import json
import os
import random
import signal
import socket
import string
import subprocess
import sys
import time

ANSWER_SECONDS = 2.0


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


class Probe:
    """The program's window probe: one question, one JSON answer, within the answer time."""

    def __init__(self, path):
        self.path = path

    def state(self, seconds=ANSWER_SECONDS):
        deadline = time.monotonic() + seconds
        try:
            with socket.socket(socket.AF_UNIX, socket.SOCK_STREAM) as s:
                s.settimeout(seconds)
                s.connect(self.path)
                s.sendall(b"state\n")
                data = b""
                while not data.endswith(b"\n"):
                    s.settimeout(max(0.01, deadline - time.monotonic()))
                    chunk = s.recv(65536)
                    if not chunk:
                        break
                    data += chunk
            if not data.endswith(b"\n"):
                return None
            state = json.loads(data)
            # The program's own classes without their namespace, as its windows are named.
            for w in state["windows"] + state["targets"]:
                w["class"] = w["class"].split("::")[-1]
            return state
        except (OSError, ValueError):
            return None


def map_state(window_id):
    done = run(["xwininfo", "-id", str(window_id)], timeout=5)
    if done is None or done.returncode != 0:
        return "gone"
    for line in done.stdout.splitlines():
        if "Map State:" in line:
            return line.split(":", 1)[1].strip()
    return "unknown"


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


# The windows of the program's start, a box before the windows it stands over.
START_WINDOWS = ["frmMensagem", "frmCaixa", "frmAbertura", "frmLoad"]


class Failure(Exception):
    def __init__(self, kind, text):
        super().__init__(f"{kind}: {text}")
        self.kind = kind
        self.text = text


class Monkey:
    def __init__(self, o):
        self.o = o
        self.rng = random.Random(o.seed)
        self.probe = Probe(os.path.join(o.work, "probe.socket"))
        self.actions = collections.deque(maxlen=50)
        self.count = 0
        self.sessions = 0
        self.exits = 0
        self.failures = collections.Counter()
        self.visited = collections.Counter()
        self.checked = {}
        self.unchecked = collections.Counter()
        self.unreached = 0
        self.program = None
        self.log = None
        self.last = None
        self.maps = read_maps(o.disc)

    # --- the program -----------------------------------------------------------------------
    def start(self):
        self.sessions += 1
        self.log = os.path.join(self.o.work, f"program-{self.sessions}.log")
        env = dict(os.environ, PELMARIN_PROBE=self.probe.path, QT_FONT_DPI="96")
        with open(self.log, "w") as out:
            self.program = subprocess.Popen([*filter(None, self.o.wrap.split(",")), os.path.join(self.o.build, "src", "Pelmarin")], stdout=out,
                                            stderr=subprocess.STDOUT, env=env, start_new_session=True)
        self.note(f"session {self.sessions}: the program starts (process {self.program.pid})")
        self.identify()

    def stop(self):
        if self.program and self.program.poll() is None:
            self.program.send_signal(signal.SIGKILL)
            self.program.wait()
        self.program = None

    def alive(self):
        code = self.program.poll()
        if code is None:
            return True
        if code == 0:
            return False
        reason = f"signal {-code}" if code < 0 else f"status {code}"
        raise Failure("crash", f"the program ended with {reason}")

    def identify(self):
        """The opening, then the student in the identification box, up to the lesson menu."""
        name = self.rng.choice(["monkey", "mico", "sagui"])
        typed = False
        deadline = time.monotonic() + self.o.start_seconds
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
                self.note(f"the start is over: {', '.join(sorted(classes))}")
                return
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
            time.sleep(1.0)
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

    def act(self, state):
        usable = [w for w in state["windows"] if w["usable"] and w["id"]]
        by_id = {w["id"]: w for w in usable}
        targets = list(state["targets"])
        for w in usable:
            for area, x, y, width, height in self.maps.get(w["class"], []):
                x, y = max(x, 0), max(y, 0)
                width, height = min(width, w["w"] - x), min(height, w["h"] - y)
                if width >= 3 and height >= 3:
                    targets.append({"window": w["id"], "class": "background", "name": "#" + area,
                                    "x": w["x"] + x, "y": w["y"] + y, "w": width, "h": height})
        # Buttons (hot spots) are few beside the labels and pictures: they are picked more often.
        weights = [4 if "#" in t["name"] else 1 for t in targets]
        choices = [("click", 34), ("double", 3), ("beside", 7), ("drag", 6), ("key", 34), ("word", 6), ("focus", 5)]
        if self.o.wm:
            choices.append(("close", 3))
        kind = self.rng.choices([c for c, _ in choices], weights=[w for _, w in choices])[0]
        if kind in ("click", "double", "drag") and not targets:
            kind = "beside"
        self.count += 1
        clicked = None
        if kind in ("click", "double"):
            t = self.rng.choices(targets, weights=weights)[0]
            x, y = self.point_in(t)
            xdo("mousemove", x, y, "click", "--repeat", 2 if kind == "double" else 1, "--delay", 80, 1)
            clicked = by_id.get(t["window"])
            where = by_id[t["window"]]["class"] if t["window"] in by_id else "?"
            self.note(f"{kind} {where}/{self.describe(t)} at {x},{y}")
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
            xdo("mousemove", x, y, "mousedown", 1)
            for i in range(1, 6):
                xdo("mousemove", x + (x2 - x) * i // 5, y + (y2 - y) * i // 5)
                time.sleep(0.03)
            xdo("mouseup", 1)
            self.note(f"drag {self.describe(t)} at {x},{y} to {self.describe(to)} at {x2},{y2}")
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
                mapped = [w for w in usable if map_state(w["id"]) == "IsViewable"]
                if mapped:
                    for w in mapped:
                        self.visited[w["class"]] += 1
                    self.note_windows(state)
                    return state
                shown = [w for w in state["windows"] if w["visible"] and w["id"]]
                why = ("no window of the program is mapped, enabled and open to input; its windows: " +
                       (", ".join(f"{w['class']} (enabled {w['enabled']}, minimized {w['minimized']}, "
                                  f"{map_state(w['id'])})" for w in shown) or "none shown"))
                # A minimised program is brought back as the desktop's task list would, once.
                for w in shown:
                    if w["usable"] and map_state(w["id"]) == "IsUnMapped" and w["id"] not in restored:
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

    def check_files(self):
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
        shot = os.path.join(self.o.shots, f"monkey-{self.o.seed}-{sum(self.failures.values())}.png")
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
        out.append(f"screenshot: {shot}")
        try:
            with open(self.log, errors="replace") as f:
                tail = f.readlines()[-30:]
            out += ["the program's last output:", *(line.rstrip() for line in tail)]
        except OSError:
            pass
        print("\n".join(out), file=sys.stderr, flush=True)

    def figures(self):
        failures = ", ".join(f"{n} {k}" for k, n in sorted(self.failures.items())) or "no failure"
        return (f"monkey: seed {self.o.seed}, {'with' if self.o.wm else 'without'} a window manager, "
                f"{self.count} actions, {self.sessions} sessions ({self.exits} ended by the student), "
                f"{len(self.visited)} windows visited ({', '.join(sorted(self.visited))}); "
                f"freezes {self.failures['freeze']}, crashes {self.failures['crash']}, "
                f"damaged files {self.failures['damaged file']}; {failures}")

    def go(self):
        end = time.monotonic() + self.o.seconds
        clicked = None
        while time.monotonic() < end:
            try:
                if self.program is None:
                    self.start()
                    self.unreached = 0
                    clicked = None
                state = self.settled()
                if state is False:
                    self.exits += 1
                    self.note("the program ended normally; it starts again")
                    self.program = None
                    continue
                if clicked is not None:
                    self.unreached = 0 if state["input"] > before else self.unreached + 1
                    if self.unreached >= self.o.unreached:
                        raise Failure("freeze", f"the last {self.unreached} clicks on controls of windows open to "
                                                f"input reached no enabled widget")
                self.check_files()
                before = state["input"]
                clicked = self.act(state)
                time.sleep(self.rng.uniform(0.05, 0.4))
            except Failure as failure:
                self.report(failure)
                self.stop()
                if self.o.stop:
                    break
        self.stop()
        self.check_files_quietly()
        print(self.figures(), flush=True)
        return 0 if not self.failures else 1

    def check_files_quietly(self):
        try:
            self.check_files()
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
    p.add_argument("--freeze-seconds", type=float, default=30,
                   help="how long a window may stay without answering before it counts as a freeze")
    p.add_argument("--start-seconds", type=float, default=180, help="the bound on reaching the menu")
    p.add_argument("--unreached", type=int, default=25,
                   help="clicks in a row on controls that reach no enabled widget that count as a freeze")
    p.add_argument("--wrap", default="", help="a command, its words separated by commas, that runs the program (a debugger)")
    p.add_argument("--stop", action="store_true", help="stop at the first failure")
    p.add_argument("--verbose", action="store_true", help="print every action")
    o = p.parse_args()
    sys.exit(Monkey(o).go())


if __name__ == "__main__":
    main()
