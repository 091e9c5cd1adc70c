#!/usr/bin/env python3
"""Procedural sprite generator for Spindle.

Writes every picture under assets/sprites/ from code, using only the Python
standard library, so the art can be rebuilt and tweaked without any editor:

    python3 scripts/gen_art.py                          # (re)write all sprites
    python3 scripts/gen_art.py --check                  # re-read PNGs, check the level rules
    python3 scripts/gen_art.py --contact-sheet out.png  # tile every sprite for review

Output is deterministic (fixed seeds, no clock or hash-order dependence), so a
re-run produces byte-identical files.

Drawing model: shapes are signed distance functions (negative inside) in
pixel coordinates. The rasteriser tests each pixel centre; pixels near an edge
are supersampled 4x4, which gives anti-aliased edges that stay within one
pixel. Paint is composited "over" in premultiplied float RGBA.
"""

import json
import math
import os
import random
import struct
import sys
import zlib

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SPRITES = os.path.join(ROOT, "assets", "sprites")
SEED = 20240611

# ---------------------------------------------------------------------------
# Level target shapes
#
# A level picture is 256 x 256: columns run along the log, the middle row is
# the log axis, and the log radius is R = 86 px: the game scene's log (radius
# 1.5, length 4.5) reads rows 42 .. 127 below the axis (the band formula of
# game_target_radii), so a picture drawn to that scale reads back as drawn.
# Each profile r(t), t = 0..1 along the log, is a fraction of R built from:
#   knots  - (t, r, curve) points; curve says how to get there from the
#            previous knot: line, ease (S-curve), out / in (quarter sine that
#            bulges outward / hollows inward), arc_out / arc_in (the same with
#            a quarter ellipse, i.e. a vertical tangent like a bead or fillet)
#   extras - ("bead", t, half_width[, height])  rounded ring standing on the
#                                                knot curve (round by default)
#            ("disc", t, half_width, top, corner) flat collar with round corners
#            ("ball", t, radius)                  true circle on the axis
#            ("cove", t, half_width[, depth])     groove cut into the knot curve
#            ("vee", t, half_width, depth)         V-groove with straight sides
#            (t and half widths in log length, radii in log radius; a round
#             feature is 3x as deep in radius units as it is wide in t)
# The ends of the log are parted down to a thin stub where the centres hold it.
# The shapes are drawn in the order of LEVELS below, which teaches one
# technique at a time. `--check` scores each level as the game does and fails
# unless one constant-radius cut earns no star, a careful trace with the fresh
# install's chisel earns three, every level leaves less slack for error than
# the one before it, the careful trace with a steady 2 % wobble still earns a
# star on the first five, level 1 (the plain taper) is the easiest of all to
# earn one star on, no two neighbours share a shape family, and the
# techniques are first taught in the order of TECHNIQUES, each with its card
# line in every language. The list order is the order of play and gives the
# level numbers (saved progress is matched by number).
# ---------------------------------------------------------------------------
LOG_RADIUS = 86.0
END_STUB_T = 0.035        # parting cut at both ends (fraction of length)
END_STUB_R = 0.22
R_MIN, R_MAX = 0.15, 0.95

