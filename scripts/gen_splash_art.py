#!/usr/bin/env python3
"""Draws the pictures of the splash logo into assets/sprites/splash.

    python3 scripts/gen_splash_art.py

The logo is a turned wooden medallion (a walnut disc with a beaded rim, a
burnt groove and wavy growth rings, so its spin reads) with a maple spindle
laid across it; the glow behind them is a soft white disc the game tints.
Every picture is an RGBA PNG written with the standard library only (the PNG
helpers of gen_ui_art.py), and the output is the same on every run.
"""

import math
import os

from gen_ui_art import ROOT, coverage, encode_png, picture

SPLASH = os.path.join(ROOT, "assets", "sprites", "splash")

# Light from the upper left, a little towards the viewer.
LIGHT = (-0.45, -0.55, 0.70)


def mix(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(len(a)))


def shade(normal):
    """Diffuse light plus a small highlight for a unit normal (x right, y down, z out)."""
    lx, ly, lz = LIGHT
    n = math.sqrt(lx * lx + ly * ly + lz * lz)
    lx, ly, lz = lx / n, ly / n, lz / n
    nx, ny, nz = normal
    diffuse = max(0.0, nx * lx + ny * ly + nz * lz)
    # Blinn highlight with the viewer straight ahead.
    hx, hy, hz = lx, ly, lz + 1.0
    h = math.sqrt(hx * hx + hy * hy + hz * hz)
    shine = max(0.0, (nx * hx + ny * hy + nz * hz) / h) ** 40
    return 0.38 + 0.62 * diffuse, shine


def medallion(size=384):
    """A walnut disc seen from the front: a rounded bead at the rim, a burnt
    groove inside it, a slightly dished face with off-centre growth rings and
    the small chuck mark at the centre."""
    c = size / 2
    rim = size * 0.48
    bead_in = size * 0.405
    groove = size * 0.392
    dark, mid, light = (0.30, 0.17, 0.09), (0.52, 0.32, 0.17), (0.70, 0.47, 0.27)

    def at(x, y):
        dx, dy = x - c, y - c
        r = math.hypot(dx, dy)
        a = coverage(r - rim)
        if a <= 0.0:
            return (0.0, 0.0, 0.0, 0.0)
        ux, uy = (dx / r, dy / r) if r > 1e-6 else (0.0, 0.0)
        angle = math.atan2(dy, dx)
        if r > bead_in:
            # The bead: a half round across the rim.
            t = (r - bead_in) / (rim - bead_in) * 2.0 - 1.0
            t = max(-1.0, min(1.0, t))
            nz = math.sqrt(max(0.0, 1.0 - t * t))
            lit, shine = shade((ux * t, uy * t, nz))
            base = mix(mid, light, 0.35)
        else:
            # The face dips a little towards the centre.
            slope = -0.18 * (r / bead_in)
            lit, shine = shade((ux * slope, uy * slope, 1.0))
            # Growth rings, pushed off centre and waved so that a turn shows.
            warped = r + size * 0.018 * math.sin(3 * angle + 0.7) + size * 0.05 * (dx / size)
            ring = 0.5 + 0.5 * math.sin(warped / size * 2 * math.pi * 11.0)
            ring = ring ** 3
            base = mix(light, mid, 0.45 + 0.45 * ring)
            # A medullary ray or two: thin pale streaks out from the centre.
            for ray in (0.6, 2.4, 4.3):
                off = abs(math.sin(angle - ray))
                if off < 0.02 and r > size * 0.08:
                    base = mix(base, light, 0.45 * (1.0 - off / 0.02))
        col = tuple(v * lit for v in base)
        # The burnt groove between the bead and the face, and the chuck mark.
        for centre, width, depth in ((groove, size * 0.011, 0.85), (size * 0.055, size * 0.008, 0.7)):
            g = max(0.0, 1.0 - abs(r - centre) / width)
            col = mix(col, dark, depth * g)
        col = mix(col, (1.0, 0.93, 0.80), 0.55 * shine)
        return col + (a,)

    return picture(size, size, at)


# The spindle's profile: (centre, half width, radius) bumps over a thin core,
# along the length 0..1, radius as a share of the picture's half height.
SPINDLE_BUMPS = (
    (0.075, 0.030, 0.92),
    (0.135, 0.018, 0.66),
    (0.390, 0.140, 0.88),
    (0.640, 0.020, 0.70),
    (0.700, 0.022, 0.80),
    (0.860, 0.034, 0.94),
)
# Where the turner burnt thin dark lines into it.
SPINDLE_BURNS = (0.105, 0.285, 0.670, 0.900)


def spindle_radius(u):
    if u < 0.035 or u > 0.965:
        return 0.30  # the tenons at either end
    r = 0.40
    for centre, width, height in SPINDLE_BUMPS:
        t = (u - centre) / width
        if abs(t) < 1.0:
            r = max(r, 0.40 + (height - 0.40) * math.sqrt(1.0 - t * t))
    # The long vase swells smoothly rather than as a half round.
    r = max(r, 0.40 + 0.45 * math.exp(-((u - 0.40) / 0.12) ** 2))
    return r


def spindle(width=640, height=160):
    """A maple spindle lying across: beads, coves and a vase, shaded as a turned
    round, with long grain and burnt rings."""
    cy = height / 2
    half = height / 2 - 2
    maple, maple_dark, burn = (0.95, 0.80, 0.56), (0.78, 0.58, 0.35), (0.25, 0.13, 0.06)

    def at(x, y):
        u = x / width
        r = spindle_radius(u) * half
        d = abs(y - cy) - r
        a = coverage(d)
        if a <= 0.0:
            return (0.0, 0.0, 0.0, 0.0)
        v = max(-1.0, min(1.0, (y - cy) / max(r, 1e-3)))
        nz = math.sqrt(max(0.0, 1.0 - v * v))
        lit, shine = shade((0.0, v, nz))
        # Long grain along the spindle, bent by the turned surface.
        grain = 0.5 + 0.5 * math.sin((y - cy) * 0.55 + 6.0 * math.sin(u * 9.0) + 3.0 * v)
        col = mix(maple, maple_dark, 0.35 * grain ** 4)
        for b in SPINDLE_BURNS:
            g = max(0.0, 1.0 - abs(u - b) * width / 2.2)
            col = mix(col, burn, 0.9 * g)
        col = tuple(c * lit for c in col)
        col = mix(col, (1.0, 0.97, 0.88), 0.6 * shine)
        return col + (a,)

    return picture(width, height, at)


def glow(size=256):
    c = size / 2

    def at(x, y):
        r = math.hypot(x - c, y - c) / c
        return (1.0, 1.0, 1.0, max(0.0, 1.0 - r) ** 2)

    return picture(size, size, at)


def main():
    os.makedirs(SPLASH, exist_ok=True)
    pictures = {
        "medallion.png": medallion(),
        "spindle.png": spindle(),
        "glow.png": glow(),
    }
    for name, (w, h, rgba) in pictures.items():
        with open(os.path.join(SPLASH, name), "wb") as f:
            f.write(encode_png(w, h, rgba))
        print("wrote assets/sprites/splash/" + name)


if __name__ == "__main__":
    main()
