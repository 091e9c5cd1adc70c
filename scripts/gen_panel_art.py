#!/usr/bin/env python3
"""Draws the pictures of the level-complete panel into assets/sprites/panel.

    python3 scripts/gen_panel_art.py

The card, the ribbon, the buttons and the star are shaded in greys so the
game tints them (a gold star, a green Next button). The coins the panel
flies are the game's one coin picture, drawn by gen_art.py (ui/coin.png).
The spark is a soft white glow for the fireworks. Every picture is an
RGBA PNG written with the standard library only (the PNG and shape helpers of
gen_ui_art.py), and the output is the same on every run.
"""

import math
import os

from gen_ui_art import ROOT, coverage, encode_png, picture, sd_round_rect, sd_segment, sd_triangle

PANEL = os.path.join(ROOT, "assets", "sprites", "panel")


def mix(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(len(a)))


def over(top, bottom):
    """`top` (rgba) composited over `bottom` (rgba)."""
    ta, ba = top[3], bottom[3]
    a = ta + ba * (1 - ta)
    if a <= 0:
        return (0.0, 0.0, 0.0, 0.0)
    return tuple((top[i] * ta + bottom[i] * ba * (1 - ta)) / a for i in range(3)) + (a,)


def sd_polygon(x, y, points):
    """Signed distance (pixels) to a closed polygon: negative inside."""
    inside = False
    d = float("inf")
    for k, (ax, ay) in enumerate(points):
        bx, by = points[(k + 1) % len(points)]
        d = min(d, sd_segment(x, y, ax, ay, bx, by))
        if (ay > y) != (by > y) and x < ax + (y - ay) * (bx - ax) / (by - ay):
            inside = not inside
    return -d if inside else d


def sd_star(x, y, cx, cy, outer, inner):
    """Signed distance (pixels) to a five-pointed star, a point up."""
    points = []
    for k in range(10):
        radius = outer if k % 2 == 0 else inner
        angle = -math.pi / 2 + k * math.pi / 5
        points.append((cx + radius * math.cos(angle), cy + radius * math.sin(angle)))
    return sd_polygon(x, y, points)


def star(size=160):
    c = size / 2
    outer, inner = size * 0.47, size * 0.47 * 0.48

    def at(x, y):
        d = sd_star(x, y, c, c + size * 0.03, outer, inner)
        # Light from the top left: the upper half bright, a darker rim all round.
        shade = 1.0 - 0.28 * (y / size)
        if d > -size * 0.045:
            shade *= 0.72
        highlight = max(0.0, 1.0 - math.hypot(x - c * 0.8, y - c * 0.7) / (size * 0.22))
        v = min(1.0, shade + 0.25 * highlight)
        return (v, v, v, coverage(d))

    return picture(size, size, at)


def card(size=128, radius=36, border=6):
    """The panel's backdrop: a rounded card with a frame and a soft shadow below."""

    def at(x, y):
        shadow_d = sd_round_rect(x, y, 4, 10, size - 4, size - 2, radius)
        shadow = (0.0, 0.0, 0.0, 0.35 * max(0.0, min(1.0, -shadow_d / 6 + 0.5)))
        d = sd_round_rect(x, y, 4, 2, size - 4, size - 10, radius)
        if d > -border:
            colour = (0.80, 0.80, 0.80)
        else:
            colour = mix((1.0, 1.0, 1.0), (0.94, 0.94, 0.94), y / size)
        return over(colour + (coverage(d),), shadow)

    return picture(size, size, at)


def ribbon(width=384, height=96):
    """A banner with notched tails for the panel's title."""
    fold = width * 0.09

    def at(x, y):
        # The middle band, and two tails set a little lower and behind it.
        band = sd_round_rect(x, y, fold, 4, width - fold, height - 22, 10)
        tail_top, tail_bottom = 22, height - 4
        tails = min(sd_round_rect(x, y, 2, tail_top, fold * 1.6, tail_bottom, 4),
                    sd_round_rect(x, y, width - fold * 1.6, tail_top, width - 2, tail_bottom, 4))
        # A notch cut into each tail's outer end.
        mid = (tail_top + tail_bottom) / 2
        notch = min(sd_triangle(x, y, (0, tail_top), (0, tail_bottom), (fold * 0.55, mid)),
                    sd_triangle(x, y, (width, tail_top), (width, tail_bottom), (width - fold * 0.55, mid)))
        tails = max(tails, -notch)
        if band <= 0.5:
            v = 1.0 - 0.22 * (y / height)
            if band > -4:
                v *= 0.8
            return (v, v, v, coverage(band))
        v = 0.62
        return (v, v, v, coverage(tails))

    return picture(width, height, at)


def button(size=96, radius=30, lip=8):
    """A rounded button face: light on top, with a darker lip along the bottom."""

    def at(x, y):
        d = sd_round_rect(x, y, 2, 2, size - 2, size - 2, radius)
        face = sd_round_rect(x, y, 2, 2, size - 2, size - 2 - lip, radius)
        if face <= 0:
            v = 1.0 - 0.18 * (y / size)
            gloss = 0.12 if y < size * 0.4 else 0.0
            v = min(1.0, v + gloss)
        else:
            v = 0.62
        return (v, v, v, coverage(d))

    return picture(size, size, at)


def spark(size=32):
    c = size / 2

    def at(x, y):
        r = math.hypot(x - c, y - c) / c
        a = max(0.0, 1.0 - r) ** 2
        return (1.0, 1.0, 1.0, a)

    return picture(size, size, at)


def video(size=64):
    """A film frame with a play mark: the rewarded-video badge on a button."""

    def at(x, y):
        frame = sd_round_rect(x, y, size * 0.08, size * 0.2, size * 0.92, size * 0.8, size * 0.1)
        hole = sd_triangle(x, y, (size * 0.4, size * 0.34), (size * 0.4, size * 0.66), (size * 0.66, size * 0.5))
        return (1.0, 1.0, 1.0, coverage(max(frame, -hole)))

    return picture(size, size, at)


def arrow(size=64):
    """A chevron pointing right: the Next Level mark."""

    def at(x, y):
        tip = sd_triangle(x, y, (size * 0.30, size * 0.18), (size * 0.30, size * 0.82), (size * 0.80, size * 0.5))
        cut = sd_triangle(x, y, (size * 0.16, size * 0.18), (size * 0.16, size * 0.82), (size * 0.56, size * 0.5))
        return (1.0, 1.0, 1.0, coverage(max(tip, -cut)))

    return picture(size, size, at)


def main():
    os.makedirs(PANEL, exist_ok=True)
    pictures = {
        "star.png": star(),
        "card.png": card(),
        "ribbon.png": ribbon(),
        "button.png": button(),
        "spark.png": spark(),
        "video.png": video(),
        "arrow.png": arrow(),
    }
    for name, (w, h, rgba) in pictures.items():
        with open(os.path.join(PANEL, name), "wb") as f:
            f.write(encode_png(w, h, rgba))
        print("wrote assets/sprites/panel/" + name)


if __name__ == "__main__":
    main()
