#!/usr/bin/env python3
"""Finds blocks of lines that stand twice in the scene files.

A block is a run of at least MIN lines (20 by default) that is the same, line
for line once the indentation is set aside, at two places: in two files, or at
two places of one file. Shared parts are there to be written once; a block
found here is a part to take out, or an include to use. Prints one line per
block and exits with 1 when there is any, 0 otherwise.

    tools/scene-repeats.py [--min-lines MIN] [--leave-out FILE]... [FOLDER]   (FOLDER: assets/scenes)

--leave-out names a file of the folder (as "Accueil.json") that is not read.
"""
import argparse
import pathlib
import sys


def read_lines(folder, left_out):
    files = {}
    for path in sorted(folder.rglob("*.json")):
        name = path.relative_to(folder).as_posix()
        if name not in left_out:
            files[name] = [line.strip() for line in path.read_text(encoding="utf-8").splitlines()]
    return files


def repeated_blocks(files, min_lines):
    """Each longest repeated run, as (length, [(file, first line), ...])."""
    # Every window of min_lines lines, by content: a window seen at two places
    # starts (or continues) a repeated run.
    places = {}
    for name, lines in files.items():
        for start in range(len(lines) - min_lines + 1):
            places.setdefault(tuple(lines[start:start + min_lines]), []).append((name, start))
    found = []
    covered = set()
    for window, where in places.items():
        if len(where) < 2 or where[0] in covered:
            continue
        # Grow the run while every place goes on alike, then mark what it covers.
        length = min_lines
        while all(start + length < len(files[name]) for name, start in where) and \
                len({files[name][start + length] for name, start in where}) == 1:
            length += 1
        for name, start in where:
            for shift in range(length - min_lines + 1):
                covered.add((name, start + shift))
        found.append((length, where))
    return found


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--min-lines", type=int, default=20)
    parser.add_argument("--leave-out", action="append", default=[])
    parser.add_argument("folder", nargs="?", default=pathlib.Path(__file__).resolve().parent.parent / "assets" / "scenes")
    args = parser.parse_args()
    files = read_lines(pathlib.Path(args.folder), set(args.leave_out))
    blocks = repeated_blocks(files, args.min_lines)
    for length, where in sorted(blocks, key=lambda b: -b[0]):
        places = ", ".join(f"{name}:{start + 1}" for name, start in where)
        print(f"{length} lignes répétées : {places}")
    total = sum(len(lines) for lines in files.values())
    print(f"{len(files)} fichiers, {total} lignes, {len(blocks)} blocs répétés de {args.min_lines} lignes ou plus")
    return 1 if blocks else 0


if __name__ == "__main__":
    sys.exit(main())
