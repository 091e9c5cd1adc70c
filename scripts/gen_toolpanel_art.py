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
import struct
import zlib

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "assets", "sprites", "toolpanel")

# Ivory, red, yellow, green, blue, walnut brown: the second is the red the
# window tests look for.
PAINTS = [(245, 238, 220), (219, 46, 41), (250, 191, 38), (51, 166, 77), (46, 107, 217), (115, 64, 38)]
BAND = 8


def encode_png(width, height, rgba):
    def chunk(tag, data):
        body = tag + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    raw = bytearray()
    stride = width * 4
    for y in range(height):
        raw.append(0)
        raw += rgba[y * stride:(y + 1) * stride]
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(raw), 9)) +
            chunk(b"IEND", b""))


def coverage(d):
    """Share of a pixel inside a shape whose signed distance (pixels) is d."""
    return max(0.0, min(1.0, 0.5 - d))


def picture(width, height, alpha_at):
    """White with alpha_at(x, y) in 0..1 at the pixel centre, rows top to bottom."""
    out = bytearray()
    for y in range(height):
        for x in range(width):
            a = alpha_at(x + 0.5, y + 0.5)
            out += bytes((255, 255, 255, int(round(max(0.0, min(1.0, a)) * 255))))
    return width, height, out


def ring(size=128, width=10.0):
    c = size / 2.0
    outer = c - 1.0

    def at(x, y):
        r = ((x - c) ** 2 + (y - c) ** 2) ** 0.5
        return coverage(abs(r - (outer - width / 2.0)) - width / 2.0)
    return picture(size, size, at)


def arrow(left, size=64):
    """A chevron pointing left or right."""
    c = size / 2.0
    thick = size * 0.11

    def seg(x, y, ax, ay, bx, by):
        dx, dy = bx - ax, by - ay
        t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy)))
        return ((x - ax - t * dx) ** 2 + (y - ay - t * dy) ** 2) ** 0.5

    tip, back = (size * 0.32, size * 0.66) if left else (size * 0.68, size * 0.34)

    def at(x, y):
        d = min(seg(x, y, back, c - size * 0.26, tip, c), seg(x, y, tip, c, back, c + size * 0.26))
        return coverage(d - thick)
    return picture(size, size, at)


def check(size=96):
    """A tick."""
    thick = size * 0.07

    def seg(x, y, ax, ay, bx, by):
        dx, dy = bx - ax, by - ay
        t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy)))
        return ((x - ax - t * dx) ** 2 + (y - ay - t * dy) ** 2) ** 0.5

    a, b, c = (size * 0.2, size * 0.52), (size * 0.42, size * 0.74), (size * 0.8, size * 0.28)

    def at(x, y):
        return coverage(min(seg(x, y, *a, *b), seg(x, y, *b, *c)) - thick)
    return picture(size, size, at)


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
