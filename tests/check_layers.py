#!/usr/bin/env python3
"""Fails when a folder of src/ includes a folder above it, naming each such include file:line.

    tests/check_layers.py SRC_DIR

A folder may include itself and the folders before it in LAYERS. Where a lower folder needs
something of a higher one, it declares a small interface that the higher one implements (the
player's MenuJogador, the score board's JogadorSSB and MenuSSB, core's PassagemAoMenu), or the
thing moves down to where its own needs are.
"""
import pathlib
import re
import sys

# Lowest first; each line says why the folder sits where it does.
LAYERS = [
    "base",        # text, numbers, errors, waits: needs nothing of the program
    "platform",    # drives, Windows paths, media pipeline, shutdown: on base
    "database",    # the lesson and student database files: on base
    "widgets",     # controls that know nothing of the course: on base
    "core",        # the run's module state (App), start windows, message boxes, databases' tables
    "items",       # the answer items of a screen: on core's state
    "canvas",      # the scroll box that lays items out, sliders, writing modes: hosts items
    "scoreboard",  # the score board: drives the player and reads the menu through its own interfaces
    "correction",  # the correction of answers: moves items, writes the test's results to the board
    "printing",    # workbook printing: prints the board's results
    "media",       # word lists, audio sections, videos: reach the menu through MenuMidias
    "player",      # the exercise window: corrects, prints, shows the board, reaches the menu
                   # through MenuJogador
    "menu",        # the lesson menu: opens the player, the media windows and printing
    "app",         # the composition root: makes App with every folder's state and the main
    "language",    # the small programs, each on base and platform only
    "launcher",
    "register",
]

INCLUDE = re.compile(r'^\s*#\s*include\s*[<"]([A-Za-z0-9_]+)/')


def upward_includes(src):
    rank = {folder: i for i, folder in enumerate(LAYERS)}
    found = []
    for path in sorted(src.rglob("*")):
        if path.suffix not in (".h", ".cpp") or not path.is_file():
            continue
        folder = path.relative_to(src).parts[0]
        if folder not in rank:
            found.append(f"{path}:1: folder '{folder}' has no place in the layer order of {__file__}")
            continue
        for number, line in enumerate(path.read_text(encoding="utf-8", errors="replace").splitlines(), 1):
            match = INCLUDE.match(line)
            if not match or match.group(1) not in rank:
                continue
            included = match.group(1)
            if rank[included] > rank[folder]:
                found.append(f"{path}:{number}: {folder} includes {included}, which sits above it: {line.strip()}")
    return found


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    src = pathlib.Path(sys.argv[1])
    found = upward_includes(src)
    for entry in found:
        print(entry)
    if found:
        print(f"{len(found)} include(s) against the layer order (lowest first): {', '.join(LAYERS)}")
        return 1
    print(f"every include of {src} looks down the layer order: {', '.join(LAYERS)}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
