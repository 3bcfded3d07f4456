#!/usr/bin/env python3
"""Cuts the web fonts down to the characters the game can show: every character
of the game's texts, scenes and page, plus the whole of Latin-1 and French
typography (œ, Œ, Ÿ, « », narrow and plain no-break spaces, curly quotes,
dashes, the ellipsis, €), so that a teacher's new wording never falls back to
another font.

Usage: subset_fonts.py [--ttf] ROOT OUT_DIR FONT.ttf...   (run with Debian's python3 and its fontTools)

With --ttf the cut fonts are written as TrueType files, for the content
check in the browser, which measures labels as the game draws them.
"""
import logging
import os
import sys

from fontTools import subset

SOURCES = (("assets", (".json", ".svg")), ("src", (".cpp", ".hpp")), ("web", (".html", ".js")))
ALWAYS = [range(0x20, 0x7F), range(0xA0, 0x100),
          [0x152, 0x153, 0x178, 0x2C6, 0x2DC, 0x2009, 0x2011, 0x2013, 0x2014, 0x2018, 0x2019, 0x201A,
           0x201C, 0x201D, 0x201E, 0x2022, 0x2026, 0x202F, 0x2039, 0x203A, 0x20AC, 0x2122, 0x2192, 0x2713,
           0x2715, 0x2212, 0xD7]]


def characters(root):
    found = set()
    for top, endings in SOURCES:
        for folder, dirs, files in os.walk(os.path.join(root, top)):
            for name in files:
                if name.endswith(endings):
                    with open(os.path.join(folder, name), encoding="utf-8", errors="ignore") as f:
                        found.update(ord(c) for c in f.read() if c.isprintable() or c in "\u00a0\u202f")
    for block in ALWAYS:
        found.update(block)
    return sorted(found)


def main(root, out_dir, fonts, flavor="woff2"):
    # Andika's Graphite tables serve no browser: dropping them is expected, not worth a line.
    logging.getLogger("fontTools.subset").setLevel(logging.ERROR)
    wanted = characters(root)
    options = subset.Options()
    options.flavor = None if flavor == "ttf" else flavor
    # fontTools' own list of layout features: those a browser applies
    # unasked (kerning, ligatures, marks…). The canvas asks for no other, and
    # Andika's many optional ones (small capitals, alternates) would double the files.
    options.hinting = False
    options.desubroutinize = True
    options.name_IDs = ["*"]
    options.notdef_outline = True
    for font_file in fonts:
        font = subset.load_font(font_file, options)
        subsetter = subset.Subsetter(options)
        subsetter.populate(unicodes=wanted)
        subsetter.subset(font)
        stem = os.path.splitext(os.path.basename(font_file))[0]
        subset.save_font(font, os.path.join(out_dir, stem + "." + flavor), options)


if __name__ == "__main__":
    args = sys.argv[1:]
    flavor = "ttf" if args[:1] == ["--ttf"] else "woff2"
    args = args[1:] if flavor == "ttf" else args
    if len(args) < 3:
        sys.exit("usage: subset_fonts.py [--ttf] ROOT OUT_DIR FONT.ttf...")
    main(args[0], args[1], args[2:], flavor)
