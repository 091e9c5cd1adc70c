#!/usr/bin/env python3
"""Draws the pictures of the settings popup into assets/sprites/settings.

    python3 scripts/gen_settings_art.py

sound_on is a speaker with two sound waves, sound_off the same speaker with
a cross where the waves were; vibration is a phone between two pairs of
shake marks (the vibration row's picture). All are white on transparent (the
game shows them on tinted plates). Every picture is an RGBA PNG written with
the standard library only (the PNG and shape helpers of gen_ui_art.py), and
the output is the same on every run.
"""

import math
import os

from gen_ui_art import ROOT, coverage, encode_png, picture, sd_round_rect, sd_segment, sd_triangle

SETTINGS = os.path.join(ROOT, "assets", "sprites", "settings")


def sd_speaker(x, y, size):
    """The speaker: a small box and the cone opening to the right."""
    box = sd_round_rect(x, y, size * 0.12, size * 0.38, size * 0.30, size * 0.62, size * 0.03)
    cone = sd_triangle(x, y, (size * 0.20, size * 0.5), (size * 0.50, size * 0.16), (size * 0.50, size * 0.84))
    cone = max(cone, size * 0.24 - x)  # the cone starts at the box
    return min(box, cone - size * 0.02)


def sd_arc(x, y, cx, cy, radius, half_angle, width):
    """A ring segment around (cx, cy), opening to the right, with round ends."""
    dx, dy = x - cx, y - cy
    angle = math.atan2(dy, dx)
    if abs(angle) <= half_angle:
        return abs(math.hypot(dx, dy) - radius) - width
    ends = [(cx + radius * math.cos(a), cy + radius * math.sin(a)) for a in (half_angle, -half_angle)]
    return min(math.hypot(x - ex, y - ey) for ex, ey in ends) - width


def sound_on(size=96):
    def at(x, y):
        d = sd_speaker(x, y, size)
        for radius in (size * 0.16, size * 0.30):
            d = min(d, sd_arc(x, y, size * 0.50, size * 0.5, radius, 0.85, size * 0.04))
        return (1.0, 1.0, 1.0, coverage(d))

    return picture(size, size, at)


def sound_off(size=96):
    def at(x, y):
        d = sd_speaker(x, y, size)
        cross = min(sd_segment(x, y, size * 0.62, size * 0.36, size * 0.86, size * 0.64),
                    sd_segment(x, y, size * 0.62, size * 0.64, size * 0.86, size * 0.36)) - size * 0.045
        return (1.0, 1.0, 1.0, coverage(min(d, cross)))

    return picture(size, size, at)


def vibration(size=96):
    def at(x, y):
        body = sd_round_rect(x, y, size * 0.34, size * 0.14, size * 0.66, size * 0.86, size * 0.07)
        screen = sd_round_rect(x, y, size * 0.40, size * 0.24, size * 0.60, size * 0.70, size * 0.02)
        phone = max(body, -screen)
        button = math.hypot(x - size * 0.5, y - size * 0.78) - size * 0.035
        phone = min(phone, button)
        marks = size
        for side in (-1, 1):
            for k, (length, offset) in enumerate(((0.16, 0.24), (0.10, 0.34))):
                mx = size * (0.5 + side * offset)
                half = size * length
                marks = min(marks, sd_segment(x, y, mx, size * 0.5 - half, mx, size * 0.5 + half))
        return (1.0, 1.0, 1.0, coverage(min(phone, marks - size * 0.035)))

    return picture(size, size, at)


def main():
    os.makedirs(SETTINGS, exist_ok=True)
    pictures = {
        "sound_on.png": sound_on(),
        "sound_off.png": sound_off(),
        "vibration.png": vibration(),
    }
    for name, (w, h, rgba) in pictures.items():
        with open(os.path.join(SETTINGS, name), "wb") as f:
            f.write(encode_png(w, h, rgba))
        print("wrote assets/sprites/settings/" + name)


if __name__ == "__main__":
    main()
