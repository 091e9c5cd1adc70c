#!/usr/bin/python3
"""Cuts the Japanese, Korean and Simplified Chinese fonts the game ships out
of Debian's Noto Sans CJK, keeping only the characters the text table
(assets/localization.json) uses in that language, plus printable ASCII.

Run it after changing a Japanese, Korean or Chinese text:
    scripts/bootstrap fonts        # fonts-noto-cjk and python3-fonttools
    scripts/subset_cjk_font.py     # rewrites assets/fonts/NotoSansCJK-*.otf, their license
                                   # and cjk-subset.json

assets/fonts/cjk-subset.json records the characters each font holds; a
test fails when the table asks for characters it does not list.
"""

import json
import os
import shutil
import sys

from fontTools import subset
from fontTools.ttLib import TTCollection

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
TABLE = os.path.join(ROOT, "assets", "localization.json")
FONTS = os.path.join(ROOT, "assets", "fonts")
SOURCE = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc"
LICENSE = "/usr/share/doc/fonts-noto-cjk/copyright"  # the SIL Open Font License 1.1
# Language key -> the face of the collection drawn in that language's style.
FACES = {"ja": "Noto Sans CJK JP", "ko": "Noto Sans CJK KR", "zh": "Noto Sans CJK SC"}
# The language buttons' captions, each drawn in its own language's font.
CAPTIONS = {"ja": "日本語", "ko": "한국어", "zh": "简体中文"}
ASCII = "".join(chr(c) for c in range(0x20, 0x7F))


def characters(language, texts):
    chars = set(ASCII) | set(CAPTIONS[language])
    for text in texts.values():
        chars.update(text)
    return "".join(sorted(chars))


def main():
    if not os.path.exists(SOURCE):
        sys.exit(f"{SOURCE} is missing: run scripts/bootstrap fonts")
    with open(TABLE, encoding="utf-8") as f:
        table = json.load(f)["TextDictionary"]
    collection = TTCollection(SOURCE)
    faces = {font["name"].getDebugName(4): font for font in collection.fonts}
    record = {}
    for language, face in FACES.items():
        chars = characters(language, table[language])
        options = subset.Options()
        options.layout_features = ["*"]
        options.name_IDs = ["*"]
        options.notdef_outline = True
        options.drop_tables += ["DSIG"]
        subsetter = subset.Subsetter(options)
        subsetter.populate(unicodes=[ord(c) for c in chars])
        font = faces[face]
        font.recalcTimestamp = False  # the same table gives the same file
        subsetter.subset(font)
        out = os.path.join(FONTS, f"NotoSansCJK-{language}.otf")
        font.save(out)
        missing = [c for c in chars if ord(c) not in font.getBestCmap()]
        if missing:
            sys.exit(f"{face} lacks {''.join(missing)!r} for {language}")
        record[language] = chars
        print(f"{out}: {len(chars)} characters, {os.path.getsize(out)} bytes")
        collection = TTCollection(SOURCE)  # subsetting changed the face in place
        faces = {f["name"].getDebugName(4): f for f in collection.fonts}
    shutil.copyfile(LICENSE, os.path.join(FONTS, "NotoSansCJK-LICENSE.txt"))
    with open(os.path.join(FONTS, "cjk-subset.json"), "w", encoding="utf-8") as f:
        json.dump(record, f, ensure_ascii=False, indent=2)
        f.write("\n")


if __name__ == "__main__":
    main()
