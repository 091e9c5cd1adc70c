#!/usr/bin/env python3
"""Draws the pointing hands of the first level's hints into assets/sprites/hints.

    python3 scripts/gen_hint_art.py

A white hand with a dark outline, its index finger pointing straight up
(hand.png, the fingertip at the top middle of the picture) and the same hand
turned over, pointing down (hand_down.png, the fingertip at the bottom
middle); the game places each picture by its fingertip. Standard library only; the output is the same on every run.
"""

import math
import os

from gen_ui_art import ROOT, encode_png

OUT = os.path.join(ROOT, "assets", "sprites", "hints")
SIZE = 192
OUTLINE = 9.0
FILL = (255, 255, 255)
INK = (44, 34, 28)


def capsule(px, py, ax, ay, bx, by, r):
    """Signed distance from (px, py) to a capsule from a to b of radius r."""
    dx, dy = bx - ax, by - ay
    t = ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)
    t = max(0.0, min(1.0, t))
    return math.hypot(px - (ax + t * dx), py - (ay + t * dy)) - r


def rounded_box(px, py, cx, cy, hw, hh, r):
    qx, qy = abs(px - cx) - hw + r, abs(py - cy) - hh + r
    return math.hypot(max(qx, 0.0), max(qy, 0.0)) + min(max(qx, qy), 0.0) - r


def hand(px, py):
    """Signed distance to the hand; y grows downwards, the fingertip at the top."""
    parts = [
        capsule(px, py, 84, 24, 84, 112, 18),       # the index finger, pointing up
        capsule(px, py, 104, 108, 150, 108, 14),    # the three fingers curled into the palm,
        capsule(px, py, 104, 134, 148, 134, 14),    # their backs seen as bars
        capsule(px, py, 104, 160, 142, 160, 13),
        capsule(px, py, 52, 150, 40, 116, 15),      # the thumb along the side
        rounded_box(px, py, 100, 150, 46, 36, 20),  # the back of the hand
    ]
    return min(parts)


def creases(px, py):
    """Distance to the thin lines between the curled fingers and along the thumb."""
    lines = [
        abs(capsule(px, py, 104, 108, 150, 108, 14)),
        abs(capsule(px, py, 104, 134, 148, 134, 14)),
        abs(capsule(px, py, 52, 150, 40, 116, 15)),
    ]
    return min(lines)


def coverage(d):
    return max(0.0, min(1.0, 0.5 - d))


def main():
    rgba = bytearray(SIZE * SIZE * 4)
    for y in range(SIZE):
        for x in range(SIZE):
            d = hand(x + 0.5, y + 0.5 + 6)
            outer = coverage(d - OUTLINE)
            inner = coverage(d) * (1.0 - coverage(creases(x + 0.5, y + 0.5 + 6) - 2.5))
            if outer <= 0.0:
                continue
            r = INK[0] + (FILL[0] - INK[0]) * inner
            g = INK[1] + (FILL[1] - INK[1]) * inner
            b = INK[2] + (FILL[2] - INK[2]) * inner
            i = (y * SIZE + x) * 4
            rgba[i:i + 4] = bytes((int(r + 0.5), int(g + 0.5), int(b + 0.5), int(outer * 255 + 0.5)))
    os.makedirs(OUT, exist_ok=True)
    stride = SIZE * 4
    down = b"".join(bytes(rgba[(SIZE - 1 - y) * stride:(SIZE - y) * stride]) for y in range(SIZE))
    for name, pixels in (("hand.png", bytes(rgba)), ("hand_down.png", down)):
        path = os.path.join(OUT, name)
        with open(path, "wb") as f:
            f.write(encode_png(SIZE, SIZE, pixels))
        print("wrote", os.path.relpath(path, ROOT))


if __name__ == "__main__":
    main()
