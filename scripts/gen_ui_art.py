#!/usr/bin/env python3
"""Draws the pictures of the shared overlays and popups into assets/sprites/ui.

    python3 scripts/gen_ui_art.py

Icons are white on transparent (the game tints them); the progress bar is
drawn at the size it is shown, so its round ends stay round. Every picture is
an RGBA PNG written with the standard library only, and the output is the
same on every run.
"""

import math
import os
import struct
import zlib

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
UI = os.path.join(ROOT, "assets", "sprites", "ui")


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


def picture(width, height, colour_at):
    """colour_at(x, y) -> (r, g, b, a) in 0..1 at the pixel centre, rows top to bottom."""
    out = bytearray()
    for y in range(height):
        for x in range(width):
            r, g, b, a = colour_at(x + 0.5, y + 0.5)
            out += bytes(int(round(max(0.0, min(1.0, c)) * 255)) for c in (r, g, b, a))
    return width, height, out


def sd_round_rect(x, y, x0, y0, x1, y1, radius):
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    hx, hy = (x1 - x0) / 2 - radius, (y1 - y0) / 2 - radius
    qx, qy = abs(x - cx) - hx, abs(y - cy) - hy
    outside = math.hypot(max(qx, 0.0), max(qy, 0.0))
    return outside + min(max(qx, qy), 0.0) - radius


def sd_segment(x, y, ax, ay, bx, by):
    px, py, dx, dy = x - ax, y - ay, bx - ax, by - ay
    t = max(0.0, min(1.0, (px * dx + py * dy) / (dx * dx + dy * dy)))
    return math.hypot(px - dx * t, py - dy * t)


def white(alpha):
    return (1.0, 1.0, 1.0, alpha)


def gear(size=96):
    c = size / 2
    teeth, outer, inner, hole = 8, size * 0.46, size * 0.36, size * 0.15

    def at(x, y):
        dx, dy = x - c, y - c
        r = math.hypot(dx, dy)
        angle = math.atan2(dy, dx)
        # A tooth is a flat-topped bump: the rim radius steps up over a
        # share of each tooth's arc, with soft flanks.
        phase = (angle / (2 * math.pi) * teeth) % 1.0
        tooth = 1.0 - min(1.0, max(0.0, (abs(phase - 0.5) - 0.2) / 0.08))
        rim = inner + (outer - inner) * tooth
        d = max(r - rim, hole - r)
        return white(coverage(d))

    return picture(size, size, at)


def close(size=64):
    a, b, w = size * 0.28, size * 0.72, size * 0.075

    def at(x, y):
        d = min(sd_segment(x, y, a, a, b, b), sd_segment(x, y, a, b, b, a)) - w
        return white(coverage(d))

    return picture(size, size, at)


def restart(size=96):
    c, radius, w = size / 2, size * 0.30, size * 0.075
    gap_from, gap_to = math.radians(-80), math.radians(0)  # screen angles, y down

    def at(x, y):
        dx, dy = x - c, y - c
        angle = math.atan2(dy, dx)
        in_gap = gap_from < angle < gap_to
        ring = abs(math.hypot(dx, dy) - radius) - w
        if in_gap:
            # A round cap on the tail end; the head covers the other.
            ring = math.hypot(x - c - radius * math.cos(gap_to), y - c - radius * math.sin(gap_to)) - w
        # The arrow head sits on the gap's upper end and points along the turn.
        tip_angle = gap_from
        hx, hy = c + radius * math.cos(tip_angle), c + radius * math.sin(tip_angle)
        tx, ty = -math.sin(tip_angle), math.cos(tip_angle)  # turning direction
        nx, ny = math.cos(tip_angle), math.sin(tip_angle)
        head = size * 0.17
        # Base across the ring's end, tip pointing on into the gap.
        # (The base reaches a little back over the ring, so no seam shows.)
        bx, by = hx - tx * head * 0.15, hy - ty * head * 0.15
        p = [(hx + tx * head * 1.1, hy + ty * head * 1.1),
             (bx + nx * head * 0.85, by + ny * head * 0.85),
             (bx - nx * head * 0.85, by - ny * head * 0.85)]
        tri = sd_triangle(x, y, *p)
        return white(coverage(min(ring, tri)))

    return picture(size, size, at)


def back(size=96):
    """An arrow pointing left: a shaft with a chevron head."""
    w = size * 0.075
    left, right, mid = size * 0.24, size * 0.76, size / 2
    wing = size * 0.22

    def at(x, y):
        d = min(sd_segment(x, y, left, mid, right, mid),
                sd_segment(x, y, left, mid, left + wing, mid - wing),
                sd_segment(x, y, left, mid, left + wing, mid + wing)) - w
        return white(coverage(d))

    return picture(size, size, at)


def forward(size=96):
    """The back arrow mirrored: pointing right."""
    w, h, rgba = back(size)
    mirrored = bytearray(len(rgba))
    for y in range(h):
        for x in range(w):
            src, dst = (y * w + (w - 1 - x)) * 4, (y * w + x) * 4
            mirrored[dst:dst + 4] = rgba[src:src + 4]
    return w, h, bytes(mirrored)


def sd_triangle(x, y, a, b, c):
    def edge(p, q):
        ex, ey = q[0] - p[0], q[1] - p[1]
        return ((x - p[0]) * ey - (y - p[1]) * ex) / math.hypot(ex, ey)

    d = [edge(a, b), edge(b, c), edge(c, a)]
    if all(v <= 0 for v in d) or all(v >= 0 for v in d):
        return -min(abs(v) for v in d)
    return min(sd_segment(x, y, *a, *b), sd_segment(x, y, *b, *c), sd_segment(x, y, *c, *a))


def bar(width, height, top, bottom, rim=None):
    """A pill of the given size, a vertical gradient from `top` to `bottom` (rgb 0..1)."""
    radius = height / 2

    def at(x, y):
        d = sd_round_rect(x, y, 0, 0, width, height, radius)
        t = y / height
        r, g, b = (top[i] + (bottom[i] - top[i]) * t for i in range(3))
        if rim is not None and d > -2.0:
            r, g, b = rim
        return (r, g, b, coverage(d))

    return picture(width, height, at)


def main():
    os.makedirs(UI, exist_ok=True)
    pictures = {
        "gear.png": gear(),
        "close.png": close(),
        "restart.png": restart(),
        "back.png": back(),
        "forward.png": forward(),
        "bar_track.png": bar(720, 44, (0.10, 0.08, 0.07), (0.20, 0.17, 0.15), rim=(0.36, 0.31, 0.27)),
        "bar_fill.png": bar(720, 44, (1.00, 0.83, 0.42), (0.93, 0.55, 0.16)),
    }
    for name, (w, h, rgba) in pictures.items():
        with open(os.path.join(UI, name), "wb") as f:
            f.write(encode_png(w, h, rgba))
        print("wrote assets/sprites/ui/" + name)


if __name__ == "__main__":
    main()
