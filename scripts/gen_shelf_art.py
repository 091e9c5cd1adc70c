#!/usr/bin/env python3
"""Draws the pictures of the Shelf screen into assets/sprites/shelf.

    python3 scripts/gen_shelf_art.py

The wall is a dark walnut panel of vertical boards, lighter behind the upper
middle; the board is one shelf plank seen from a little above, its top face
lit and its front edge in shade, with a soft shadow under it; the mark is a
white shelf holding three turned pieces, for the main menu's Shelf button
(the game tints its plate), and the export mark an arrow into a tray. Every picture is an RGBA PNG written with the
standard library only (the PNG and shape helpers of gen_ui_art.py), and the
output is the same on every run.
"""

import math
import os

from gen_menu_art import mix
from gen_ui_art import ROOT, coverage, encode_png, picture, sd_round_rect, sd_triangle

SHELF = os.path.join(ROOT, "assets", "sprites", "shelf")


def grain(u, v, scale):
    """A soft lengthwise wood grain, -1..1."""
    return math.sin(v * scale + math.sin(u * 9.0) * 1.7 + math.sin(u * 31.0) * 0.4)


def wall(width=180, height=320):
    """Dark walnut boards standing side by side, a warm glow behind the middle."""
    light, dark = (0.36, 0.22, 0.13), (0.11, 0.07, 0.05)

    def at(x, y):
        u, v = x / width, y / height
        glow = math.hypot((u - 0.5) * 1.1, (v - 0.4) * 0.8)
        colour = mix(light, dark, glow * 1.4)
        seam = abs((u * 5.0) % 1.0 - 0.5)
        if seam > 0.48:
            colour = mix(colour, dark, 0.45)
        g = 0.018 * grain(v * 3.0, u * 5.0 % 1.0, 40.0)
        return tuple(c + g for c in colour) + (1.0,)

    return picture(width, height, at)


def board(width=512, height=72):
    """A plank: the lit top face, the shaded front edge, a shadow below."""
    top_face, front, shadow_rows = 0.38, 0.78, 0.22
    top_light, top_dark = (0.86, 0.62, 0.38), (0.70, 0.47, 0.26)
    front_light, front_dark = (0.55, 0.33, 0.17), (0.38, 0.22, 0.11)

    def at(x, y):
        u, v = x / width, y / height
        if v < top_face:
            t = v / top_face
            colour = mix(top_light, top_dark, t * 0.8)
            colour = tuple(c + 0.03 * grain(u, t, 18.0) for c in colour)
            alpha = 1.0
        elif v < front:
            t = (v - top_face) / (front - top_face)
            colour = mix(front_light, front_dark, t)
            colour = tuple(c + 0.025 * grain(u * 1.3, t, 11.0) for c in colour)
            # A bright arris where the top meets the front.
            if t < 0.06:
                colour = mix(colour, (0.95, 0.75, 0.5), 0.5)
            alpha = 1.0
        else:
            t = (v - front) / shadow_rows
            colour = (0.0, 0.0, 0.0)
            alpha = 0.45 * (1.0 - t) ** 2
        # The plank's two ends: rounded off a little so it does not look cut by the screen.
        edge = min(u, 1.0 - u) * width
        if edge < 3.0:
            alpha *= max(0.0, edge / 3.0)
        return colour + (alpha,)

    return picture(width, height, at)


def mark(size=96):
    """White: a shelf board on two brackets with three turned pieces on it."""

    def at(x, y):
        px, py = x / size, y / size
        d = sd_round_rect(px, py, 0.06, 0.70, 0.94, 0.79, 0.02)
        d = min(d, sd_round_rect(px, py, 0.14, 0.79, 0.23, 0.93, 0.02))
        d = min(d, sd_round_rect(px, py, 0.77, 0.79, 0.86, 0.93, 0.02))
        # Three pieces standing on the board: a vase, a bead column, a vase.
        for centre, height in ((0.22, 0.46), (0.5, 0.58), (0.78, 0.46)):
            bottom, top = 0.66, 0.66 - height
            if top <= py <= bottom:
                t = (bottom - py) / height
                r = 0.055 + 0.05 * math.sin(t * math.pi * 1.2) ** 2
                if t > 0.85:
                    r = 0.04
                d = min(d, abs(px - centre) - r)
        return (1.0, 1.0, 1.0, coverage(d * size))

    return picture(size, size, at)


def export(size=96):
    """White: an arrow down into an open tray."""

    def at(x, y):
        px, py = x / size, y / size
        d = sd_round_rect(px, py, 0.44, 0.12, 0.56, 0.52, 0.03)
        d = min(d, sd_triangle(px, py, (0.26, 0.46), (0.74, 0.46), (0.5, 0.70)))
        d = min(d, sd_round_rect(px, py, 0.12, 0.80, 0.88, 0.90, 0.03))
        d = min(d, sd_round_rect(px, py, 0.12, 0.58, 0.22, 0.90, 0.03))
        d = min(d, sd_round_rect(px, py, 0.78, 0.58, 0.88, 0.90, 0.03))
        return (1.0, 1.0, 1.0, coverage(d * size))

    return picture(size, size, at)


def main():
    os.makedirs(SHELF, exist_ok=True)
    pictures = {"wall.png": wall(), "board.png": board(), "mark.png": mark(), "export.png": export()}
    for name, (w, h, rgba) in pictures.items():
        with open(os.path.join(SHELF, name), "wb") as f:
            f.write(encode_png(w, h, rgba))
        print("wrote assets/sprites/shelf/" + name)


if __name__ == "__main__":
    main()
