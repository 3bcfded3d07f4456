#!/usr/bin/env python3
"""Gathers the scene files, texts, sheets and vector pictures of a built site
into two downloads instead of a hundred requests, each {"assets/…": "text"}:

- game-files.json: every data file (.json), which any scene may need the
  moment the learner presses its button, and the pictures of the home
  screen, the first thing shown: what the first frame waits for;
- game-pictures.json: the other scenes' pictures, fetched once the first
  frame is drawn.

The home screen's pictures are the sprites named in the home scene's files
(the scene, its parts and its texts), in the sheets (the buttons' icons) and
the sound switch's, which the game's code names. The summary sheets stay
apart: none is shown on the first screen. The copies of the sheets that the
game itself reads out (assets/readings/) travel with the data.

Usage: bundle_game_files.py SITE
"""
import json
import os
import sys

HOME_SCENE = "scenes/Accueil.json"
# Named by the sound player's code, not by a scene file.
NAMED_BY_CODE = ("LogoSon/",)
SPRITES = "assets/sprites/"


def strings_in(value):
    if isinstance(value, str):
        yield value
    elif isinstance(value, dict):
        for item in value.values():
            yield from strings_in(item)
    elif isinstance(value, list):
        for item in value:
            yield from strings_in(item)


def included(doc):
    """The files a scene file names: its parts (under scenes/) and its texts."""
    def walk(value):
        if isinstance(value, dict):
            part = value.get("include")
            for name in [part] if isinstance(part, str) else part if isinstance(part, list) else []:
                if isinstance(name, str):
                    yield "scenes/" + name
            # An include in the object form is a dict with its own "include".
            for item in value.values():
                yield from walk(item)
        elif isinstance(value, list):
            for item in value:
                yield from walk(item)

    yield from walk(doc)
    if isinstance(doc, dict) and isinstance(doc.get("texts"), list):
        yield from (t for t in doc["texts"] if isinstance(t, str))


def home_screen_strings(data):
    """Every text of the home scene's files and of the sheets."""
    seen, queue, found = set(), [HOME_SCENE], set()
    while queue:
        name = queue.pop()
        path = "assets/" + name
        if name in seen or path not in data:
            continue
        seen.add(name)
        try:
            doc = json.loads(data[path])
        except ValueError:
            continue  # the content check names the fault; the game says it too
        found.update(strings_in(doc))
        queue.extend(included(doc))
    for path, text in data.items():
        if path.startswith("assets/pathologies/"):
            try:
                found.update(strings_in(json.loads(text)))
            except ValueError:
                continue
    return found


def main(site):
    data, pictures = {}, {}
    for folder, dirs, files in os.walk(os.path.join(site, "assets")):
        dirs.sort()
        for name in sorted(files):
            full = os.path.join(folder, name)
            path = os.path.relpath(full, site).replace(os.sep, "/")
            sheet = path.startswith(SPRITES + "Résumer/")
            # The sheets' drawings that the game reads out: the game reads them when a sheet opens.
            if name.endswith(".json") or path.startswith("assets/readings/"):
                target = data
            elif name.endswith(".svg") and path.startswith(SPRITES) and not sheet:
                target = pictures
            else:
                continue
            with open(full, encoding="utf-8") as f:
                target[path] = f.read()
            os.remove(full)
    named = home_screen_strings(data)
    first = dict(data)
    rest = {}
    for path, text in pictures.items():
        sprite = path[len(SPRITES):-len(".svg")]
        (first if sprite in named or sprite.startswith(NAMED_BY_CODE) else rest)[path] = text
    for name, bundle in (("game-files.json", first), ("game-pictures.json", rest)):
        with open(os.path.join(site, name), "w", encoding="utf-8") as out:
            json.dump(bundle, out, ensure_ascii=False, separators=(",", ":"))
    for folder, dirs, files in os.walk(os.path.join(site, "assets"), topdown=False):
        if not os.listdir(folder):
            os.rmdir(folder)


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit("usage: bundle_game_files.py SITE")
    main(sys.argv[1])
