#!/usr/bin/python3
"""Mirrors assets/ into the web build's own folder for spindle.data.

    scripts/web_assets.py ASSETS OUT

Every file is copied as it is, except the Latin font: DejaVu Sans covers far
more scripts than the game writes, and the browser downloads all of it before
the main menu. The web copy keeps printable ASCII, Latin-1, Latin Extended-A,
Cyrillic, general punctuation and every character of the game's tables (the
texts, the level, tool and wood names), with the font's hinting and kerning.
If fontTools is missing, or the cut font lacks a character the tables use,
the whole font is copied and the script says so: the site is larger, never
wrong. The desktop build reads assets/ itself and is not touched.
"""

import json
import os
import shutil
import sys

FONT = os.path.join("fonts", "DejaVuSans.ttf")
TABLES = ["localization.json", "levels.json", "tools.json", "woods.json"]
RANGES = [(0x20, 0x7E), (0xA0, 0xFF), (0x100, 0x17F), (0x400, 0x4FF), (0x2000, 0x206F), (0x20AC, 0x20AC)]


def strings(node):
    if isinstance(node, str):
        yield node
    elif isinstance(node, dict):
        for key, value in node.items():
            yield key
            yield from strings(value)
    elif isinstance(node, list):
        for value in node:
            yield from strings(value)


def wanted_characters(assets):
    chars = set()
    for low, high in RANGES:
        chars.update(range(low, high + 1))
    for table in TABLES:
        path = os.path.join(assets, table)
        if not os.path.exists(path):
            continue
        with open(path, encoding="utf-8") as f:
            for text in strings(json.load(f)):
                chars.update(ord(c) for c in text if ord(c) >= 0x20)
    return chars


def cut_font(source, target, chars):
    try:
        from fontTools import subset
        from fontTools.ttLib import TTFont
    except ImportError:
        return "fontTools is not installed (scripts/bootstrap web installs python3-fonttools)"
    font = TTFont(source)
    have = set(font.getBestCmap())
    chars = chars & have  # what the font itself cannot show, no cut can add
    options = subset.Options()
    options.hinting = True
    options.layout_features = ["*"]
    options.notdef_outline = True
    options.name_IDs = ["*"]
    options.name_languages = ["*"]
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=sorted(chars))
    subsetter.subset(font)
    font.save(target)
    missing = chars - set(TTFont(target).getBestCmap())
    if missing:
        return "the cut font lacks " + "".join(chr(c) for c in sorted(missing)[:10])
    return None


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    assets, out = sys.argv[1], sys.argv[2]
    if os.path.isdir(out):
        shutil.rmtree(out)
    shutil.copytree(assets, out)
    problem = cut_font(os.path.join(assets, FONT), os.path.join(out, FONT), wanted_characters(assets))
    if problem:
        shutil.copyfile(os.path.join(assets, FONT), os.path.join(out, FONT))
        print(f"web_assets: {problem}; the site carries the whole {FONT}")
    else:
        before = os.path.getsize(os.path.join(assets, FONT))
        after = os.path.getsize(os.path.join(out, FONT))
        print(f"web_assets: {FONT} cut from {before} to {after} bytes for the site")


if __name__ == "__main__":
    main()
