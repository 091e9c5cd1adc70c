#!/usr/bin/env python3
"""Draws the pictures of the game scene's tool panels into assets/sprites/toolpanel.

    python3 scripts/gen_toolpanel_art.py

ring.png, check.png and arrow_left/right.png are white on transparent (the game tints
them). paint_colors.png is the paint colours' lookup texture: one band of
BAND pixels per colour along its rows, read by the game on the CPU at the
first column of each band. None of the colours is black: black paint texels
mean "unpainted". The output is the same on every run.
"""

import os

from gen_ui_art import ROOT, coverage, encode_png, picture, sd_segment, white

OUT = os.path.join(ROOT, "assets", "sprites", "toolpanel")

# Ivory, red, yellow, green, blue, walnut brown: the second is the red the
# window tests look for.
PAINTS = [(245, 238, 220), (219, 46, 41), (250, 191, 38), (51, 166, 77), (46, 107, 217), (115, 64, 38)]
BAND = 8


def white_picture(width, height, alpha_at):
    """White with alpha_at(x, y) in 0..1 at the pixel centre, rows top to bottom."""
    return picture(width, height, lambda x, y: white(alpha_at(x, y)))


def ring(size=128, width=10.0):
    c = size / 2.0
    outer = c - 1.0

    def at(x, y):
        r = ((x - c) ** 2 + (y - c) ** 2) ** 0.5
        return coverage(abs(r - (outer - width / 2.0)) - width / 2.0)
    return white_picture(size, size, at)


def arrow(left, size=64):
    """A chevron pointing left or right."""
    c = size / 2.0
    thick = size * 0.11

    tip, back = (size * 0.32, size * 0.66) if left else (size * 0.68, size * 0.34)

    def at(x, y):
        d = min(sd_segment(x, y, back, c - size * 0.26, tip, c), sd_segment(x, y, tip, c, back, c + size * 0.26))
        return coverage(d - thick)
    return white_picture(size, size, at)


def check(size=96):
    """A tick."""
    thick = size * 0.07

    a, b, c = (size * 0.2, size * 0.52), (size * 0.42, size * 0.74), (size * 0.8, size * 0.28)

    def at(x, y):
        return coverage(min(sd_segment(x, y, *a, *b), sd_segment(x, y, *b, *c)) - thick)
    return white_picture(size, size, at)


def lookup(height=4):
    width = BAND * len(PAINTS)
    out = bytearray()
    for _ in range(height):
        for x in range(width):
            out += bytes(PAINTS[x // BAND]) + b"\xff"
    return width, height, out


def main():
    os.makedirs(OUT, exist_ok=True)
    pictures = {
        "ring.png": ring(),
        "arrow_left.png": arrow(True),
        "arrow_right.png": arrow(False),
        "check.png": check(),
        "paint_colors.png": lookup(),
    }
    for name, (w, h, rgba) in pictures.items():
        with open(os.path.join(OUT, name), "wb") as f:
            f.write(encode_png(w, h, rgba))


if __name__ == "__main__":
    main()