SHAPES = {
    # Fine work for the end of the list: little wood to take, exactly.
    "Napkin Ring": (
        [(0.0, 0.95, ""), (1.0, 0.95, "line")],
        [("vee", 0.22, 0.05, 0.2), ("cove", 0.5, 0.12, 0.3), ("vee", 0.78, 0.05, 0.2)]),
    "Pen": (
        [(0.0, 0.5, ""), (0.2, 0.88, "ease"), (1.0, 0.9, "line")],
        [("bead", 0.3, 0.02), ("vee", 0.75, 0.04, 0.12)]),
    # Lessons: each shows one technique on its own.
    "Tapered Peg": (
        [(0.0, 0.15, ""), (1.0, 0.9, "line")],
        []),
    "Bead Dowel": (
        [(0.0, 0.18, ""), (1.0, 0.18, "line")],
        [("bead", 0.27, 0.17, 0.6), ("bead", 0.73, 0.17, 0.6)]),
    "Thread Spool": (
        [(0.0, 0.8, ""), (1.0, 0.8, "line")],
        [("cove", 0.5, 0.34, 0.5)]),
    "Stepped Peg": (
        [(0.0, 0.3, ""), (0.33, 0.3, "line"), (0.35, 0.55, "arc_out"), (0.66, 0.55, "line"),
         (0.68, 0.8, "arc_out"), (1.0, 0.8, "line")],
        []),
    "Collar Rod": (
        [(0.0, 0.25, ""), (1.0, 0.25, "line")],
        [("disc", 0.22, 0.075, 0.8, 0.008), ("disc", 0.5, 0.075, 0.8, 0.008), ("disc", 0.78, 0.075, 0.8, 0.008)]),
    "Chair Rung": (
        [(0.0, 0.3, ""), (0.22, 0.3, "line"), (0.24, 0.72, "arc_out"), (0.5, 0.82, "out"),
         (0.76, 0.72, "in"), (0.78, 0.3, "arc_out"), (1.0, 0.3, "line")],
        []),
    "Grooved Dowel": (
        [(0.0, 0.85, ""), (1.0, 0.85, "line")],
        [("vee", 0.2, 0.08, 0.36), ("vee", 0.4, 0.08, 0.36), ("vee", 0.6, 0.08, 0.36), ("vee", 0.8, 0.08, 0.36)]),
    "Dinner Bell": (
        [(0.0, 0.22, ""), (0.3, 0.24, "line"), (0.7, 0.62, "ease"), (0.9, 0.85, "out"),
         (1.0, 0.85, "line")],
        []),
    "Honey Dipper": (
        [(0.0, 0.18, ""), (0.42, 0.2, "line"), (0.47, 0.68, "arc_out"), (0.92, 0.68, "line"),
         (0.965, 0.3, "arc_out"), (1.0, 0.3, "line")],
        [("vee", 0.6, 0.03, 0.12), ("vee", 0.68, 0.03, 0.12), ("vee", 0.76, 0.03, 0.12),
         ("vee", 0.84, 0.03, 0.12)]),
    "Ring Stand": (
        [(0.0, 0.95, ""), (0.26, 0.95, "line"), (0.3, 0.4, "arc_out"), (0.42, 0.3, "in"),
         (0.85, 0.18, "line"), (1.0, 0.15, "line")],
        [("bead", 0.28, 0.015)]),
    "Spinning Top": (
        [(0.0, 0.15, ""), (0.3, 0.16, "line"), (0.36, 0.4, "out"), (0.55, 0.92, "arc_out"),
         (0.62, 0.92, "line"), (0.95, 0.18, "in"), (1.0, 0.15, "line")],
        []),
    "Bishop": (
        [(0.0, 0.9, ""), (0.16, 0.9, "line"), (0.19, 0.68, "arc_out"), (0.21, 0.66, "line"),
         (0.25, 0.58, "line"), (0.5, 0.22, "in"), (0.62, 0.2, "line"), (0.72, 0.6, "arc_out"),
         (0.87, 0.16, "out"), (1.0, 0.15, "line")],
        [("bead", 0.14, 0.016), ("disc", 0.525, 0.02, 0.48, 0.01), ("cove", 0.745, 0.009, 0.1),
         ("ball", 0.915, 0.19)]),
    "Queen": (
        [(0.0, 0.9, ""), (0.15, 0.9, "line"), (0.18, 0.7, "arc_out"), (0.2, 0.68, "line"),
         (0.25, 0.56, "line"), (0.51, 0.24, "in"), (0.61, 0.22, "line"), (0.79, 0.72, "in"),
         (0.83, 0.72, "line"), (0.87, 0.26, "arc_out"), (0.885, 0.15, "line"), (1.0, 0.15, "line")],
        [("bead", 0.125, 0.014), ("disc", 0.53, 0.02, 0.48, 0.01), ("cove", 0.81, 0.008, 0.1),
         ("ball", 0.925, 0.2)]),
    "Mallet": (
        [(0.0, 0.22, ""), (0.55, 0.26, "line"), (0.6, 0.78, "arc_out"), (0.95, 0.78, "line"),
         (1.0, 0.6, "ease")],
        []),
    "Candlestick": (
        [(0.0, 0.92, ""), (0.12, 0.92, "line"), (0.15, 0.82, "arc_out"), (0.2, 0.4, "ease"),
         (0.3, 0.36, "line"), (0.4, 0.56, "out"), (0.52, 0.26, "in"), (0.76, 0.24, "line"),
         (0.8, 0.3, "line"), (0.88, 0.7, "arc_out"), (1.0, 0.72, "line")],
        [("bead", 0.19, 0.02), ("disc", 0.55, 0.016, 0.44, 0.008), ("bead", 0.66, 0.018),
         ("bead", 0.945, 0.016)]),
    "King": (
        [(0.0, 0.92, ""), (0.15, 0.92, "line"), (0.18, 0.72, "arc_out"), (0.2, 0.7, "line"),
         (0.25, 0.58, "line"), (0.48, 0.26, "in"), (0.58, 0.24, "line"), (0.7, 0.62, "in"),
         (0.81, 0.66, "line"), (0.86, 0.24, "arc_out"), (0.88, 0.17, "line"), (1.0, 0.17, "line")],
        [("bead", 0.125, 0.014), ("disc", 0.5, 0.02, 0.5, 0.01), ("disc", 0.705, 0.012, 0.56, 0.006),
         ("disc", 0.815, 0.014, 0.6, 0.007), ("disc", 0.92, 0.012, 0.32, 0.004)]),
    "Acorn Finial": (
        [(0.0, 0.3, ""), (0.3, 0.34, "line"), (0.34, 0.7, "arc_out"), (0.5, 0.86, "out"),
         (0.62, 0.7, "in"), (0.64, 0.58, "line"), (0.9, 0.24, "out"), (1.0, 0.2, "line")],
        [("bead", 0.2, 0.02), ("cove", 0.63, 0.01, 0.1)]),
    "Screwdriver": (
        [(0.0, 0.24, ""), (0.45, 0.24, "line"), (0.5, 0.72, "arc_out"), (0.92, 0.78, "out"),
         (1.0, 0.5, "ease")],
        [("cove", 0.58, 0.008, 0.1), ("cove", 0.64, 0.008, 0.1), ("cove", 0.7, 0.008, 0.1),
         ("cove", 0.76, 0.008, 0.1), ("cove", 0.82, 0.008, 0.1)]),
    "Dumbbell": (
        [(0.0, 0.8, ""), (0.22, 0.8, "line"), (0.3, 0.2, "arc_out"), (0.7, 0.2, "line"),
         (0.78, 0.8, "arc_out"), (1.0, 0.8, "line")],
        []),
    "Goblet": (
        [(0.0, 0.74, ""), (0.07, 0.74, "line"), (0.09, 0.66, "arc_out"), (0.2, 0.18, "in"),
         (0.46, 0.18, "line"), (0.5, 0.24, "ease"), (0.8, 0.84, "arc_out"), (1.0, 0.88, "line")],
        [("bead", 0.33, 0.03, 0.14)]),
    "Baseball Bat": (
        [(0.0, 0.4, ""), (0.07, 0.4, "line"), (0.1, 0.2, "in"), (0.32, 0.22, "line"),
         (0.62, 0.8, "ease"), (0.93, 0.82, "line"), (0.965, 0.4, "arc_out"), (1.0, 0.4, "line")],
        []),
    "Pawn": (
        [(0.0, 0.9, ""), (0.16, 0.9, "line"), (0.19, 0.7, "arc_out"), (0.21, 0.68, "line"),
         (0.25, 0.6, "line"), (0.55, 0.24, "in"), (0.62, 0.22, "line"), (1.0, 0.15, "line")],
        [("bead", 0.15, 0.018), ("disc", 0.585, 0.022, 0.54, 0.012), ("ball", 0.8, 0.62)]),
    "Bottle": (
        [(0.0, 0.7, ""), (0.06, 0.74, "out"), (0.5, 0.74, "line"), (0.68, 0.26, "ease"),
         (0.89, 0.22, "line"), (0.91, 0.34, "arc_out"), (0.95, 0.34, "line"), (0.965, 0.3, "arc_out"),
         (1.0, 0.3, "line")],
        [("bead", 0.7, 0.012)]),
    "Mushroom": (
        [(0.0, 0.3, ""), (0.55, 0.36, "line"), (0.6, 0.9, "arc_out"), (0.75, 0.9, "out"),
         (1.0, 0.2, "arc_out")],
        []),
    "Rook": (
        [(0.0, 0.9, ""), (0.1, 0.9, "line"), (0.12, 0.8, "arc_out"), (0.13, 0.74, "line"),
         (0.17, 0.5, "in"), (0.64, 0.34, "line"), (0.72, 0.32, "line"), (0.77, 0.76, "arc_out"),
         (1.0, 0.76, "line")],
        [("bead", 0.125, 0.016), ("disc", 0.675, 0.018, 0.62, 0.008), ("cove", 0.9, 0.01, 0.08)]),
    "Vase": (
        [(0.0, 0.44, ""), (0.07, 0.44, "line"), (0.09, 0.48, "line"), (0.38, 0.88, "out"),
         (0.7, 0.3, "ease"), (0.8, 0.28, "line"), (0.95, 0.58, "in"), (1.0, 0.58, "line")],
        [("bead", 0.085, 0.014), ("bead", 0.72, 0.014)]),
    "Egg Cup": (
        [(0.0, 0.66, ""), (0.09, 0.66, "line"), (0.11, 0.6, "arc_out"), (0.22, 0.22, "in"),
         (0.36, 0.22, "line"), (0.62, 0.72, "arc_out"), (0.94, 0.76, "line"), (0.965, 0.64, "arc_out"),
         (1.0, 0.64, "line")],
        [("bead", 0.3, 0.014)]),
    "Baluster": (
        [(0.0, 0.92, ""), (0.14, 0.92, "line"), (0.17, 0.55, "arc_out"), (0.22, 0.42, "line"),
         (0.26, 0.5, "line"), (0.4, 0.74, "out"), (0.58, 0.34, "in"), (0.78, 0.3, "line"),
         (0.84, 0.5, "in"), (0.86, 0.92, "arc_out"), (1.0, 0.92, "line")],
        [("bead", 0.19, 0.02), ("cove", 0.225, 0.016), ("bead", 0.62, 0.016),
         ("bead", 0.8, 0.016)]),
    "Gavel": (
        [(0.0, 0.28, ""), (0.5, 0.32, "line"), (0.55, 0.92, "arc_out"), (0.95, 0.92, "line"),
         (1.0, 0.7, "ease")],
        [("cove", 0.63, 0.012, 0.16), ("cove", 0.87, 0.012, 0.16)]),
    "Spindle": (
        [(0.0, 0.3, ""), (0.5, 0.9, "ease"), (1.0, 0.3, "ease")],
        []),
    "Rolling Pin": (
        [(0.0, 0.3, ""), (0.05, 0.36, "out"), (0.09, 0.3, "ease"), (0.16, 0.26, "line"),
         (0.22, 0.76, "arc_out"), (0.5, 0.8, "ease"), (0.78, 0.76, "ease"), (0.84, 0.26, "arc_out"),
         (0.91, 0.3, "line"), (0.95, 0.36, "ease"), (1.0, 0.3, "out")],
        []),
    "Bud Vase": (
        [(0.0, 0.86, ""), (0.1, 0.86, "line"), (0.3, 0.92, "out"), (0.55, 0.6, "ease"),
         (0.8, 0.34, "in"), (0.9, 0.34, "line"), (0.93, 0.48, "arc_out"), (1.0, 0.48, "line")],
        [("bead", 0.12, 0.012)]),
    "Table Leg": (
        [(0.0, 0.94, ""), (0.22, 0.94, "line"), (0.26, 0.62, "arc_out"), (0.32, 0.7, "out"),
         (0.6, 0.56, "ease"), (0.9, 0.46, "line"), (0.95, 0.4, "line"), (1.0, 0.4, "line")],
        [("bead", 0.24, 0.015), ("cove", 0.3, 0.012, 0.1)]),
    "Pepper Mill": (
        [(0.0, 0.88, ""), (0.1, 0.88, "line"), (0.14, 0.6, "arc_out"), (0.4, 0.46, "in"),
         (0.6, 0.7, "out"), (0.8, 0.86, "out"), (0.84, 0.6, "arc_out"), (0.92, 0.6, "line"),
         (0.96, 0.4, "ease"), (1.0, 0.4, "line")],
        [("bead", 0.12, 0.014), ("cove", 0.82, 0.01, 0.1)]),
    "Drawer Pull": (
        [(0.0, 0.5, ""), (0.3, 0.5, "line"), (0.35, 0.95, "arc_out"), (0.65, 0.95, "line"),
         (0.7, 0.5, "arc_out"), (1.0, 0.5, "line")],
        [("cove", 0.5, 0.05, 0.2)]),
    "Door Knob": (
        [(0.0, 0.4, ""), (0.4, 0.42, "line"), (0.46, 0.6, "arc_out"), (0.56, 0.6, "line"),
         (0.62, 0.95, "arc_out"), (0.92, 0.95, "out"), (1.0, 0.5, "arc_out")],
        []),
    "Chisel Handle": (
        [(0.0, 0.3, ""), (0.12, 0.3, "line"), (0.14, 0.5, "arc_out"), (0.2, 0.5, "line"),
         (0.24, 0.62, "ease"), (0.7, 0.86, "out"), (0.92, 0.62, "ease"), (1.0, 0.55, "line")],
        [("cove", 0.13, 0.01, 0.06)]),
    "Weed Pot": (
        [(0.0, 0.9, ""), (0.45, 0.92, "out"), (0.75, 0.4, "ease"), (0.86, 0.22, "in"),
         (0.92, 0.22, "line"), (0.95, 0.35, "arc_out"), (1.0, 0.35, "line")],
        []),
    "File Handle": (
        [(0.0, 0.3, ""), (0.1, 0.3, "line"), (0.13, 0.62, "arc_out"), (0.6, 0.82, "out"),
         (0.88, 0.7, "ease"), (1.0, 0.6, "line")],
        [("cove", 0.08, 0.01, 0.08), ("cove", 0.3, 0.008, 0.06), ("cove", 0.36, 0.008, 0.06)]),
    "Bowl": (
        [(0.0, 0.3, ""), (0.11, 0.3, "line"), (0.13, 0.4, "ease"), (0.8, 0.92, "out"),
         (1.0, 0.94, "line")],
        []),
    "Fluted Leg": (
        [(0.0, 0.95, ""), (0.15, 0.95, "line"), (0.18, 0.85, "arc_out"), (1.0, 0.72, "line")],
        [("cove", 0.3, 0.012, 0.14), ("cove", 0.42, 0.012, 0.14), ("cove", 0.54, 0.012, 0.14),
         ("cove", 0.66, 0.012, 0.14), ("cove", 0.78, 0.012, 0.14), ("cove", 0.9, 0.012, 0.14)]),
    "Lamp Base": (
        [(0.0, 0.95, ""), (0.25, 0.95, "out"), (0.3, 0.74, "arc_out"), (0.7, 0.66, "line"),
         (0.75, 0.95, "arc_out"), (1.0, 0.95, "line")],
        [("bead", 0.32, 0.012), ("bead", 0.68, 0.012)]),
    "Column": (
        [(0.0, 0.95, ""), (0.12, 0.95, "line"), (0.15, 0.8, "arc_out"), (0.85, 0.8, "line"),
         (0.88, 0.95, "arc_out"), (1.0, 0.95, "line")],
        [("bead", 0.135, 0.012), ("bead", 0.865, 0.012), ("cove", 0.5, 0.02, 0.15)]),
    "Newel Post": (
        [(0.0, 0.95, ""), (0.3, 0.95, "line"), (0.34, 0.7, "arc_out"), (0.5, 0.62, "in"),
         (0.66, 0.7, "out"), (0.7, 0.95, "arc_out"), (1.0, 0.95, "line")],
        [("bead", 0.36, 0.015), ("cove", 0.42, 0.012), ("bead", 0.64, 0.015)]),
    "Captain's Knob": (
        [(0.0, 0.95, ""), (0.4, 0.95, "line"), (0.45, 0.6, "arc_out"), (0.6, 0.6, "line"),
         (0.65, 0.95, "arc_out"), (1.0, 0.95, "line")],
        [("bead", 0.525, 0.02)]),
    "Beads": (
        [(0.0, 0.95, ""), (1.0, 0.95, "line")],
        [("cove", 0.18, 0.055, 0.16), ("cove", 0.39, 0.055, 0.16), ("cove", 0.61, 0.055, 0.16),
         ("cove", 0.82, 0.055, 0.16)]),
    "Coves": (
        [(0.0, 0.95, ""), (1.0, 0.95, "line")],
        [("cove", 0.25, 0.07, 0.24), ("cove", 0.5, 0.07, 0.24), ("cove", 0.75, 0.07, 0.24)]),
    "Tenon": (
        [(0.0, 0.95, ""), (0.45, 0.95, "line"), (0.47, 0.7, "arc_out"), (0.53, 0.7, "line"),
         (0.55, 0.95, "arc_out"), (1.0, 0.95, "line")],
        []),
}

