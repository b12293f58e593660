#!/usr/bin/env python3
"""Pairs the benchmarks "<figure>|project" and "<figure>|raw" of Google Benchmark JSON files
into one table. The project side's counter "goal" is the largest ratio allowed, or "limit" the
largest value allowed (seconds, or bytes for a figure of memory); with "real" the figure is timed
by the wall clock, else by the processor; a figure with "bytes" is an amount of memory. Medians of
the repetitions are used."""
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


figures = {}
order = []
for path in sys.argv[1:]:
    with open(path) as f:
        for b in json.load(f)["benchmarks"]:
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
            figures[figure][side] = b

rows = [("figure", "project", "baseline", "ratio", "goal", "")]
missed = 0
for figure in order:
    sides = figures[figure]
    project, raw = sides.get("project"), sides.get("raw")
    if not project or not raw:
        continue
    real = bool(project.get("real", 0))
    show = shown_bytes if "bytes" in project else shown
    p, r = value(project, real), value(raw, real)
    ratio = p / r
    if "limit" in project:
        ok = p <= project["limit"]
        goal = f"<= {show(project['limit'])}"
    else:
        ok = ratio <= project.get("goal", 0)
        goal = f"<= {project.get('goal', 0):g}x"
    missed += not ok
    rows.append((figure, show(p), show(r), f"{ratio:.2f}x", goal, "ok" if ok else "MISS"))

widths = [max(len(row[i]) for row in rows) for i in range(len(rows[0]))]
for i, row in enumerate(rows):
    print(" | ".join(cell.ljust(widths[k]) for k, cell in enumerate(row)).rstrip())
    if i == 0:
        print("-|-".join("-" * w for w in widths))
sys.exit(1 if missed else 0)
