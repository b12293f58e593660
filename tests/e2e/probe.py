#!/usr/bin/env python3
"""Waits, through the program's window probe (PELMARIN_PROBE), for a state the tests need
before they act, instead of sleeping a fixed time that a loaded machine may outlast:

  probe.py SOCKET at X Y SECONDS [NAME]
                                   a control that takes a click covers the point (X, Y) of the
                                   screen, in a window open to input (visible, enabled, not
                                   shut out by a box); with NAME, a control whose name begins
                                   so (a picture that shows under the pointer, say) or of
                                   that class
  probe.py SOCKET window CLASS SECONDS
                                   a window of that class is shown and open to input; prints
                                   its id
  probe.py SOCKET input            once the program holds no input back (a correction's wait
                                   swallows keys), prints how many presses (keys, clicks) have
                                   reached an enabled control of the program so far
  probe.py SOCKET taken N SECONDS  more than N presses have reached one, and the program has
                                   come back to its event loop since and holds no input back:
                                   a key typed before has been handled
  probe.py SOCKET text REGEX SECONDS
                                   a control whose caption matches the pattern (its line breaks
                                   read as blanks) stands in a window open to input; prints
                                   the point at its middle, "X Y"
  probe.py SOCKET holds EXPRESSION [SECONDS]
                                   the Python expression holds for the probe's answer (s), 60
                                   seconds at most
  probe.py SOCKET print EXPRESSION the value of the Python expression for the probe's answer (s)
  probe.py SOCKET state            prints the probe's answer as it stands (windows, targets)
  probe.py SOCKET serve OUT ERR    answers the questions above from standard input for as long as
                                   it lasts, so that a test starts one Python rather than one
                                   a question: each is a line with the count of its words, then
                                   each word ended by a NUL; its printed lines go to the files
                                   OUT and ERR, its status to standard output, a line each

The probe answers from the program's event loop, so an answer also says the program is not busy
inside a command. Exits 0 once the state holds, 1 when it did not within the seconds given,
printing what the probe saw last.
"""
import contextlib
import json
import os
import re
import sys
import time
import traceback

# The source tree stays as it is: no compiled copy of the module beside it.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from probeclient import Probe  # noqa: E402


def covers(target, x, y):
    return target["x"] <= x < target["x"] + target["w"] and target["y"] <= y < target["y"] + target["h"]


def wait_for(probe, seconds, holds):
    """Asks the probe until its answer satisfies holds, for up to the seconds; returns whether it
    did and the last answer (None when none came)."""
    deadline = time.monotonic() + seconds
    state = None
    while True:
        state = probe.state() or state
        if state and holds(state):
            return True, state
        if time.monotonic() >= deadline:
            return False, state
        time.sleep(0.1)


