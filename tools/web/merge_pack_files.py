#!/usr/bin/env python3
"""Lays content packs' files into a copy of a built web site, as
tools/web-build.sh lays the game's own: the scene files, sheets, texts and
vector pictures (summary sheets aside) into game-files.json, the page's file
table; the sounds as MP3 (lame, as the game's); every other file as a file of
assets/. The pack files come from `pediachir-sim --check-content --pack FILE
--write-pack-files DIR`, so they are checked and their paths kept inside.
Run tools/web/site_files.py on the site afterwards.

Usage: merge_pack_files.py SITE PACK_FILES
"""
import json
import os
import shutil
import subprocess
import sys


def bundled(path):
    # What travels in game-files.json (tools/web/bundle_game_files.py): the data,
    # and here every drawing of the pack too, so that it is there before the
    # site's later pictures, which never replace a picture already known.
    return path.endswith(".json") or path.startswith("assets/readings/") or (
        path.endswith(".svg") and path.startswith("assets/sprites/") and not path.startswith("assets/sprites/Résumer/"))


def main(site, pack_files):
    table_file = os.path.join(site, "game-files.json")
    with open(table_file, encoding="utf-8") as f:
        table = json.load(f)
    laid = 0
    for folder, dirs, files in os.walk(pack_files):
        dirs.sort()
        for name in sorted(files):
            source = os.path.join(folder, name)
            path = "assets/" + os.path.relpath(source, pack_files).replace(os.sep, "/")
            target = os.path.join(site, path)
            if bundled(path):
                with open(source, encoding="utf-8") as f:
                    table[path] = f.read()
            elif path.startswith("assets/sounds/") and path.endswith(".wav"):
                os.makedirs(os.path.dirname(target), exist_ok=True)
                subprocess.run(["lame", "--quiet", "--noreplaygain", "-m", "m", "-b", "40", source,
                                target[:-len(".wav")] + ".mp3"], check=True)
            else:
                os.makedirs(os.path.dirname(target), exist_ok=True)
                shutil.copyfile(source, target)
            laid += 1
    with open(table_file, "w", encoding="utf-8") as out:
        json.dump(table, out, ensure_ascii=False, separators=(",", ":"))
    print("merge_pack_files: %d fichiers de paquets posés dans %s" % (laid, site))


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit("usage: merge_pack_files.py SITE PACK_FILES")
    main(sys.argv[1], sys.argv[2])
