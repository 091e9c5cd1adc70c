#!/usr/bin/env python3
"""Draws the web page's home-screen icons into web/icons from the game's own art.

    python3 scripts/gen_web_icons.py

Each icon is the splash's turned walnut medallion (assets/sprites/splash)
on a square of the page's theme colour, the medallion kept inside the
middle 80 % so a phone that crops the icon to a circle or a rounded square
("maskable") cuts no wood. Sizes: 192 and 512 (the manifest's) and 180 (the
home screen of iOS). Standard library only; the output is the same on
every run.
"""

import os

from gen_art import decode_png
from gen_ui_art import ROOT, encode_png

SOURCE = os.path.join(ROOT, "assets", "sprites", "splash", "medallion.png")
ICONS = os.path.join(ROOT, "web", "icons")
THEME = (0x2B, 0x1B, 0x12)  # the page's theme colour, the menu backdrop's dark edge
SIZES = (180, 192, 512)


def icon(size, src):
    """The medallion scaled into the middle 80 % of a theme-coloured square (box filter)."""
    sw, sh, pixels = src
    inner = size * 0.8
    offset = (size - inner) / 2
    out = bytearray()
    for y in range(size):
        for x in range(size):
            # The source pixels under this icon pixel, averaged with their alpha.
            u0 = (x - offset) / inner * sw
            v0 = (y - offset) / inner * sh
            u1 = (x + 1 - offset) / inner * sw
            v1 = (y + 1 - offset) / inner * sh
            acc = [0.0, 0.0, 0.0, 0.0]
            count = 0
            for sy in range(max(0, int(v0)), min(sh, max(int(v0) + 1, int(v1 + 0.999)))):
                for sx in range(max(0, int(u0)), min(sw, max(int(u0) + 1, int(u1 + 0.999)))):
                    i = (sy * sw + sx) * 4
                    alpha = pixels[i + 3] / 255
                    for k in range(3):
                        acc[k] += pixels[i + k] * alpha
                    acc[3] += alpha
                    count += 1
            alpha = acc[3] / count if count else 0.0
            colour = [acc[k] / acc[3] if acc[3] else 0.0 for k in range(3)]
            out += bytes(int(round(colour[k] * alpha + THEME[k] * (1 - alpha))) for k in range(3)) + b"\xff"
    return out


def main():
    src = decode_png(SOURCE)
    os.makedirs(ICONS, exist_ok=True)
    for size in SIZES:
        path = os.path.join(ICONS, f"icon-{size}.png")
        with open(path, "wb") as f:
            f.write(encode_png(size, size, icon(size, src)))
        print(path)


if __name__ == "__main__":
    main()
