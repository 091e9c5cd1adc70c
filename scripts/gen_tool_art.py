#!/usr/bin/env python3
"""Pictures of the turner's toolbox beyond the first six tools.

Draws each new tool's head (the picture the game reads per column for the
shape it cuts) and its icon, in the drawing model and colours of
scripts/gen_art.py, whose helpers it borrows, and the lookup texture of
every paint colour, the bought ones included:

    python3 scripts/gen_tool_art.py            # (re)write the pictures
    python3 scripts/gen_tool_art.py --check    # print the profile each head gives

Output is deterministic, like gen_art.py's.
"""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import gen_art as art  # noqa: E402

# file stem,        top shape, side, material
TOOLBOX = [
    ("roughing_gouge", "round",   0.70, "steel"),      # wide shallow sweep: takes stock down fast
    ("spindle_gouge",  "nail",    0.10, "steel"),      # narrow fingernail: coves
    ("skew_chisel",    "skew",    0.30, "steel"),      # angled edge: tapers, shoulders, V cuts
    ("parting_tool",   "flat",    1.00, "steel"),      # thin square blade: fillets, deep grooves
    ("bead_tool",      "hollow",  0.25, "steel"),      # hollow edge: leaves a round bead
    ("sanding_block",  "pad",     0.92, "sandpaper"),  # long flat block: evens long stretches
    ("buffing_pad",    "dome",    0.85, "felt"),       # broad felt: polishes long stretches
    ("wide_brush",     "bristles", 1.00, "bristles"),  # broad brush: paints long stretches
]

# The paint colours' lookup texture with the colours the shop sells after
# the six every player has: one 4 px band per colour, in the order of the
# paint strip. The first six are paint_colors.png's own.
PAINTS = [
    (245, 238, 220), (219, 46, 41), (250, 191, 38), (51, 166, 77), (46, 107, 217), (115, 64, 38),
    (240, 129, 42), (31, 165, 160), (125, 63, 184), (232, 106, 168), (212, 169, 58), (38, 34, 34),
]
PAINT_BAND = 4


def draw_paint_lookup():
    cv = art.Canvas(PAINT_BAND * len(PAINTS), 4)
    for i, colour in enumerate(PAINTS):
        for x in range(PAINT_BAND):
            for y in range(4):
                cv.set(i * PAINT_BAND + x, y, colour)
    return cv


_base_head_top = art.head_top


def head_top(kind, side, x, size=art.HEAD_SIZE):
    """The new head shapes; the first six are gen_art's own."""
    half = size / 2.0
    if kind == "nail":
        # A fingernail grind: the nose stands well above the wings.
        u = (x - half) / (half - 0.5)
        return side + (1.0 - side) * max(0.0, 1.0 - u * u) ** 1.5
    if kind == "skew":
        # The edge rises straight from the heel (left) to the toe (right).
        t = min(1.0, max(0.0, (x - 1.0) / (size - 2.0)))
        return side + (1.0 - side) * t
    if kind == "hollow":
        # A half round hollow between two points: the wood left under it is a bead.
        u = (x - half) / (half - 0.5)
        return 1.0 - (1.0 - side) * math.sqrt(max(0.0, 1.0 - u * u))
    return _base_head_top(kind, side, x, size)


art.head_top = head_top
art.TOOLS = art.TOOLS + [t for t in TOOLBOX if t[0] not in {s[0] for s in art.TOOLS}]


def write(out):
    for stem, kind, side, material in TOOLBOX:
        out("tools/%s_head.png" % stem, art.draw_head(kind, side, material))
        out("tools/icon_%s.png" % stem, art.draw_icon(stem))
    out("toolpanel/paint_colors_all.png", draw_paint_lookup())


def check():
    print("toolbox heads (profile per picture column: centre / sides / min / max)")
    for stem, _, _, _ in TOOLBOX:
        path = os.path.join(art.SPRITES, "tools", "%s_head.png" % stem)
        w = art.decode_png(path)[0]
        tops = art.game_head_profile(path, w / 256.0 * art.GAME_LENGTH)
        print("  %-22s centre %.3f  sides %.3f/%.3f  min %.3f  max %.3f" % (
            os.path.basename(path), max(tops[w // 2 - 1], tops[w // 2]), tops[0], tops[-1], min(tops), max(tops)))
    return True


def main(argv):
    if "--check" in argv:
        return 0 if check() else 1
    written = []

    def out(rel, cv):
        path = os.path.join(art.SPRITES, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(art.encode_png(cv.w, cv.h, cv.to_rgba8()))
        written.append(rel)

    write(out)
    print("wrote %d pictures under %s" % (len(written), os.path.relpath(art.SPRITES, art.ROOT)))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
