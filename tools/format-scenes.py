#!/usr/bin/env python3
"""Writes scene files in their compact layout, in place.

A value that fits on one line (at most WIDTH characters with its indentation)
stays on one line; a longer list or object puts one entry a line, two spaces
further in. Keys keep their order; nothing but the layout changes.

    tools/format-scenes.py [--width WIDTH] FILE...
"""
import argparse
import json
import sys


def layout(value, indent, lead, width):
    """`value` written at column `indent`, after `lead` characters of its key."""
    flat = json.dumps(value, ensure_ascii=False)
    if indent + lead + len(flat) <= width or not isinstance(value, (list, dict)) or not value:
        return flat
    inner = " " * (indent + 2)
    if isinstance(value, list):
        lines = [inner + layout(v, indent + 2, 0, width) for v in value]
        return "[\n" + ",\n".join(lines) + "\n" + " " * indent + "]"
    lines = []
    for key, v in value.items():
        written_key = json.dumps(key, ensure_ascii=False) + ": "
        lines.append(inner + written_key + layout(v, indent + 2, len(written_key), width))
    return "{\n" + ",\n".join(lines) + "\n" + " " * indent + "}"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--width", type=int, default=130)
    parser.add_argument("files", nargs="+")
    args = parser.parse_args()
    for name in args.files:
        with open(name, encoding="utf-8") as f:
            document = json.load(f)
        with open(name, "w", encoding="utf-8") as f:
            f.write(layout(document, 0, 0, args.width) + "\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