def ask(probe, what, args):
    """Answers one question; returns the exit status."""
    if what == "holds" and len(args) in (1, 2):
        holds = eval("lambda s: " + args[0])
        deadline = time.monotonic() + float(args[1] if len(args) > 1 else 60)
        while True:
            state = probe.state()
            if state and holds(state):
                return 0
            if time.monotonic() > deadline:
                seen = "no answer" if not state else ", ".join(
                    f"{w['class']}{'' if w['usable'] else ' (not usable)'}" for w in state["windows"] if w["visible"])
                print(f"probe: not yet {args[0]} (windows: {seen})", file=sys.stderr)
                return 1
            time.sleep(0.1)
    if what == "print" and len(args) == 1:
        state = probe.state()
        if not state:
            print("probe: no answer", file=sys.stderr)
            return 1
        print(eval("lambda s: " + args[0])(state))
        return 0
    if what == "state" and not args:
        state = probe.state()
        print(json.dumps(state, indent=1) if state else "no answer")
        return 0 if state else 1
    if what == "input" and not args:
        ok, state = wait_for(probe, 60, lambda s: not s["held"])
        if not ok:
            print("probe: no answer within 60 s" if state is None else "probe: input still held after 60 s",
                  file=sys.stderr)
            return 1
        print(state["input"])
        return 0
    if what == "taken" and len(args) == 2:
        # The count rises as the press is delivered; an answer that shows it came from a later
        # turn of the loop.
        before, seconds = int(args[0]), float(args[1])
        ok, state = wait_for(probe, seconds, lambda s: s["input"] > before and not s["held"])
        if not ok:
            seen = "no answer" if state is None else f"{state['input']} presses{', input held' if state['held'] else ''}"
            print(f"probe: no press beyond {before} was taken after {seconds:g} s ({seen})", file=sys.stderr)
        return 0 if ok else 1
    if what == "window" and len(args) == 2:
        usable = lambda s: [w for w in s["windows"] if w["class"] == args[0] and w["usable"]]  # noqa: E731
        ok, state = wait_for(probe, float(args[1]), lambda s: bool(usable(s)))
        if ok:
            print(usable(state)[0]["id"])
        else:
            print(f"probe: no {args[0]} window open to input after {args[1]} s", file=sys.stderr)
        return 0 if ok else 1
    if what == "text" and len(args) == 2:
        pattern = re.compile(args[0])

        def captioned(s):
            usable = {w["id"] for w in s["windows"] if w["usable"]}
            return [t for t in s["targets"] if t["window"] in usable and t.get("text") is not None
                    and pattern.search(t["text"].replace("\n", " "))]
        ok, state = wait_for(probe, float(args[1]), lambda s: bool(captioned(s)))
        if ok:
            t = captioned(state)[0]
            print(t["x"] + t["w"] // 2, t["y"] + t["h"] // 2)
        else:
            print(f"probe: no control reads {args[0]!r} after {args[1]} s", file=sys.stderr)
        return 0 if ok else 1
    if what != "at" or len(args) not in (3, 4):
        print(f"usage: {sys.argv[0]} SOCKET at X Y SECONDS [NAME] | window CLASS SECONDS | text REGEX SECONDS | input | "
              "taken N SECONDS | holds EXPRESSION [SECONDS] | print EXPRESSION | state | serve OUT ERR", file=sys.stderr)
        return 2
    x, y, seconds = int(args[0]), int(args[1]), float(args[2])
    name = args[3] if len(args) == 4 else ""
    ok, state = wait_for(probe, seconds, lambda s: any(
        covers(t, x, y) and (t["name"].startswith(name) or t["class"] == name) for t in s["targets"]))
    if not ok:
        seen = "no answer" if state is None else "; ".join(
            f"{w['class']} {w['x']},{w['y']} {w['w']}x{w['h']}{'' if w['usable'] else ' (not usable)'}"
            for w in state["windows"] if w["visible"])
        there = "" if state is None else ", ".join(
            f"{t['class']} {t['name']}".strip() for t in state["targets"] if covers(t, x, y))
        print(f"probe: nothing{' named ' + name if name else ''} takes a click at {x},{y} after {seconds:g} s"
              f" (there: {there or 'nothing'}); windows: {seen}", file=sys.stderr)
    return 0 if ok else 1


def questions(fd):
    """The questions read from a descriptor, each a list of words, until it ends."""
    pending = b""

    def more():
        nonlocal pending
        chunk = os.read(fd, 65536)
        if not chunk:
            raise EOFError
        pending += chunk
    try:
        while True:
            while b"\n" not in pending:
                more()
            count, pending = pending.split(b"\n", 1)
            words = []
            for _ in range(int(count)):
                while b"\0" not in pending:
                    more()
                word, pending = pending.split(b"\0", 1)
                words.append(word.decode())
            yield words
    except EOFError:
        return


def serve(probe, out_path, err_path):
    for words in questions(sys.stdin.fileno()):
        with open(out_path, "w") as out, open(err_path, "w") as err, \
                contextlib.redirect_stdout(out), contextlib.redirect_stderr(err):
            try:
                status = ask(probe, words[0], words[1:]) if words else 2
            except Exception:  # an expression that fails for the answer fails its question alone
                traceback.print_exc()
                status = 1
        sys.stdout.write(f"{status}\n")
        sys.stdout.flush()
    return 0


def main():
    path, what, args = sys.argv[1], sys.argv[2], sys.argv[3:]
    probe = Probe(path)
    if what == "serve" and len(args) == 2:
        return serve(probe, *args)
    return ask(probe, what, args)


if __name__ == "__main__":
    sys.exit(main())
