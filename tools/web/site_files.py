#!/usr/bin/env python3
"""Writes site-files.js into a built web site: every file of the site with its
size and a digest, and a version made of the whole. The page reads it for its
load screen and the offline worker for what to keep; the same files always
give the same version.

Usage: site_files.py SITE
"""
import hashlib
import json
import os
import sys

# Copies for servers that send them compressed; the browser never asks for them by name.
COMPRESSED_COPIES = (".br", ".gz")
# The packs the site's administrator adds beside the game: they change without a new version.
ADMINISTRATOR_FOLDERS = ("packs/",)


def listed_files(site):
    for folder, dirs, files in os.walk(site):
        dirs.sort()
        for name in sorted(files):
            path = os.path.relpath(os.path.join(folder, name), site).replace(os.sep, "/")
            if path != "site-files.js" and not name.endswith(COMPRESSED_COPIES) and not path.startswith(ADMINISTRATOR_FOLDERS):
                yield path


def main(site):
    version = hashlib.sha256()
    entries = []
    for path in listed_files(site):
        with open(os.path.join(site, path), "rb") as f:
            data = f.read()
        digest = hashlib.sha256(data).hexdigest()
        version.update(path.encode() + b"\0" + bytes.fromhex(digest))
        entries.append([path, len(data), digest[:16]])
    stamp = version.hexdigest()[:16]
    with open(os.path.join(site, "site-files.js"), "w", encoding="utf-8") as out:
        out.write("// Written at build time: every file of the site, its size in bytes and digest.\n")
        out.write("self.SITE_VERSION = %s;\n" % json.dumps(stamp))
        out.write("self.SITE_FILES = %s;\n" % json.dumps(entries, ensure_ascii=False))
    print("web-build: %d fichiers, %d octets, version %s" % (len(entries), sum(e[1] for e in entries), stamp))


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit("usage: site_files.py SITE")
    main(sys.argv[1])
