#!/usr/bin/env python3
"""Writes the desktop tests' two content packs: GOOD adds the fixture's
condition under another name (TorsionOvaire), BAD carries a script.

Usage: make_sample_packs.py FIXTURE_ASSETS GOOD.zip BAD.zip
"""
import json
import os
import sys
import zipfile

fixture, good, bad = sys.argv[1:]
manifest = json.dumps({"title": "Torsion de l'ovaire", "author": "IFSI", "date": "2026-03-14", "gameVersion": "0.1.0"})
with zipfile.ZipFile(good, "w", zipfile.ZIP_DEFLATED) as z:
    z.writestr("pack.json", manifest)
    for folder, dirs, files in os.walk(fixture):
        for name in files:
            full = os.path.join(folder, name)
            with open(full, encoding="utf-8") as f:
                text = f.read().replace("TorsionTesticule", "TorsionOvaire")
            z.writestr("assets/" + os.path.relpath(full, fixture).replace("TorsionTesticule", "TorsionOvaire"), text)
with zipfile.ZipFile(bad, "w") as z:
    z.writestr("pack.json", manifest)
    z.writestr("assets/scenes/jeu.js", "alert(1)")