# The order of play: (shape, family, technique[, depth]). The level number is the
# place in this list (saved progress is matched by number). A technique
# names what the level is built around; the first level that names one
# teaches it ("New: bead" on its card), an empty one combines techniques met
# before. Neighbouring levels never share a family, so no two in a row are
# variations of one shape. depth (1 unless given) scales how deep the shape
# is drawn; see level_depths.
TECHNIQUES = ["taper", "bead", "cove", "shoulder", "fillet", "tenon", "V-groove", "ogee"]
LEVELS = [
    ("Tapered Peg", "peg", "taper"),
    ("Spinning Top", "toy", "taper"),
    ("Bead Dowel", "dowel", "bead"),
    ("Baseball Bat", "sport", "bead"),
    ("Thread Spool", "spool", "cove"),
    ("Spindle", "leg", "taper"),
    ("Stepped Peg", "peg", "shoulder"),
    ("Mallet", "mallet", "shoulder"),
    ("Ring Stand", "stand", "shoulder"),
    ("Dumbbell", "toy", "shoulder"),
    ("Collar Rod", "rod", "fillet"),
    ("Gavel", "mallet", "cove"),
    ("Chair Rung", "rung", "tenon"),
    ("Mushroom", "toy", "shoulder"),
    ("Screwdriver", "handle", "shoulder"),
    ("Grooved Dowel", "dowel", "V-groove", 1.3),
    ("Honey Dipper", "kitchen", "V-groove"),
    ("Drawer Pull", "knob", "tenon"),
    ("Dinner Bell", "bell", "ogee"),
    ("Bottle", "vessel", "ogee"),
    ("Chisel Handle", "handle", "tenon"),
    ("Pawn", "chess", ""),
    ("Bud Vase", "vessel", "ogee"),
    ("Door Knob", "knob", "fillet"),
    ("Acorn Finial", "finial", ""),
    ("Rolling Pin", "kitchen", "shoulder"),
    ("Rook", "chess", ""),
    ("Weed Pot", "vessel", "ogee"),
    ("File Handle", "handle", "V-groove"),
    ("Bishop", "chess", ""),
    ("Bowl", "vessel", "taper"),
    ("Candlestick", "candle", ""),
    ("Baluster", "leg", ""),
    ("Queen", "chess", ""),
    ("Vase", "vessel", "ogee"),
    ("Table Leg", "leg", ""),
    ("Pepper Mill", "kitchen", ""),
    ("Lamp Base", "leg", "", 1.6),
    ("Goblet", "vessel", ""),
    ("Newel Post", "leg", "", 1.6),
    ("King", "chess", ""),
    ("Coves", "drill", "cove", 2.0),
    ("Egg Cup", "vessel", ""),
    ("Fluted Leg", "leg", "cove", 1.6),
    ("Pen", "pen", "", 1.5),
    ("Column", "leg", "fillet", 1.6),
    ("Beads", "drill", "bead", 2.6),
    ("Napkin Ring", "ring", "", 1.3),
    ("Captain's Knob", "knob", "bead", 1.6),
    ("Tenon", "drill", "tenon"),
]

SHAPE_FILL = (205, 150, 95)
SHAPE_EDGE = (150, 98, 55)
PROFILE_SAMPLES = 64

# ---------------------------------------------------------------------------
# Tool heads (64 x 64). The game reads a tool's cutting profile from the top
# edge of its head picture, so each head fills the full width and its top edge
# is the cutting edge. "side" is the top height at the outer columns.
# ---------------------------------------------------------------------------
HEAD_SIZE = 64
TOOLS = [
    # file stem,             top shape,  side,  material
    ("chisel_pointed", "vee",      0.35, "steel"),
    ("chisel_round",   "round",    0.45, "steel"),
    ("chisel_flat",    "flat",     1.00, "steel"),
    ("smoother",       "pad",      0.80, "sandpaper"),
    ("polisher",       "dome",     0.60, "felt"),
    ("brush",          "bristles", 1.00, "bristles"),
]

# Lathe frames share one bed line: the spindle axis is AXIS_ABOVE_BASE px
# above the bottom edge of both the headstock and the tailstock picture.
AXIS_ABOVE_BASE = 240

# ---------------------------------------------------------------------------
# PNG encoding / decoding
# ---------------------------------------------------------------------------
def png_chunk(tag, data):
    body = tag + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def encode_png(width, height, rgba):
    """rgba: bytes of width*height*4, rows top to bottom. Filter 0 on every row."""
    stride = width * 4
    raw = bytearray()
    for y in range(height):
        raw.append(0)
        raw += rgba[y * stride:(y + 1) * stride]
    ihdr = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + png_chunk(b"IHDR", ihdr)
            + png_chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + png_chunk(b"IEND", b""))


def decode_png(path):
    """Minimal reader for what encode_png writes (8-bit RGBA, any filter)."""
    with open(path, "rb") as f:
        data = f.read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", path
    pos, idat, width = 8, b"", 0
    while pos < len(data):
        length, tag = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        crc = struct.unpack(">I", data[pos + 8 + length:pos + 12 + length])[0]
        assert zlib.crc32(tag + body) & 0xFFFFFFFF == crc, "bad CRC in " + path
        if tag == b"IHDR":
            width, height, depth, ctype, _, _, interlace = struct.unpack(">IIBBBBB", body)
            assert (depth, ctype, interlace) == (8, 6, 0), path
        elif tag == b"IDAT":
            idat += body
        pos += 12 + length
    raw = zlib.decompress(idat)
    stride = width * 4
    out = bytearray(stride * height)
    prev = bytearray(stride)
    for y in range(height):
        ftype = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - 4] if i >= 4 else 0
            b = prev[i]
            c = prev[i - 4] if i >= 4 else 0
            if ftype == 1:
                line[i] = (line[i] + a) & 255
            elif ftype == 2:
                line[i] = (line[i] + b) & 255
            elif ftype == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif ftype == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                pred = a if pa <= pb and pa <= pc else (b if pb <= pc else c)
                line[i] = (line[i] + pred) & 255
        out[y * stride:(y + 1) * stride] = line
        prev = line
    return width, height, bytes(out)


