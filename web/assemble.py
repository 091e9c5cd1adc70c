#!/usr/bin/env python3
"""Puts the phone page into a site folder beside the built game.

    python3 web/assemble.py SITE

SITE already holds the build's spindle.js, spindle.wasm and spindle.data.
This copies the page (index.html, its CSS and JS, the manifest, the icons)
next to them and writes sw.js with the list of every file of the site and
a version made from their contents, so each new build installs a new
offline copy and the same build keeps the one it has.
"""

import hashlib
import json
import os
import shutil
import sys

WEB = os.path.dirname(os.path.abspath(__file__))
PAGE = ["index.html", "spindle-page.css", "spindle-page.js", "manifest.webmanifest", "icons"]
GAME = ["spindle.js", "spindle.wasm", "spindle.data"]


def main():
    if len(sys.argv) != 2:
        raise SystemExit("usage: web/assemble.py SITE")
    site = sys.argv[1]
    missing = [name for name in GAME if not os.path.isfile(os.path.join(site, name))]
    if missing:
        raise SystemExit(f"web/assemble.py: {site} lacks {', '.join(missing)}; build the game for the web first")
    for name in PAGE:
        source, target = os.path.join(WEB, name), os.path.join(site, name)
        if os.path.isdir(source):
            shutil.rmtree(target, ignore_errors=True)
            shutil.copytree(source, target)
        else:
            shutil.copyfile(source, target)
    files = []
    for folder, _, names in os.walk(site):
        for name in names:
            path = os.path.relpath(os.path.join(folder, name), site)
            if path != "sw.js":
                files.append(path.replace(os.sep, "/"))
    files.sort()
    digest = hashlib.sha256()
    for path in files:
        digest.update(path.encode() + b"\0")
        with open(os.path.join(site, path), "rb") as f:
            digest.update(hashlib.sha256(f.read()).digest())
    version = digest.hexdigest()[:16]
    with open(os.path.join(WEB, "sw.js")) as f:
        worker = f.read()
    worker = worker.replace("@SPINDLE_VERSION@", version)
    worker = worker.replace("/*@SPINDLE_FILES@*/", ", ".join(json.dumps(p) for p in files))
    with open(os.path.join(site, "sw.js"), "w") as f:
        f.write(worker)
    print(f"{site}: the page, {len(files)} files, offline version {version}")


if __name__ == "__main__":
    main()
