#!/usr/bin/env python3
"""Pairs the benchmarks "<figure>|project" and "<figure>|raw" of Google Benchmark JSON files
into one table. The project side's counter "goal" is the largest ratio allowed, "limit" the
largest value allowed (seconds, or bytes for a figure of memory), or "margin" the most by which
it may exceed the baseline (seconds); with "real" the figure is timed
by the wall clock, else by the processor; a figure with "bytes" is an amount of memory. Medians of
the repetitions are used.

A figure that could not be measured (a side skipped with its error, a side missing, a baseline of
0 for a ratio, a program that failed and left {"failed": name, "reason": why}) is a MISS row that
says why; the table is always printed."""
import json
import sys

UNITS = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}


def value(entry, real):
    if "bytes" in entry:
        return entry["bytes"]
    return entry["real_time" if real else "cpu_time"] * UNITS[entry.get("time_unit", "ns")]


def shown_bytes(b):
    return f"{b / 2**20:.3g} MB"


def shown(s):
    for unit, scale in (("s", 1.0), ("ms", 1e-3), ("µs", 1e-6)):
        if s >= scale:
            return f"{s / scale:.3g} {unit}"
    return f"{s / 1e-9:.3g} ns"


def error_of(entry):
    if entry.get("error_occurred"):
        return entry.get("error_message") or "skipped"
    return None


figures = {}
order = []
failures = []
for path in sys.argv[1:]:
    try:
        with open(path) as f:
            data = json.load(f)
    except (OSError, ValueError) as e:
        failures.append((path, f"unreadable output: {e}"))
        continue
    if "failed" in data:
        failures.append((data["failed"], data.get("reason", "failed")))
        continue
    for b in data.get("benchmarks", []):
        if b.get("run_type") == "aggregate" and b.get("aggregate_name") != "median":
            continue
        name = b.get("run_name", b["name"])
        if "|" not in name:
            continue
        figure, side = name.rsplit("|", 1)
        side = side.split("/")[0]  # "project/real_time" for a figure timed by the wall clock
        if figure not in figures:
            figures[figure] = {}
            order.append(figure)
        # An errored repetition stands for the figure: its median would hide it.
        if side not in figures[figure] or error_of(b):
            figures[figure][side] = b


def row(figure, sides):
    """The table's row for one figure, and whether it missed."""
    project, raw = sides.get("project"), sides.get("raw")
    for side, entry in (("project", project), ("baseline", raw)):
        if entry is None:
            return (figure, "-", "-", "-", "-", f"MISS ({side} not measured)"), True
        if error_of(entry):
            return (figure, "-", "-", "-", "-", f"MISS ({side}: {error_of(entry)})"), True
    real = bool(project.get("real", 0))
    show = shown_bytes if "bytes" in project else shown
    p, r = value(project, real), value(raw, real)
    # A figure below 0 (memory a later round gave back) has no meaningful ratio.
    ratio = f"{p / r:.2f}x" if r > 0 and p >= 0 else "-"
    if "margin" in project:
        ok = p - r <= project["margin"]
        goal = f"<= baseline + {show(project['margin'])}"
        verdict = "ok" if ok else "MISS"
    elif "limit" in project:
        ok = p <= project["limit"]
        goal = f"<= {show(project['limit'])}"
        verdict = "ok" if ok else "MISS"
    else:
        goal = f"<= {project.get('goal', 0):g}x"
        if r <= 0:
            return (figure, show(p), show(r), ratio, goal, "MISS (baseline measured 0)"), True
        ok = p / r <= project.get("goal", 0)
        verdict = "ok" if ok else "MISS"
    return (figure, show(p), show(r), ratio, goal, verdict), not ok


rows = [("figure", "project", "baseline", "ratio", "goal", "")]
missed = 0
for figure in order:
    r, miss = row(figure, figures[figure])
    rows.append(r)
    missed += miss
for name, reason in failures:
    rows.append((f"{name}: every figure", "-", "-", "-", "-", f"MISS ({reason})"))
    missed += 1

widths = [max(len(r[i]) for r in rows) for i in range(len(rows[0]))]
for i, r in enumerate(rows):
    print(" | ".join(cell.ljust(widths[k]) for k, cell in enumerate(r)).rstrip())
    if i == 0:
        print("-|-".join("-" * w for w in widths))
sys.exit(1 if missed else 0)
