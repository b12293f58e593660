#!/usr/bin/env python3
"""Waits, through the program's window probe (PELMARIN_PROBE), for a state the tests need
before they act, instead of sleeping a fixed time that a loaded machine may outlast:

  probe.py SOCKET at X Y SECONDS   a control that takes a click covers the point (X, Y) of the
                                   screen, in a window open to input (visible, enabled, not
                                   shut out by a box)

The probe answers from the program's event loop, so an answer also says the program is not busy
inside a command. Exits 0 once the state holds, 1 when it did not within the seconds given,
printing what the probe saw last.
"""
import os
import sys
import time

# The source tree stays as it is: no compiled copy of the module beside it.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from monkey import Probe  # noqa: E402


def covers(target, x, y):
    return target["x"] <= x < target["x"] + target["w"] and target["y"] <= y < target["y"] + target["h"]


def main():
    path, what = sys.argv[1], sys.argv[2]
    if what != "at" or len(sys.argv) != 6:
        sys.exit(f"usage: {sys.argv[0]} SOCKET at X Y SECONDS")
    x, y, seconds = int(sys.argv[3]), int(sys.argv[4]), float(sys.argv[5])
    probe = Probe(path)
    deadline = time.monotonic() + seconds
    state = None
    while True:
        state = probe.state() or state
        if state and any(covers(t, x, y) for t in state["targets"]):
            return 0
        if time.monotonic() >= deadline:
            break
        time.sleep(0.1)
    seen = "no answer" if state is None else "; ".join(
        f"{w['class']} {w['x']},{w['y']} {w['w']}x{w['h']}{'' if w['usable'] else ' (not usable)'}"
        for w in state["windows"] if w["visible"])
    print(f"probe: nothing takes a click at {x},{y} after {seconds:g} s; windows: {seen}", file=sys.stderr)
    return 1


if __name__ == "__main__":
    sys.exit(main())
