#!/usr/bin/env python3
"""Draws the pictures of the main menu and its shop into assets/sprites/menu.

    python3 scripts/gen_menu_art.py

The backdrop is a warm workshop wall, darker at the edges; the logo is a
turned spindle in wood colours with its beads and coves; the play and bag
marks are white (the game shows them on tinted buttons); the owned check is
a green disc of its own colour. Every picture is an RGBA PNG written with
the standard library only (the PNG and shape helpers of gen_ui_art.py), and
the output is the same on every run.
"""

import math
import os

from gen_ui_art import ROOT, coverage, encode_png, picture, sd_round_rect, sd_segment, sd_triangle

MENU = os.path.join(ROOT, "assets", "sprites", "menu")


def mix(a, b, t):
    t = max(0.0, min(1.0, t))
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(len(a)))


def backdrop(width=180, height=320):
    """Warm brown, lighter in the upper middle, with faint vertical boards."""
    light, dark = (0.42, 0.27, 0.16), (0.15, 0.09, 0.06)

    def at(x, y):
        u, v = x / width, y / height
        glow = math.hypot((u - 0.5) * 1.2, (v - 0.32) * 0.9)
        colour = mix(light, dark, glow * 1.35)
        # Boards: a thin dark seam every sixth of the width, and a soft grain.
        seam = abs((u * 6.0) % 1.0 - 0.5)
        if seam > 0.485:
            colour = mix(colour, dark, 0.35)
        grain = 0.012 * math.sin(v * 60.0 + math.sin(u * 23.0) * 2.0)
        colour = tuple(c + grain for c in colour)
        return colour + (1.0,)

    return picture(width, height, at)


def spindle_radius(t):
    """The spindle's radius (share of its half height) along its length, t in 0..1."""
    if t < 0.06 or t > 0.94:
        return 0.18  # the tenons held by the lathe's centres
    beads = [(0.16, 0.10, 0.85), (0.84, 0.10, 0.85), (0.5, 0.09, 0.98)]
    r = 0.52 + 0.12 * math.cos((t - 0.5) * math.pi * 2.0)  # a gentle belly
    for centre, width, height in beads:
        k = (t - centre) / width
        if abs(k) < 1.0:
            r = max(r, height * math.sqrt(1.0 - k * k))
    for centre in (0.29, 0.71):  # coves either side of the middle bead
        k = (t - centre) / 0.07
        if abs(k) < 1.0:
            r -= 0.18 * (1.0 - k * k)
    return r


def logo(width=640, height=300):
    """A turned spindle lying on the lathe's axis, lit from above."""
    x0, x1 = width * 0.05, width * 0.95
    cy, half = height * 0.5, height * 0.46
    wood_light, wood, wood_dark = (0.98, 0.80, 0.52), (0.86, 0.58, 0.30), (0.45, 0.25, 0.11)

    def at(x, y):
        if x < x0 - 2 or x > x1 + 2:
            return (0.0, 0.0, 0.0, 0.0)
        t = (x - x0) / (x1 - x0)
        r = spindle_radius(min(1.0, max(0.0, t))) * half
        d = abs(y - cy) - r
        if t < 0.0:
            d = max(d, x0 - x)
        if t > 1.0:
            d = max(d, x - x1)
        a = coverage(d)
        if a <= 0.0:
            return (0.0, 0.0, 0.0, 0.0)
        # Round in section: bright band above the axis, dark toward the rims.
        s = (y - cy) / max(r, 1.0)
        light = 1.0 - abs(s + 0.35) * 0.9
        colour = mix(wood_dark, wood, light * 1.6)
        colour = mix(colour, wood_light, max(0.0, light - 0.55) * 2.2)
        # Turning rings: thin darker lines around the wood.
        ring = abs(math.sin(t * 140.0))
        if ring < 0.08:
            colour = mix(colour, wood_dark, 0.25)
        # A dark outline keeps the shape clear on the backdrop.
        if d > -3.0:
            colour = mix(colour, (0.22, 0.12, 0.05), 0.8)
        return colour + (a,)

    return picture(width, height, at)


def play(size=96):
    def at(x, y):
        d = sd_triangle(x, y, (size * 0.28, size * 0.16), (size * 0.28, size * 0.84), (size * 0.84, size * 0.5))
        return (1.0, 1.0, 1.0, coverage(d - size * 0.03))

    return picture(size, size, at)


def bag(size=96):
    """A shopping bag: a rounded body and an arched handle."""

    def at(x, y):
        body = sd_round_rect(x, y, size * 0.16, size * 0.34, size * 0.84, size * 0.9, size * 0.08)
        r = math.hypot(x - size * 0.5, y - size * 0.36)
        handle = abs(r - size * 0.2) - size * 0.045
        if y > size * 0.36:
            handle = max(handle, size * 0.36 - y + 0.0)
        shape = min(body, handle if y <= size * 0.36 else body)
        # Two holes where the handle meets the bag.
        holes = min(math.hypot(x - size * 0.3, y - size * 0.46), math.hypot(x - size * 0.7, y - size * 0.46))
        shape = max(shape, -(holes - size * 0.04))
        return (1.0, 1.0, 1.0, coverage(shape))

    return picture(size, size, at)


def check(size=96):
    """The owned mark: a green disc with a white tick."""
    c = size / 2
    green_light, green_dark = (0.45, 0.85, 0.35), (0.18, 0.56, 0.20)

    def at(x, y):
        disc = math.hypot(x - c, y - c) - size * 0.46
        tick = min(sd_segment(x, y, size * 0.27, size * 0.52, size * 0.43, size * 0.68),
                   sd_segment(x, y, size * 0.43, size * 0.68, size * 0.73, size * 0.34)) - size * 0.065
        colour = mix(green_light, green_dark, y / size)
        if disc > -size * 0.04:
            colour = mix(colour, (0.10, 0.35, 0.12), 0.6)
        if tick < 0.5:
            colour = mix(colour, (1.0, 1.0, 1.0), coverage(tick))
        return colour + (coverage(disc),)

    return picture(size, size, at)


def main():
    os.makedirs(MENU, exist_ok=True)
    pictures = {
        "backdrop.png": backdrop(),
        "logo.png": logo(),
        "play.png": play(),
        "bag.png": bag(),
        "check.png": check(),
    }
    for name, (w, h, rgba) in pictures.items():
        with open(os.path.join(MENU, name), "wb") as f:
            f.write(encode_png(w, h, rgba))
        print("wrote assets/sprites/menu/" + name)


if __name__ == "__main__":
    main()