# ---------------------------------------------------------------------------
# Canvas and rasteriser
# ---------------------------------------------------------------------------
class Canvas:
    """Premultiplied float RGBA (colour 0..255, alpha 0..1)."""

    def __init__(self, w, h):
        self.w, self.h = w, h
        self.px = [0.0] * (w * h * 4)

    def blend(self, x, y, col, a):
        if len(col) == 4:
            a *= col[3]
        if a <= 0.0:
            return
        a = min(a, 1.0)
        i = (y * self.w + x) * 4
        p = self.px
        k = 1.0 - a
        p[i] = col[0] * a + p[i] * k
        p[i + 1] = col[1] * a + p[i + 1] * k
        p[i + 2] = col[2] * a + p[i + 2] * k
        p[i + 3] = a + p[i + 3] * k

    def set(self, x, y, col, a=1.0):
        i = (y * self.w + x) * 4
        self.px[i:i + 4] = [col[0] * a, col[1] * a, col[2] * a, a]

    def alpha(self, x, y):
        return self.px[(y * self.w + x) * 4 + 3]

    def to_rgba8(self):
        """Straight-alpha bytes. Fully transparent pixels take the colour of
        their nearest painted neighbours so filtering never pulls in black."""
        w, h, p = self.w, self.h, self.px
        rgb = [None] * (w * h)
        out = bytearray(w * h * 4)
        for i in range(w * h):
            a = p[i * 4 + 3]
            a8 = int(round(min(max(a, 0.0), 1.0) * 255))
            out[i * 4 + 3] = a8
            if a8 > 0:
                rgb[i] = tuple(min(255, max(0, int(round(p[i * 4 + c] / a)))) for c in range(3))
        for _ in range(6):           # bleed colour a few pixels outward
            grown = list(rgb)
            for y in range(h):
                for x in range(w):
                    if rgb[y * w + x] is not None:
                        continue
                    acc, n = [0, 0, 0], 0
                    for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
                        c = rgb[((y + dy) % h) * w + (x + dx) % w]
                        if c is not None:
                            acc[0] += c[0]; acc[1] += c[1]; acc[2] += c[2]; n += 1
                    if n:
                        grown[y * w + x] = (acc[0] // n, acc[1] // n, acc[2] // n)
            rgb = grown
        painted = [c for c in rgb if c is not None]
        fallback = tuple(sum(c[k] for c in painted) // len(painted) for k in range(3)) if painted else (0, 0, 0)
        for i in range(w * h):
            out[i * 4:i * 4 + 3] = bytes(rgb[i] if rgb[i] is not None else fallback)
        return bytes(out)


SS = 4
SUB = [(i + 0.5) / SS - 0.5 for i in range(SS)]


def fill(cv, sd, colour, alpha=1.0, bbox=None):
    """Paint where sd(x, y) < 0. colour: (r, g, b[, a]) or f(x, y) -> colour.
    Pixels whose centre is more than a pixel from the edge are taken whole;
    the rest are supersampled SS x SS."""
    x0, y0, x1, y1 = bbox if bbox else (0, 0, cv.w, cv.h)
    x0, y0, x1, y1 = max(0, int(x0)), max(0, int(y0)), min(cv.w, int(math.ceil(x1))), min(cv.h, int(math.ceil(y1)))
    dyn = callable(colour)
    for py in range(y0, y1):
        cy = py + 0.5
        for px in range(x0, x1):
            cx = px + 0.5
            d = sd(cx, cy)
            if d > 1.0:
                continue
            if d < -1.0:
                cov = 1.0
            else:
                n = 0
                for oy in SUB:
                    for ox in SUB:
                        if sd(cx + ox, cy + oy) < 0.0:
                            n += 1
                if n == 0:
                    continue
                cov = n / (SS * SS)
            cv.blend(px, py, colour(cx, cy) if dyn else colour, cov * alpha)


def paint(cv, fn, bbox=None):
    """Free-form soft paint: fn(x, y) -> (r, g, b, a) or None per pixel centre."""
    x0, y0, x1, y1 = bbox if bbox else (0, 0, cv.w, cv.h)
    for py in range(int(y0), int(y1)):
        for px in range(int(x0), int(x1)):
            c = fn(px + 0.5, py + 0.5)
            if c is not None:
                cv.blend(px, py, c, 1.0)


# --- signed distance shapes (pixel units, negative inside) -----------------
def sd_circle(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) - r


def sd_rrect(x0, y0, x1, y1, rad):
    cx, cy = (x0 + x1) * 0.5, (y0 + y1) * 0.5
    hx, hy = (x1 - x0) * 0.5 - rad, (y1 - y0) * 0.5 - rad

    def f(x, y):
        qx, qy = abs(x - cx) - hx, abs(y - cy) - hy
        return math.hypot(max(qx, 0.0), max(qy, 0.0)) + min(max(qx, qy), 0.0) - rad
    return f


def sd_capsule(ax, ay, bx, by, r):
    ex, ey = bx - ax, by - ay
    ee = ex * ex + ey * ey

    def f(x, y):
        wx, wy = x - ax, y - ay
        h = min(1.0, max(0.0, (wx * ex + wy * ey) / ee))
        return math.hypot(wx - ex * h, wy - ey * h) - r
    return f


def sd_polygon(pts):
    n = len(pts)

    def f(x, y):
        d = (x - pts[0][0]) ** 2 + (y - pts[0][1]) ** 2
        s = 1.0
        j = n - 1
        for i in range(n):
            vix, viy = pts[i]
            ex, ey = pts[j][0] - vix, pts[j][1] - viy
            wx, wy = x - vix, y - viy
            h = min(1.0, max(0.0, (wx * ex + wy * ey) / (ex * ex + ey * ey)))
            bx, by = wx - ex * h, wy - ey * h
            d = min(d, bx * bx + by * by)
            c1, c2, c3 = y >= viy, y < pts[j][1], ex * wy > ey * wx
            if (c1 and c2 and c3) or not (c1 or c2 or c3):
                s = -s
            j = i
        return s * math.sqrt(d)
    return f


def sd_union(*sds):
    return lambda x, y: min(s(x, y) for s in sds)


def sd_intersect(*sds):
    return lambda x, y: max(s(x, y) for s in sds)


def sd_subtract(a, b):
    return lambda x, y: max(a(x, y), -b(x, y))


def sd_offset(sd, r):
    return lambda x, y: sd(x, y) - r


def sd_shift(sd, dx, dy):
    return lambda x, y: sd(x - dx, y - dy)


def star_points(cx, cy, r_out, r_in, n, rot=-math.pi / 2):
    pts = []
    for i in range(n * 2):
        r = r_out if i % 2 == 0 else r_in
        a = rot + i * math.pi / n
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def sd_body_x(y_axis, x0, x1, half, lip=1.0):
    """Turned part lying along x: inside where x0 < x < x1 and |y - axis| < half(x).
    lip scales the distance down for steep profiles so edge detection stays safe."""
    return lambda x, y: max(abs(y - y_axis) - half(x), x0 - x, x - x1) / lip


def sd_body_y(x_axis, y0, y1, half, lip=1.0):
    """Turned part standing along y (see sd_body_x)."""
    return lambda x, y: max(abs(x - x_axis) - half(y), y0 - y, y - y1) / lip


# --- colour helpers ----------------------------------------------------------
def clamp01(v):
    return 0.0 if v < 0.0 else (1.0 if v > 1.0 else v)


def smoothstep(e0, e1, v):
    t = clamp01((v - e0) / (e1 - e0))
    return t * t * (3.0 - 2.0 * t)


def mix(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(len(a)))


def scale(c, k):
    return tuple(min(255.0, max(0.0, v * k)) for v in c[:3]) + tuple(c[3:])


def cylinder_light(n):
    """Brightness across a lit cylinder; n = -1 (lit side) .. 1 (shadow side)."""
    n = max(-1.0, min(1.0, n))
    body = math.sqrt(max(0.0, 1.0 - n * n))
    specular = math.exp(-((n + 0.45) / 0.16) ** 2)
    return 0.62 + 0.38 * body - 0.12 * n + 0.30 * specular


def metal(base, n):
    return scale(base, cylinder_light(n))


STEEL = (150, 156, 165)
STEEL_DARK = (96, 102, 112)
BRASS = (196, 160, 82)
WOOD = (196, 140, 84)
WOOD_DARK = (120, 78, 42)
PAINT_GREEN = (62, 98, 80)
OUTLINE = (38, 30, 26)


# --- tileable value noise ----------------------------------------------------
class ValueNoise:
    """Smooth lattice noise that wraps with the given lattice period."""

    def __init__(self, rng, period_x, period_y):
        self.px, self.py = period_x, period_y
        self.v = [rng.random() for _ in range(period_x * period_y)]

    def at(self, x, y):
        xi, yi = math.floor(x), math.floor(y)
        fx, fy = x - xi, y - yi
        fx = fx * fx * (3 - 2 * fx)
        fy = fy * fy * (3 - 2 * fy)
        x0, x1 = int(xi) % self.px, (int(xi) + 1) % self.px
        y0, y1 = int(yi) % self.py, (int(yi) + 1) % self.py
        v = self.v
        a = v[y0 * self.px + x0] + (v[y0 * self.px + x1] - v[y0 * self.px + x0]) * fx
        b = v[y1 * self.px + x0] + (v[y1 * self.px + x1] - v[y1 * self.px + x0]) * fx
        return a + (b - a) * fy


def make_fbm(rng, base_x, base_y, octaves):
    """Fractal sum over u, v in [0, 1) that tiles with period 1 in both."""
    layers = [ValueNoise(rng, base_x << o, base_y << o) for o in range(octaves)]

    def f(u, v):
        s, amp, tot = 0.0, 1.0, 0.0
        for o, layer in enumerate(layers):
            s += amp * layer.at(u * (base_x << o), v * (base_y << o))
            tot += amp
            amp *= 0.5
        return s / tot
    return f


def hash01(x, y, salt=0):
    """Deterministic per-pixel random number in [0, 1)."""
    h = (x * 374761393 + y * 668265263 + salt * 2147483647) & 0xFFFFFFFF
    h = ((h ^ (h >> 13)) * 1274126177) & 0xFFFFFFFF
    return ((h ^ (h >> 16)) & 0xFFFFFF) / float(0x1000000)


# ---------------------------------------------------------------------------
# Level profiles
# ---------------------------------------------------------------------------
def curve_value(kind, u, rising):
    fast_slow = {"out": math.sin(u * math.pi / 2), "arc_out": math.sqrt(max(0.0, 1 - (1 - u) ** 2))}
    slow_fast = {"out": 1 - math.cos(u * math.pi / 2), "arc_out": 1 - math.sqrt(max(0.0, 1 - u * u))}
    if kind == "line":
        return u
    if kind == "ease":
        return (1 - math.cos(math.pi * u)) / 2
    base = kind.replace("_in", "_out") if kind.endswith("_in") else kind.replace("in", "out")
    outward = kind in ("out", "arc_out")
    use_fast = rising == outward
    return fast_slow[base] if use_fast else slow_fast[base]


def make_profile(knots, extras, depth=1.0):
    """Returns r(t): fraction of the log radius at position t along the log.
    depth scales how far the shape reaches in from the widest radius a
    shape has: the radius r is drawn as R_MAX - depth * (R_MAX - r)."""
    def base(t):
        for i in range(1, len(knots)):
            t0, r0, _ = knots[i - 1]
            t1, r1, kind = knots[i]
            if t <= t1 or i == len(knots) - 1:
                u = clamp01((t - t0) / (t1 - t0)) if t1 > t0 else 1.0
                return r0 + (r1 - r0) * curve_value(kind, u, r1 > r0)
        return knots[-1][1]

    def shape(t):
        v = base(t)
        for ex in extras:
            kind, tc, w = ex[0], ex[1], ex[2] if len(ex) > 2 else 0.0
            if kind == "ball":
                d = 3.0 * (t - tc)                         # t units -> radius units
                if abs(d) < w:
                    v = max(v, math.sqrt(w * w - d * d))
                continue
            u = (t - tc) / w
            if abs(u) >= 1.0:
                continue
            if kind == "bead":
                h = ex[3] if len(ex) > 3 else 3.0 * w
                v = max(v, base(tc) + h * math.sqrt(1 - u * u))
            elif kind == "cove":
                h = ex[3] if len(ex) > 3 else 3.0 * w
                v = min(v, base(tc) - h * math.sqrt(1 - u * u))
            elif kind == "vee":
                v = min(v, base(tc) - ex[3] * (1 - abs(u)))
            elif kind == "disc":
                top, c = ex[3], ex[4]
                e = abs(t - tc) - (w - c)                  # into the rounded corner
                drop = 0.0 if e <= 0 else 3.0 * c * (1 - math.sqrt(max(0.0, 1 - (e / c) ** 2)))
                v = max(v, top - drop)
        return min(R_MAX, max(R_MIN, R_MAX - depth * (R_MAX - v)))

    # parting stubs, never thicker than the work right next to them
    stub_l = min(END_STUB_R, shape(END_STUB_T))
    stub_r = min(END_STUB_R, shape(1.0 - END_STUB_T))

    def r(t):
        if t < END_STUB_T:
            return stub_l
        if t > 1.0 - END_STUB_T:
            return stub_r
        return shape(t)
    return r


# How deep each level is drawn. A shape keeps its row's depth unless it would
# leave as much slack as the level before it (see radii_figures); then it is
# drawn shallower, just enough to leave a little less. So the list can follow
# the techniques and still ask for more precision level by level.
SLACK_STEP = 0.04
_depths = None


def level_depths():
    global _depths
    if _depths is None:
        head, power = trace_head()
        _depths, last = [], None
        for row in LEVELS:
            knots, extras = SHAPES[row[0]]
            slack = lambda k: radii_figures(profile_radii(make_profile(knots, extras, k)), head, power)[3]
            depth = row[3] if len(row) > 3 else 1.0
            if last is not None and slack(depth) > last - SLACK_STEP:
                lo, hi = 0.0, depth
                for _ in range(16):
                    mid = (lo + hi) / 2
                    lo, hi = (mid, hi) if slack(mid) <= last - SLACK_STEP else (lo, mid)
                depth = round(lo, 4)
            last = slack(depth)
            _depths.append(depth)
    return _depths


def level_profile(i):
    knots, extras = SHAPES[LEVELS[i][0]]
    return make_profile(knots, extras, level_depths()[i])


def profile_radii(profile):
    """The target radius per game cell, as a picture drawn from the profile
    reads back (nearly: the first row from the log's surface that the shape
    covers by more than 60 %, which with 4 samples a pixel is 3 of them),
    without drawing it."""
    span = 128 - 42                               # the game's rows per log radius
    rows = [max(0, math.floor(span - 0.375 - profile((i + 0.5) / GAME_CELLS) * span) + 1) for i in range(GAME_CELLS)]
    return [1.0 - f32(j / span) for j in rows]


def level_file(i):
    return "level_%02d.png" % (i + 1)


def sample_columns():
    return [4 * k + 2 for k in range(PROFILE_SAMPLES)]


def draw_level(profile):
    size, R, mid = 256, LOG_RADIUS, 128.0
    cv = Canvas(size, size)
    # radius in pixels at every sub-column, plus a copy shrunk by 2 px for the edge band
    subx = [(x + (i + 0.5) / SS) for x in range(size) for i in range(SS)]
    outer = [profile(sx / size) * R for sx in subx]
    band, step = 2.0, 1.0 / SS
    offs = [k * step for k in range(-int(band * SS), int(band * SS) + 1)]
    inner = []
    for j, sx in enumerate(subx):
        m = outer[j] - band
        for o in offs:
            k = j + int(round(o * SS))
            rr = outer[k] if 0 <= k < len(outer) else 0.0
            m = min(m, rr - math.sqrt(max(0.0, band * band - o * o)))
        inner.append(m)
    for x in range(size):
        so = outer[x * SS:(x + 1) * SS]
        si = inner[x * SS:(x + 1) * SS]
        rc = profile((x + 0.5) / size) * R
        for y in range(size):
            dy = abs(y + 0.5 - mid)
            if dy - 0.5 >= max(so):
                continue
            if dy + 0.5 <= min(so):
                cov = 1.0
            else:
                n = sum(1 for oy in SUB for r in so if abs(y + 0.5 + oy - mid) < r)
                cov = n / (SS * SS)
                # The game thresholds each column at 60 %: where a steep face
                # crosses the column, keep the column-centre answer instead.
                cov_c = sum(1 for oy in SUB if abs(y + 0.5 + oy - mid) < rc) / SS
                if (cov > 0.6) != (cov_c > 0.6):
                    cov = cov_c
            if cov <= 0.0:
                continue
            if dy + 0.5 <= min(si):
                icov = 1.0
            elif dy - 0.5 >= max(si):
                icov = 0.0
            else:
                icov = sum(1 for oy in SUB for r in si if abs(y + 0.5 + oy - mid) < r) / (SS * SS)
            n = (y + 0.5 - mid) / max(rc, 1.0)
            k = 0.86 + 0.14 * cylinder_light(n * 0.9)
            fill_c = scale(SHAPE_FILL, k)
            edge_c = scale(SHAPE_EDGE, 0.9 + 0.1 * k)
            cv.blend(x, y, mix(edge_c, fill_c, min(1.0, icov / cov)), cov)
    return cv


def write_levels(out):
    cols = sample_columns()
    doc = {
        "about": "Target silhouettes. r is the turned radius as a fraction of the log "
                 "radius, sampled at the listed picture columns (column centre).",
        "image_size": 256,
        "axis_row": 128,
        "log_radius_px": round(LOG_RADIUS, 4),
        "sample_columns": cols,
        "levels": [],
    }
    for i, (name, *_) in enumerate(LEVELS):
        prof = level_profile(i)
        out("shapes/" + level_file(i), draw_level(prof))
        doc["levels"].append({
            "file": level_file(i),
            "name": name,
            "r": [round(prof((c + 0.5) / 256.0), 4) for c in cols],
        })
    path = os.path.join(SPRITES, "shapes", "profiles.json")
    with open(path, "w", newline="\n") as f:
        json.dump(doc, f, indent=1)
        f.write("\n")
    # The level list: one entry per profile, in order of play; only the first starts open.
    entries = ['    {"LevelNumber": %d, "Name": %s, "ShapeSprite": "sprites/shapes/%s", "Locked": %s, "Stars": 0, '
               '"Technique": %s, "Family": %s}'
               % (i + 1, json.dumps(name), level_file(i), "false" if i == 0 else "true", json.dumps(technique),
                  json.dumps(family))
               for i, (name, family, technique, *_) in enumerate(LEVELS)]
    with open(os.path.join(ROOT, "assets", "levels.json"), "w", newline="\n") as f:
        f.write('{\n  "folderPath": "sprites/shapes",\n  "LevelDatas": [\n' + ",\n".join(entries) + "\n  ]\n}\n")


# ---------------------------------------------------------------------------
# Tool heads, handles and icons
# ---------------------------------------------------------------------------
def brush_dip(x):
    """Small ragged dips (0..1.6 px) along the bristle tips."""
    return max(0.0, 0.8 * math.sin(x * 0.83 + 0.4) * math.sin(x * 0.29 + 1.7)
               + 0.6 * math.sin(x * 1.9 + 0.8) ** 2 - 0.15)


def head_top(kind, side, x, size=HEAD_SIZE):
    """Top height as a fraction 0..1 of the picture at horizontal position x."""
    half = size / 2.0
    u = (x - half) / half                        # -1 .. 1 across the head
    if kind == "vee":
        d = min(1.0, max(0.0, abs(x - half) - 1.0) / (half - 1.5))   # 2 px wide point
        return 1.0 - (1.0 - side) * d
    if kind == "round":
        u = (x - half) / (half - 0.5)           # outer column centres sit on the rim
        return side + (1.0 - side) * math.sqrt(max(0.0, 1.0 - u * u))
    if kind == "flat":
        corner = min(x, size - x)
        return min(1.0, (corner + size - 2.0) / size)      # 2 px chamfer
    if kind == "pad":
        return side + (1.0 - side) * (1.0 - u * u)
    if kind == "dome":
        return side + (1.0 - side) * math.cos(min(1.0, abs(u)) * math.pi / 2)
    if kind == "bristles":
        return 1.0 - brush_dip(x) / size
    raise ValueError(kind)


def head_material(material, dtop, x, y, size=HEAD_SIZE):
    """Colour of a head pixel; dtop = pixels below the cutting edge."""
    across = (x / size) * 2.0 - 1.0
    if material == "steel":
        body = mix(STEEL, STEEL_DARK, 0.35 + 0.35 * y / size - 0.15 * across)
        bevel = mix((214, 220, 228), (176, 183, 193), smoothstep(0.0, 10.0, dtop))
        c = mix(bevel, body, smoothstep(8.0, 11.0, dtop))
        if dtop < 1.6:
            c = mix((250, 252, 255), c, dtop / 1.6)
        if 10.0 <= dtop < 11.5:                        # heel line of the ground bevel
            c = scale(c, 0.82)
        return c
    if material == "sandpaper":
        g = hash01(int(x), int(y), 3)
        c = (206, 174, 122)
        if g > 0.86:
            c = (150, 120, 80)
        elif g < 0.10:
            c = (238, 214, 170)
        c = scale(c, 1.05 - 0.12 * smoothstep(0.0, 10.0, dtop) + 0.05 * (1 - abs(across)))
        if y > size - 10:                              # wooden backing block
            c = scale(WOOD_DARK, 1.1 - 0.2 * abs(across))
        return c
    if material == "felt":
        fuzz = hash01(int(x), int(y), 5) * 0.08
        hi = 1.0 - smoothstep(0.0, 22.0, dtop)
        c = mix((196, 210, 232), (246, 250, 255), 0.35 + 0.5 * hi + fuzz)
        if y > size - 8:
            c = (92, 104, 128)
        return c
    if material == "bristles":
        # strands: a light and a dark hair per 2 px, wavering slightly
        sx = x + 0.6 * math.sin(y * 0.21 + x)
        strand = 0.5 + 0.5 * math.sin(sx * math.pi) * (0.4 + 0.6 * hash01(int(sx), 0, 7))
        c = mix((168, 166, 162), (238, 236, 232), strand)
        c = scale(c, (1.0 - 0.16 * abs(across) ** 2) * (1.02 - 0.12 * smoothstep(8, size - 12, y)))
        if y > size - 12:                              # crimped ferrule edge
            c = metal(STEEL, across * 0.9)
            if int(y) == size - 12:
                c = scale(c, 0.7)
        return c
    raise ValueError(material)


def draw_head(kind, side, material):
    s = HEAD_SIZE
    cv = Canvas(s, s)
    lip = 2.0 if kind in ("vee", "round", "dome") else 1.0

    def sd(x, y):
        return (s * (1.0 - head_top(kind, side, x)) - y) / lip

    def col(x, y):
        return head_material(material, y - s * (1.0 - head_top(kind, side, x)), x, y)
    fill(cv, sd, col)
    return cv


def draw_paint_layer():
    """Bristle tips only, white, fading out where the paint soaks up the brush."""
    s = HEAD_SIZE
    cv = Canvas(s, s)

    def sd(x, y):
        return s * (1.0 - head_top("bristles", 1.0, x)) - y

    def col(x, y):
        dtop = y - s * (1.0 - head_top("bristles", 1.0, x))
        reach = 21.0 + 2.5 * math.sin(x * 0.31 + 0.6) + 1.5 * math.sin(x * 0.83)
        return (255, 255, 255, 1.0 - smoothstep(reach - 8.0, reach, dtop))
    fill(cv, sd, col)
    return cv


def handle_half(u, length, butt=10.0):
    """Half width of the turned handle along its length (0 = ferrule end)."""
    t = u / length
    w = 10.0 + 4.6 * math.sin(min(1.0, t / 0.62) * math.pi / 2) - 2.4 * smoothstep(0.62, 1.0, t)
    end = length - u
    if end < butt:
        w *= math.sqrt(max(0.0, 1.0 - ((butt - end) / butt) ** 2))
    return w


def draw_tool_handle():
    w, h = 32, 128
    cv = Canvas(w, h)
    cx, ferrule = 16.0, 16.0
    wood = sd_body_y(cx, ferrule - 1, h, lambda y: handle_half(y - ferrule, h - ferrule))

    def wood_col(x, y):
        half = max(1.0, handle_half(y - ferrule, h - ferrule))
        grain = 0.97 + 0.03 * math.sin(x * 1.1 + math.sin(y * 0.05) * 2.0)
        return scale(WOOD, cylinder_light((x - cx) / half) * grain)
    fill(cv, wood, wood_col)
    ring = sd_rrect(cx - 9.5, 0, cx + 9.5, ferrule + 1.0, 1.5)
    fill(cv, ring, lambda x, y: scale(metal(BRASS, (x - cx) / 9.5), 0.8 if int(y) in (3, 12) else 1.0))
    return cv


def draw_chisel_shank():
    w, h = 16, 64
    cv = Canvas(w, h)
    fill(cv, sd_rrect(3, -2, 13, h + 2, 1.5), lambda x, y: metal(STEEL, (x - 8.0) / 5.0))
    return cv


# Icons: the tool lies along a diagonal from the butt (bottom-left) to the
# tip (top-right). Parts are described in tool-local coordinates u (along the
# tool, from the butt) and v (across, negative towards the light).
ICON = 128
ICON_START = (14.0, 114.0)
ICON_LEN = 141.0


def to_tool(x, y):
    dx, dy = x - ICON_START[0], y - ICON_START[1]
    k = 1.0 / math.sqrt(2.0)
    return (dx - dy) * k, (dx + dy) * k


def tool_sd(local):
    return lambda x, y: local(*to_tool(x, y))


def tool_col(local):
    return lambda x, y: local(*to_tool(x, y))


def icon_parts(stem):
    """List of (local sd, local colour) for one tool icon, butt first."""
    parts = []
    kind, side, material = next((t[1], t[2], t[3]) for t in TOOLS if t[0] == stem)
    slim = stem == "brush"
    hl = 78.0 if slim else 68.0
    hk = 0.62 if slim else 1.0

    def h_half(u):
        return 1.0 + (handle_half(hl - u, hl, butt=8.0) - 1.0) * hk
    parts.append((lambda u, v: max(abs(v) - h_half(u), -u, u - hl - 1) / 1.2,
                  lambda u, v: scale(WOOD, cylinder_light(v / max(1.0, h_half(u))))))
    fr0, fr1 = hl - 1, hl + 10
    fw = 7.0 * (0.95 if slim else 1.0)
    parts.append((lambda u, v: max(abs(v) - fw, fr0 - u, u - fr1),
                  lambda u, v: metal(BRASS if not slim else STEEL, v / fw)))
    if material == "steel":
        s0, s1, width, length = fr1, fr1 + 26, 12.0, 34.0
        parts.append((lambda u, v: max(abs(v) - 4.0, s0 - 1 - u, u - s1 - 1),
                      lambda u, v: metal(STEEL, v / 4.0)))
        parts.append((lambda u, v: max(abs(v) - (4.0 + (width - 4.0) * smoothstep(s1 - 6, s1 + 2, u)),
                                       s1 - 6 - u, u - s1 - 1) / 1.5,
                      lambda u, v: metal(STEEL, v / width)))
        top = lambda v: s1 + length * head_top(kind, side, (v / width + 1.0) * HEAD_SIZE / 2.0)

        def head_sd(u, v):
            return max(abs(v) - width, s1 - u, (u - top(v)) / 2.2)

        def head_c(u, v):
            return head_material("steel", (top(v) - u) * HEAD_SIZE / length,
                                 (v / width + 1.0) * 32.0, (s1 + length - u) * HEAD_SIZE / length)
        parts.append((head_sd, head_c))
    elif material in ("sandpaper", "felt"):
        n0, n1 = fr1, fr1 + 12
        parts.append((lambda u, v: max(abs(v) - 4.5, n0 - 1 - u, u - n1 - 1),
                      lambda u, v: metal(STEEL, v / 4.5)))
        width = 21.0 if material == "sandpaper" else 17.0
        b0, b1 = n1, n1 + 9
        parts.append((lambda u, v: max(abs(v) - width, b0 - u, u - b1) if material == "sandpaper"
                      else math.hypot(max(abs(v) - width + 4, 0), max(abs(u - (b0 + b1) / 2) - 4.5 + 0, 0)) - 4,
                      lambda u, v: scale(WOOD_DARK, cylinder_light(v / width) * 1.1)))
        length = 20.0 if material == "sandpaper" else 28.0
        top = lambda v: b1 + length * head_top(kind, side, (v / width + 1.0) * HEAD_SIZE / 2.0)

        def pad_sd(u, v):
            return max(abs(v) - width, b1 - 0.5 - u, (u - top(v)) / 1.6)

        def pad_c(u, v):
            y = (b1 + length - u) * HEAD_SIZE / length
            return head_material(material, (top(v) - u) * HEAD_SIZE / length,
                                 (v / width + 1.0) * 32.0, min(y, HEAD_SIZE - 14))
        parts.append((pad_sd, pad_c))
    else:  # brush
        b0 = fr1
        length = 30.0
        top = lambda v: b0 + length * head_top(kind, side, (v / 9.0 + 1.0) * HEAD_SIZE / 2.0)

        def bw(u):
            return 7.0 + 2.5 * smoothstep(b0, b0 + 12, u)

        def bristle_sd(u, v):
            return max(abs(v) - bw(u), b0 - 0.5 - u, u - top(v))

        def bristle_c(u, v):
            dtop = top(v) - u
            c = head_material("bristles", dtop, (v / 9.0 + 1.0) * 32.0, 10.0)
            paint_c = scale((206, 52, 60), cylinder_light(v / 9.0))
            return mix(paint_c, c, smoothstep(10.0, 15.0, dtop))
        parts.append((bristle_sd, bristle_c))
    return parts


def draw_icon(stem):
    cv = Canvas(ICON, ICON)
    parts = icon_parts(stem)
    outline = tool_sd(lambda u, v: min(p[0](u, v) for p in parts) - 2.2)
    fill(cv, sd_shift(outline, 2.0, 3.0), (0, 0, 0, 0.25))      # drop shadow
    fill(cv, outline, OUTLINE)
    for sd, col in parts:
        fill(cv, tool_sd(sd), tool_col(col))
    return cv


def write_tools(out):
    for stem, kind, side, material in TOOLS:
        out("tools/%s_head.png" % stem, draw_head(kind, side, material))
        out("tools/icon_%s.png" % stem, draw_icon(stem))
    out("tools/brush_paint_layer.png", draw_paint_layer())
    out("tools/tool_handle.png", draw_tool_handle())
    out("tools/chisel_shank.png", draw_chisel_shank())


# ---------------------------------------------------------------------------
# Lathe and scene
# ---------------------------------------------------------------------------
def painted(base, x0, x1, y0, y1):
    """Painted-metal shading for a box: lit from the upper left, soft edges."""
    def f(x, y):
        u = (x - x0) / max(1.0, x1 - x0)
        v = (y - y0) / max(1.0, y1 - y0)
        k = 1.12 - 0.22 * u - 0.18 * v
        edge = min(x - x0, x1 - x, y - y0, y1 - y)
        if edge < 4.0:
            k += 0.12 * (1 - edge / 4.0) * (1 if (x - x0 < 4 or y - y0 < 4) else -1.5)
        return scale(base, k)
    return f


def hcyl(base, y_axis, half):
    """Horizontal steel cylinder shading."""
    return lambda x, y: metal(base, (y - y_axis) / max(1.0, half))


def draw_headstock():
    w, h = 256, 384
    ay = h - AXIS_ABOVE_BASE
    cv = Canvas(w, h)
    green, dark = PAINT_GREEN, (40, 52, 46)
    fill(cv, sd_rrect(6, 330, 250, 384, 6), painted(dark, 6, 250, 330, 384))
    fill(cv, sd_rrect(14, 92, 214, 338, 18), painted(green, 14, 214, 92, 338))
    # motor on top, with cooling slots
    fill(cv, sd_rrect(28, 22, 196, 110, 40), painted(scale(green, 0.88), 28, 196, 22, 110))
    for i in range(5):
        fill(cv, sd_rrect(58 + i * 24, 44, 70 + i * 24, 90, 5), scale(green, 0.5))
        fill(cv, sd_rrect(58 + i * 24, 44, 70 + i * 24, 47, 2), scale(green, 0.35))
    fill(cv, sd_rrect(28, 104, 196, 110, 3), (0, 0, 0, 0.25))
    # control plate: power switch and speed dial
    fill(cv, sd_rrect(34, 212, 124, 314, 10), painted((54, 60, 62), 34, 124, 212, 314))
    fill(cv, sd_circle(60, 240, 11), (36, 38, 40))
    fill(cv, sd_circle(60, 240, 8), lambda x, y: scale((92, 196, 108), 1.15 - 0.03 * (y - 232)))
    fill(cv, sd_circle(98, 280, 17), lambda x, y: scale((200, 204, 210), 1.1 - 0.012 * (y - 263)))
    fill(cv, sd_capsule(98, 280, 106, 268, 2.2), (60, 62, 66))
    fill(cv, sd_circle(60, 288, 8), lambda x, y: scale((208, 58, 48), 1.15 - 0.03 * (y - 280)))
    # bearing boss and spindle
    fill(cv, sd_circle(192, ay, 46), lambda x, y: scale(green, 1.2 - 0.006 * (x - 146) - 0.004 * (y - ay + 46)))
    fill(cv, sd_circle(192, ay, 30), lambda x, y: scale(green, 0.78))
    fill(cv, sd_rrect(190, ay - 18, 236, ay + 18, 3), hcyl(STEEL, ay, 18))
    fill(cv, sd_rrect(214, ay - 24, 230, ay + 24, 2), hcyl(STEEL_DARK, ay, 24))
    for k in (-12, 0, 12):
        fill(cv, sd_rrect(214, ay + k - 0.7, 230, ay + k + 0.7, 0.5), (60, 64, 70))
    # spur drive centre: two spurs and a central point reaching the right edge
    fill(cv, sd_polygon([(234, ay - 12), (246, ay - 9), (246, ay + 9), (234, ay + 12)]), hcyl(STEEL, ay, 12))
    fill(cv, sd_polygon([(244, ay - 12), (251, ay - 6), (244, ay - 4)]), (170, 176, 186))
    fill(cv, sd_polygon([(244, ay + 12), (251, ay + 6), (244, ay + 4)]), (120, 126, 136))
    fill(cv, sd_polygon([(244, ay - 4.5), (256.5, ay), (244, ay + 4.5)]), hcyl((190, 196, 206), ay, 4.5))
    return cv


def draw_tailstock():
    w, h = 192, 320
    ay = h - AXIS_ABOVE_BASE
    cv = Canvas(w, h)
    green, dark = PAINT_GREEN, (40, 52, 46)
    fill(cv, sd_rrect(8, 270, 184, 320, 6), painted(dark, 8, 270, 184, 320))
    body = sd_offset(sd_polygon([(34, 276), (160, 276), (146, 96), (52, 96)]), 6)
    fill(cv, body, painted(green, 28, 166, 90, 282))
    # lock lever
    fill(cv, sd_capsule(120, 230, 168, 258, 4), hcyl(STEEL, 244, 20))
    fill(cv, sd_circle(170, 259, 8), lambda x, y: scale((40, 40, 44), 1.3 - 0.03 * (y - 251)))
    fill(cv, sd_circle(120, 230, 9), painted(scale(green, 0.8), 111, 139, 221, 239))
    # barrel around the quill
    fill(cv, sd_rrect(30, ay - 34, 160, ay + 34, 22), lambda x, y: scale(green, cylinder_light((y - ay) / 34) * 1.05))
    fill(cv, sd_rrect(52, ay - 44, 66, ay - 30, 3), (50, 54, 58))
    fill(cv, sd_rrect(50, ay - 52, 68, ay - 44, 3), lambda x, y: scale((40, 40, 44), 1.3 - 0.03 * (y - ay + 52)))
    # handwheel seen edge-on, with its crank knob
    fill(cv, sd_rrect(156, ay - 7, 174, ay + 7, 2), hcyl(STEEL, ay, 7))
    fill(cv, sd_rrect(172, ay - 40, 184, ay + 40, 5), lambda x, y: scale((54, 58, 62), 1.25 - 0.15 * (x - 172) / 12))
    fill(cv, sd_rrect(180, ay - 38, 190, ay - 22, 3), lambda x, y: scale((40, 40, 44), 1.25 - 0.2 * (x - 180) / 10))
    # quill and live centre pointing left to the edge
    fill(cv, sd_rrect(20, ay - 15, 34, ay + 15, 2), hcyl(STEEL, ay, 15))
    fill(cv, sd_rrect(10, ay - 11, 22, ay + 11, 3), hcyl(STEEL_DARK, ay, 11))
    fill(cv, sd_polygon([(11, ay - 8), (-0.5, ay), (11, ay + 8)]), hcyl((190, 196, 206), ay, 8))
    return cv


def draw_bed():
    w, h = 512, 64
    cv = Canvas(w, h)

    def col(x, y):
        if y < 3:
            return (196, 202, 210)
        if y < 12:
            return scale((120, 126, 134), 1.2 - 0.04 * (y - 3))
        if y < 14:
            return (44, 46, 50)
        if 24 <= y < 34:
            return (26, 28, 30) if y > 26 else (70, 72, 78)
        if y < 52:
            return scale((70, 74, 80), 1.1 - 0.012 * (y - 14))
        return scale((44, 46, 50), 1.0 - 0.04 * (y - 52))
    paint(cv, lambda x, y: col(x, y) + (1.0,))
    return cv


def draw_tool_rest():
    w, h = 512, 24
    cv = Canvas(w, h)
    paint(cv, lambda x, y: metal(STEEL, (y - 8.0) / 14.0) + (1.0,))
    for x in range(w):
        cv.set(x, 0, (214, 220, 228))
        cv.set(x, h - 1, (60, 64, 70))
    return cv


def draw_wood_grain():
    size = 256
    cv = Canvas(size, size)
    rng = random.Random(SEED + 1)
    warp = make_fbm(rng, 3, 2, 4)
    fibre = make_fbm(rng, 4, 64, 2)
    blotch = make_fbm(rng, 2, 2, 3)
    light, late = (232, 204, 164), (190, 148, 102)
    for y in range(size):
        for x in range(size):
            u, v = x / size, y / size
            phase = 2 * math.pi * (v * 9 + 1.6 * warp(u, v) + 0.05 * math.sin(2 * math.pi * u))
            ring = (0.5 + 0.5 * math.sin(phase)) ** 5
            f = fibre(u, v)
            k = clamp01(0.55 * ring + 0.45 * (f - 0.35) + 0.25 * (blotch(u, v) - 0.5))
            c = mix(light, late, k)
            cv.set(x, y, scale(c, 0.97 + 0.06 * hash01(x, y, 13)))
    return cv


def write_lathe(out):
    out("lathe/headstock.png", draw_headstock())
    out("lathe/tailstock.png", draw_tailstock())
    out("lathe/bed.png", draw_bed())
    out("lathe/tool_rest.png", draw_tool_rest())
    out("lathe/wood_grain.png", draw_wood_grain())


# ---------------------------------------------------------------------------
# Particles
# ---------------------------------------------------------------------------
def draw_chip():
    cv = Canvas(32, 32)
    cx, cy = 16.0, 16.5
    outer, inner = [], []
    steps = 28
    for i in range(steps + 1):
        a = math.radians(200 - 260 * i / steps)
        r = 13.0 - 4.5 * i / steps
        th = 3.5 + 2.5 * math.sin(math.pi * i / steps)
        outer.append((cx + r * math.cos(a), cy - r * math.sin(a)))
        inner.append((cx + (r - th) * math.cos(a), cy - (r - th) * math.sin(a)))
    shape = sd_polygon(outer + inner[::-1])
    fill(cv, sd_offset(shape, 0.8), (140, 92, 50))

    def col(x, y):
        d = math.hypot(x - cx, y - cy)
        return scale((222, 172, 112), 0.85 + 0.25 * smoothstep(6.0, 12.0, d) - 0.1 * (y - cy) / 16)
    fill(cv, shape, col)
    return cv


def draw_dust():
    cv = Canvas(32, 32)
    blobs = [(16, 16, 12.0, 0.75), (11, 13, 7.0, 0.35), (21, 19, 7.5, 0.3), (18, 11, 6.0, 0.25)]

    def f(x, y):
        a = 0.0
        for bx, by, r, s in blobs:
            d = math.hypot(x - bx, y - by) / r
            a += s * max(0.0, 1 - d * d) ** 2
        a *= 1.0 - smoothstep(13.0, 15.5, math.hypot(x - 16, y - 16))
        return (255, 255, 255, min(1.0, a))
    paint(cv, f)
    return cv


def draw_sparkle():
    cv = Canvas(32, 32)

    def glow(x, y):
        d = math.hypot(x - 16, y - 16)
        return (255, 255, 255, 0.55 * math.exp(-(d / 5.0) ** 2) * (1 - smoothstep(12, 15.5, d)))
    paint(cv, glow)
    fill(cv, sd_polygon(star_points(16, 16, 15.0, 2.6, 4)), (255, 255, 255))
    fill(cv, sd_polygon(star_points(16, 16, 7.0, 1.6, 4, rot=-math.pi / 4)), (255, 255, 255, 0.8))
    return cv


def draw_spray():
    cv = Canvas(32, 32)

    def f(x, y):
        d = math.hypot(x - 16, y - 16)
        return (255, 255, 255, 1.0 - smoothstep(7.0, 14.0, d))
    paint(cv, f)
    return cv


def write_particles(out):
    out("particles/chip.png", draw_chip())
    out("particles/dust.png", draw_dust())
    out("particles/sparkle.png", draw_sparkle())
    out("particles/spray.png", draw_spray())


# ---------------------------------------------------------------------------
# UI
# ---------------------------------------------------------------------------
def draw_button():
    cv = Canvas(96, 96)
    fill(cv, sd_rrect(0, 0, 96, 96, 24), (184, 184, 184))
    fill(cv, sd_rrect(0, 0, 96, 93, 24), lambda x, y: mix((255, 255, 255), (234, 234, 234), smoothstep(8, 90, y)))
    return cv


def draw_panel():
    cv = Canvas(96, 96)
    sd = sd_rrect(0, 0, 96, 96, 28)

    def f(x, y):
        d = sd(x, y)
        return (255, 255, 255, 1.0 - smoothstep(-2.5, 0.0, d)) if d < 0.0 else None
    paint(cv, f)
    return cv


def draw_circle():
    cv = Canvas(64, 64)
    fill(cv, sd_circle(32, 32, 32), (255, 255, 255))
    return cv


def draw_star(full):
    cv = Canvas(128, 128)
    core = sd_offset(sd_polygon(star_points(64, 68, 54, 23, 5)), 5)
    if full:
        edge, body, hi = (168, 100, 12), ((255, 224, 92), (236, 160, 24)), (255, 246, 190)
    else:
        edge, body, hi = (96, 96, 100), ((186, 186, 190), (140, 140, 146)), (214, 214, 218)
    fill(cv, sd_shift(core, 0, 3), (0, 0, 0, 0.25))
    fill(cv, core, edge)
    fill(cv, sd_offset(core, -5), lambda x, y: mix(body[0], body[1], smoothstep(20, 120, y + 0.3 * x)))
    fill(cv, sd_intersect(sd_offset(core, -9), lambda x, y: (x - 64) + (y - 60) * 0.6), hi + (0.45,))
    return cv


def draw_coin():
    cv = Canvas(64, 64)
    fill(cv, sd_circle(32, 32, 31.5), (150, 96, 18))
    fill(cv, sd_circle(32, 32, 29.5), lambda x, y: mix((255, 226, 110), (214, 148, 30), smoothstep(4, 60, y)))
    fill(cv, sd_circle(32, 32, 23.5), (184, 124, 26))
    fill(cv, sd_circle(32, 32, 22.5), lambda x, y: mix((246, 196, 64), (255, 222, 104), smoothstep(10, 54, y)))
    mark = sd_offset(sd_polygon(star_points(32, 33, 15, 6.5, 5)), 1.2)
    fill(cv, sd_shift(mark, 1, 1.2), (170, 110, 20))            # embossed: shadow, light, face
    fill(cv, sd_shift(mark, -0.8, -0.8), (255, 246, 196))
    fill(cv, mark, (236, 178, 50))
    return cv


def draw_lock():
    cv = Canvas(64, 64)
    arc = sd_intersect(lambda x, y: abs(math.hypot(x - 32, y - 24) - 12.5) - 4.0, lambda x, y: y - 24.0)
    legs = sd_union(sd_rrect(15.5, 23, 23.5, 34, 0.5), sd_rrect(40.5, 23, 48.5, 34, 0.5))
    shackle = sd_union(arc, legs)
    fill(cv, sd_offset(shackle, 1.5), OUTLINE)
    fill(cv, shackle, lambda x, y: metal(STEEL, (x - 32) / 18.0))
    body = sd_rrect(11, 29, 53, 61, 7)
    fill(cv, sd_offset(body, 1.5), OUTLINE)
    fill(cv, body, lambda x, y: mix((250, 206, 86), (200, 140, 30), smoothstep(29, 61, y)))
    fill(cv, sd_rrect(13, 31, 51, 35, 2), (255, 236, 160, 0.6))
    hole = sd_union(sd_circle(32, 42, 4.5), sd_polygon([(29.5, 44), (34.5, 44), (35.5, 54), (28.5, 54)]))
    fill(cv, hole, (60, 40, 20))
    return cv


def draw_white():
    cv = Canvas(4, 4)
    for y in range(4):
        for x in range(4):
            cv.set(x, y, (255, 255, 255))
    return cv


def write_ui(out):
    out("ui/button.png", draw_button())
    out("ui/panel.png", draw_panel())
    out("ui/circle.png", draw_circle())
    out("ui/star_full.png", draw_star(True))
    out("ui/star_empty.png", draw_star(False))
    out("ui/coin.png", draw_coin())
    out("ui/lock.png", draw_lock())
    out("ui/white.png", draw_white())


# ---------------------------------------------------------------------------
# Checks and review sheet
# ---------------------------------------------------------------------------
def alpha_rows_from_bottom(path):
    w, h, px = decode_png(path)
    # the game presents the last PNG row as row 0
    return w, h, [[px[((h - 1 - b) * w + x) * 4 + 3] for x in range(w)] for b in range(h)]


# ---------------------------------------------------------------------------
# The levels as the game scores them. Everything here mirrors the game: the
# game scene's log (256 cells, radius 1.5 and length 4.5 world units), the
# band of picture rows its controller reads (alpha above 0.6), the head
# profile it reads from a tool picture (alpha 0.6 and above, row 0 at the
# bottom), the cut, and the score (share of the starting error removed, 95 %
# counting as 100 %, shown rounded half to even). tests/carving/LevelRulesTest
# runs the same rules through the game's own code from the shipped pictures.
# ---------------------------------------------------------------------------
GAME_CELLS = 256
GAME_RADIUS, GAME_LENGTH = 1.5, 4.5
# The chisel every fresh install has (assets/tools.json: ChiselPointed, not
# locked) and its head in world units (scenes/ToolTemplates.cpp).
TRACE_HEAD = ("chisel_pointed_head.png", 0.40, 0.45)
ONE_STAR, THREE_STARS = 70, 90           # a star for each whole percent strictly above


def f32(x):
    return struct.unpack("f", struct.pack("f", x))[0]


def shown_percent(share):
    return int(round(f32(share * 100.0)))  # Python rounds halves to even, as the game's label


def game_target_radii(path):
    """Target radius per cell (1 - _targetStrengths) as the controller reads the picture."""
    w, h, rows = alpha_rows_from_bottom(path)
    band = f32(f32(2.0 * GAME_RADIUS) / GAME_LENGTH)
    lower = int(f32(f32(h - f32(band * h)) * 0.5))
    span = h // 2 - lower
    radii = []
    for i in range(GAME_CELLS):
        x = int(f32(f32(i / GAME_CELLS) * w))
        j = next((j for j in range(span) if rows[lower + j][x] > 153), None)  # alpha > 0.6
        radii.append(1.0 - (f32(j / span) if j is not None else 1.0))
    return radii


def game_head_profile(path, width):
    """_chiselStrengths of a head picture handed over with this width in world units."""
    w, h, px = decode_png(path)
    length = int(f32(f32(width) / GAME_LENGTH) * GAME_CELLS)
    profile, found = [0.0] * length, set()
    for y in range(h - 1, -1, -1):               # game rows: 0 at the bottom
        row = h - 1 - y
        for x in range(w):
            if x not in found and px[(row * w + x) * 4 + 3] >= 153:   # alpha >= 0.6
                index = int(x / w * length)
                if index < length:
                    profile[index] = y / h       # the last write, the lowest top, wins
                found.add(x)
        if len(found) == w:
            break
    return profile


def easier_share(wood, radii):
    """CalculateEasierPercentage: the share of the uncut log's error removed."""
    n = len(radii)
    base = sum(1.0 - a for a in radii) / n
    err = sum(abs(a - w) for a, w in zip(radii, wood)) / n
    return min(1.0, max(0.0, (base - err) / (base * 0.95)))


def best_constant_cut(radii):
    """The best score of one cut that leaves every cell at a single radius."""
    best = (-1.0, 1.0)
    for c in sorted(set(radii)):
        best = max(best, (easier_share([c] * len(radii), radii), c))
    return best


# A hand that is not quite steady: the careful trace with the push swinging
# this far deeper and shallower (fraction of the radius), once every this many
# cells. The first levels forgive it with a star.
WOBBLE, WOBBLE_CELLS, FORGIVING_LEVELS = 0.02, 32, 5


def careful_trace(radii, profile, power, wobble=0.0):
    """Wood left by the head stepped along the log one cell at a time, each
    step pushed as deep as it can go without any column cutting below the
    target (the chisel's cut: depth = power * c - (power - strength)); with a
    wobble, each push swings that much of the radius around it."""
    n, length, R = len(radii), len(profile), GAME_RADIUS
    wood = [1.0] * n
    for start in range(-(length - 1), n):
        cols = [(i, start + i) for i in range(length) if 0 <= start + i < n]
        strength = min(R * (1.0 - radii[k]) + power * (1.0 - profile[i]) for i, k in cols) - 1e-4
        strength += wobble * R * math.sin(2.0 * math.pi * start / WOBBLE_CELLS)
        if strength <= 0.0:
            continue
        for i, k in cols:
            depth = min(R, max(0.0, power * profile[i] - (power - strength)))
            wood[k] = min(wood[k], (R - depth) / R)
    return wood


def trace_head():
    """The fresh install's chisel: its head profile and its power (height)."""
    head_path, head_width, head_height = TRACE_HEAD
    return game_head_profile(os.path.join(SPRITES, "tools", head_path), head_width), head_height


def radii_figures(radii, profile, power):
    constant, radius = best_constant_cut(radii)
    trace = easier_share(careful_trace(radii, profile, power), radii)
    wobbly = easier_share(careful_trace(radii, profile, power, WOBBLE), radii)
    # Slack: how much more mean error than the careful trace still earns three
    # stars (one star), in percent of the log's radius. Less slack, more
    # precision needed.
    base = sum(1.0 - a for a in radii) / len(radii)
    three = (THREE_STARS + 0.5) / 100.0           # the lowest share shown above 90
    one = (ONE_STAR + 0.5) / 100.0
    slack = 100.0 * (base * (1.0 - 0.95 * three) - base * (1.0 - 0.95 * trace))
    one_slack = 100.0 * (base * (1.0 - 0.95 * one) - base * (1.0 - 0.95 * trace))
    return constant, radius, trace, slack, wobbly, one_slack


def level_figures(path, profile, power):
    return radii_figures(game_target_radii(path), profile, power)


def technique_keys():
    """The card line of each technique, "New: bead", in every language of the text table."""
    with open(os.path.join(ROOT, "assets", "localization.json"), encoding="utf-8") as f:
        table = json.load(f)["TextDictionary"]
    return {t for t in TECHNIQUES if all(("New: " + t) in texts for texts in table.values())}


def check():
    """Re-read the written pictures and measure what the game will see."""
    ok = True
    print("level profiles (radius px: measured - wanted, at 8 columns; worst over all columns)")
    band = f32(f32(2.0 * GAME_RADIUS) / GAME_LENGTH)
    lower = int(f32(f32(256 - f32(band * 256)) * 0.5))
    span = 128 - lower                            # the game's rows per log radius
    for i, (name, *_) in enumerate(LEVELS):
        prof = level_profile(i)
        radii = game_target_radii(os.path.join(SPRITES, "shapes", level_file(i)))
        worst, diffs = 0.0, []
        for x in range(256):
            diff = (radii[x] - prof((x + 0.5) / 256)) * span
            worst = max(worst, abs(diff))
            if x % 32 == 16:
                diffs.append("%+.2f" % diff)
        ok &= worst <= 1.5
        print("  %-14s %-14s %s  worst %.2f" % (level_file(i), name, " ".join(diffs), worst))

    print("levels as the game scores them (pointed chisel trace; wobble: the trace swinging %d %% of the radius; "
          "slack: extra mean error, %% of radius, that still earns three stars, or one star)" % round(WOBBLE * 100))
    print("  %-5s %-14s %-8s %-9s %5s %10s %7s %8s %8s %7s %6s" % (
        "level", "name", "family", "technique", "depth", "constant %", "at r", "trace %", "wobble %", "slack",
        "1-star"))
    profile, power = trace_head()
    keys = technique_keys()
    rows, taught = [], []
    for i in range(len(LEVELS)):
        rows.append(level_figures(os.path.join(SPRITES, "shapes", level_file(i)), profile, power))
    for i, (name, family, technique, *_) in enumerate(LEVELS):
        constant, radius, trace, slack, wobbly, one_slack = rows[i]
        problems = []
        if shown_percent(constant) > ONE_STAR:
            problems.append("a constant cut earns a star")
        if shown_percent(trace) <= THREE_STARS:
            problems.append("the careful trace misses three stars")
        if i > 0 and slack >= rows[i - 1][3]:
            problems.append("needs no more precision than the level before")
        if i < FORGIVING_LEVELS and shown_percent(wobbly) <= ONE_STAR:
            problems.append("a wobbly trace earns no star")
        if i > 0 and family == LEVELS[i - 1][1]:
            problems.append("the same family as the level before")
        if not family:
            problems.append("no family")
        if technique and technique not in TECHNIQUES:
            problems.append("an unknown technique")
        elif technique and technique not in keys:
            problems.append("no \"New: %s\" text in every language" % technique)
        new = technique if technique and technique not in taught else ""
        if new:
            taught.append(new)
        if i == 0 and technique != "taper":
            problems.append("the first level is not the plain taper")
        if i > 0 and one_slack >= rows[0][5]:
            problems.append("as easy to earn one star on as level 1")
        ok &= not problems
        print("  %-5d %-14s %-8s %-9s %5.2f %9d%% %7.3f %7d%% %7d%% %7.2f %6.2f  %s%s" % (
            i + 1, name, family, technique or "-", level_depths()[i], shown_percent(constant), radius,
            shown_percent(trace), shown_percent(wobbly), slack, one_slack, "NEW " if new else "",
            "; ".join(problems)))
    if taught != TECHNIQUES:
        print("  the techniques are first taught in the order %s, not %s" % (taught, TECHNIQUES))
        ok = False

    print("tool heads (profile the game reads per head column: centre / sides / min / max)")
    for path in [os.path.join(SPRITES, "tools", "%s_head.png" % t[0]) for t in TOOLS] + \
            [os.path.join(SPRITES, "tools", "brush_paint_layer.png")]:
        w = decode_png(path)[0]
        tops = game_head_profile(path, w / 256.0 * GAME_LENGTH)   # one head column per picture column
        print("  %-26s centre %.3f  sides %.3f/%.3f  min %.3f  max %.3f" % (
            os.path.basename(path), max(tops[w // 2 - 1], tops[w // 2]), tops[0], tops[-1], min(tops), max(tops)))
    print("all rules hold" if ok else "RULES FAIL")
    return ok


def contact_sheet(path, only=None):
    """Tiles the sprites on a grey checker; with a folder name, only that
    folder at full size, otherwise everything shrunk to fit 128 px cells."""
    files = []
    for d in sorted(os.listdir(SPRITES)):
        if only and d != only:
            continue
        for f in sorted(os.listdir(os.path.join(SPRITES, d))):
            if f.endswith(".png"):
                files.append(os.path.join(SPRITES, d, f))
    cell, cols, limit = 136, 8, 128.0
    if only:
        limit = float(max(max(decode_png(f)[:2]) for f in files))
        cell, cols = int(limit) + 8, 4
    rows = (len(files) + cols - 1) // cols
    W, H = cols * cell, rows * cell
    sheet = bytearray()
    for y in range(H):
        for x in range(W):
            g = 118 if ((x // 8) + (y // 8)) % 2 else 128
            sheet += bytes((g, g, g, 255))
    for n, f in enumerate(files):
        w, h, px = decode_png(f)
        k = max(1, int(math.ceil(max(w, h) / limit)))
        ox = (n % cols) * cell + (cell - w // k) // 2
        oy = (n // cols) * cell + (cell - h // k) // 2
        for y in range(h // k):
            for x in range(w // k):
                acc = [0.0, 0.0, 0.0, 0.0]
                for sy in range(k):
                    for sx in range(k):
                        i = ((y * k + sy) * w + x * k + sx) * 4
                        a = px[i + 3] / 255.0
                        acc[0] += px[i] * a; acc[1] += px[i + 1] * a; acc[2] += px[i + 2] * a; acc[3] += a
                a = acc[3] / (k * k)
                j = ((oy + y) * W + ox + x) * 4
                for c in range(3):
                    src = acc[c] / (k * k)
                    sheet[j + c] = int(min(255, src + sheet[j + c] * (1 - a)))
    with open(path, "wb") as fh:
        fh.write(encode_png(W, H, bytes(sheet)))
    print("contact sheet: %d sprites -> %s" % (len(files), path))


# ---------------------------------------------------------------------------
def main(argv):
    if "--check" in argv:
        return 0 if check() else 1
    if "--contact-sheet" in argv:
        i = argv.index("--contact-sheet")
        contact_sheet(argv[i + 1], argv[i + 2] if len(argv) > i + 2 else None)
        return 0
    written = []

    def out(rel, cv):
        path = os.path.join(SPRITES, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(encode_png(cv.w, cv.h, cv.to_rgba8()))
        written.append(rel)

    for d in ("shapes", "tools", "lathe", "particles", "ui"):
        os.makedirs(os.path.join(SPRITES, d), exist_ok=True)
    write_levels(out)
    write_tools(out)
    write_lathe(out)
    write_particles(out)
    write_ui(out)
    print("wrote %d pictures under %s" % (len(written), os.path.relpath(SPRITES, ROOT)))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
