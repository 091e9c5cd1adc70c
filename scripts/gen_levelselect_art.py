#!/usr/bin/env python3
"""Draws the pictures of the level select into assets/sprites/levelselect.

    python3 scripts/gen_levelselect_art.py

The card (the level-complete panel's, with a smaller radius), the shape's well, the round step button and the lock plate are
shaded in greys so the game tints them; the chevrons and the padlock are
white on transparent. The backdrop is a warm workshop wall of planks, drawn
small and stretched over the screen. Every picture is an RGBA PNG written
with the standard library only (the PNG and shape helpers of gen_ui_art.py
and gen_panel_art.py), and the output is the same on every run.
"""

import math
import os

from gen_panel_art import card, mix
from gen_ui_art import ROOT, coverage, encode_png, picture, sd_round_rect, sd_segment

OUT = os.path.join(ROOT, "assets", "sprites", "levelselect")


def backdrop(width=64, height=256):
    """Vertical planks, lighter towards the top, with a faint grain."""
    top, bottom = (0.42, 0.27, 0.17), (0.20, 0.12, 0.08)
    planks = 4

    def at(x, y):
        colour = mix(top, bottom, y / height)
        u = x / width * planks
        seam = abs(u - round(u)) * width / planks  # pixels from the nearest seam
        shade = 1.0 - 0.05 * (int(u) % 2)
        grain = 0.03 * math.sin(y * 0.21 + 3.0 * math.sin(x * 0.9 + int(u) * 1.7))
        v = shade + grain
        if seam < 1.0:
            v *= 0.72
        return tuple(c * v for c in colour) + (1.0,)

    return picture(width, height, at)


def well(size=96, radius=22, depth=7):
    """The sunken plate the level's shape sits in: darker along its top edge."""

    def at(x, y):
        d = sd_round_rect(x, y, 1, 1, size - 1, size - 1, radius)
        inner = sd_round_rect(x, y, 1, 1 + depth, size - 1, size - 1, radius)
        v = 0.62 if inner > 0 else 0.86 + 0.14 * (y / size)
        return (v, v, v, coverage(d))

    return picture(size, size, at)


def disc(size=128, lip=9):
    """A round button face with a darker lip along the bottom."""
    c = size / 2

    def at(x, y):
        d = math.hypot(x - c, y - c) - (c - 2)
        face = math.hypot(x - c, y - c + lip / 2) - (c - 2 - lip / 2)
        if face <= 0:
            v = 1.0 - 0.16 * (y / size)
            if y < size * 0.38:
                v = min(1.0, v + 0.1)
        else:
            v = 0.6
        return (v, v, v, coverage(d))

    return picture(size, size, at)


def chevron(size=96, pointing=1):
    """A bold chevron, pointing right (1) or left (-1)."""
    w = size * 0.085

    def at(x, y):
        px = x if pointing > 0 else size - x
        d = min(sd_segment(px, y, size * 0.38, size * 0.24, size * 0.64, size * 0.5),
                sd_segment(px, y, size * 0.38, size * 0.76, size * 0.64, size * 0.5)) - w
        return (1.0, 1.0, 1.0, coverage(d))

    return picture(size, size, at)


def padlock(size=128):
    """A padlock: a shackle over a rounded body with a keyhole."""
    c = size / 2

    def at(x, y):
        body = sd_round_rect(x, y, size * 0.2, size * 0.44, size * 0.8, size * 0.9, size * 0.09)
        # The shackle: the upper half of a ring, with straight legs into the body.
        r, w = size * 0.19, size * 0.065
        top = size * 0.34
        if y < top:
            ring = abs(math.hypot(x - c, y - top) - r) - w
        else:
            ring = min(abs(x - (c - r)), abs(x - (c + r))) - w
        shackle = ring if y < size * 0.5 else 1e9
        hole = min(math.hypot(x - c, y - size * 0.62) - size * 0.06,
                   sd_round_rect(x, y, c - size * 0.025, size * 0.62, c + size * 0.025, size * 0.76, 1))
        d = max(min(body, shackle), -hole)
        return (1.0, 1.0, 1.0, coverage(d))

    return picture(size, size, at)


def main():
    os.makedirs(OUT, exist_ok=True)
    pictures = {
        "backdrop.png": backdrop(),
        "card.png": card(radius=30, border=5),
        "well.png": well(),
        "disc.png": disc(),
        "chevron_left.png": chevron(pointing=-1),
        "chevron_right.png": chevron(pointing=1),
        "padlock.png": padlock(),
    }
    for name, (w, h, rgba) in pictures.items():
        with open(os.path.join(OUT, name), "wb") as f:
            f.write(encode_png(w, h, rgba))
    print("wrote", len(pictures), "pictures to", OUT)


if __name__ == "__main__":
    main()
