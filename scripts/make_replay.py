#!/usr/bin/env python3
"""Writes the level-1 replays of tests/replays from the game's own figures.

    scripts/make_replay.py build/app/spindle

The game is run headless once with the pointed chisel picked, and its dump
gives the target profile and the chisel's head. The carve is a row of short
pushes, each a press, one move and a release: a move right after a press
follows the finger one to one (the wood's drag only starts with contact), so
every push puts the chisel exactly where the script says. At each step along
the log the chisel rises as high as it can without any column of its head
going below the target, which carves the target as closely as the head's
shape allows.

level1_pass.json carves so through every stage to the complete panel.
level1_fix.json first pushes the chisel far too deep, taps the fix-log
button, waits out the rewarded video (run it with
--ads latency=0,fill=1,close=end) and then carves the same way.
"""

import json
import os
import subprocess
import sys
import tempfile

WIDTH, HEIGHT = 540, 960
UNITS_PER_PIXEL = 13.0 / HEIGHT      # the camera shows 13 world units of height
LOG_LEFT, LOG_WIDTH = -2.25, 4.5     # world x of the log's left end, its length
LOG_BOTTOM = 0.0                     # world y of the log's lowest point (the power origin)
POWER_SIZE = 1.5                     # the log's radius in world units
TOOL_START = (0.0, -2.0)             # the tool point, world
HOME = (270, 470)                    # where each push starts: over the log, no control there
# The next stage's Next comes up where the last one was; the game takes a
# press of it within 0.3 s for a double press, so each Next waits this long.
NEXT_WAIT = 20
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "replays")


def game_figures(game):
    with tempfile.TemporaryDirectory() as tmp:
        script = os.path.join(tmp, "pick.json")
        with open(script, "w") as f:
            json.dump([{"frame": 2, "tap": "Canvas/SafeArea/Carve/Tools/Row/ChiselPointed"}], f)
        dump = os.path.join(tmp, "dump.json")
        subprocess.run([game, "--headless", "--scene", "SampleScene", "--frames", "6", "--data-dir", tmp,
                        "--script", script, "--dump", dump], check=True, capture_output=True)
        with open(dump) as f:
            return json.load(f)["carving"]


class Script:
    def __init__(self):
        self.events = []
        self.frame = 4
        self.tool = list(TOOL_START)

    def wait(self, frames):
        self.frame += frames

    def tap(self, path, after=3):
        self.events.append({"frame": self.frame, "tap": path})
        self.frame += after

    def push_to(self, x, y):
        """One press, move, release: the tool goes to world (x, y), on the pixel grid."""
        dx = round((x - self.tool[0]) / UNITS_PER_PIXEL)
        dy = round((y - self.tool[1]) / UNITS_PER_PIXEL)
        while dx or dy:  # long travels in hops that stay on the screen
            sx, sy = max(-200, min(200, dx)), max(-200, min(200, dy))
            self.events.append({"frame": self.frame, "pointer": "down", "x": HOME[0], "y": HOME[1]})
            self.events.append({"frame": self.frame + 1, "pointer": "move", "x": HOME[0] + sx, "y": HOME[1] - sy})
            self.events.append({"frame": self.frame + 2, "pointer": "up", "x": HOME[0] + sx, "y": HOME[1] - sy})
            self.frame += 3
            self.tool[0] += sx * UNITS_PER_PIXEL
            self.tool[1] += sy * UNITS_PER_PIXEL
            dx, dy = dx - sx, dy - sy


def carve_path(carving):
    """World (x, y) tool positions that carve the target from the left end to the right."""
    cells = carving["cells"]
    radius = [1.0 - t for t in carving["target"]]
    head = carving["chisel"]
    power, ratio = carving["chiselPower"], carving["chiselRatio"]
    path = []
    x = LOG_LEFT - ratio * LOG_WIDTH * 0.5
    while x <= LOG_LEFT + LOG_WIDTH * (1 + ratio * 0.5):
        position = (x - LOG_LEFT) / LOG_WIDTH
        start = int((position - ratio * 0.5) * cells)
        # A column over cell k cuts it to 1 - (power * head[i] + y - LOG_BOTTOM) / POWER_SIZE.
        # The game works in single precision: the window may start a cell either side.
        limits = [POWER_SIZE * (1.0 - radius[first + i]) - power * head[i] + LOG_BOTTOM
                  for first in (start - 1, start, start + 1)
                  for i in range(len(head)) if 0 <= first + i < cells]
        if limits:
            y = min(limits)
            # Down to the pixel grid of the tool's travel, so the cut stays above the target.
            steps = (y - TOOL_START[1]) // UNITS_PER_PIXEL - 1
            path.append((x, TOOL_START[1] + steps * UNITS_PER_PIXEL))
        x += UNITS_PER_PIXEL
    return path


def carve(script, path):
    script.tap("Canvas/SafeArea/Carve/Tools/Row/ChiselPointed")
    script.push_to(path[0][0], TOOL_START[1])
    for x, y in path:
        script.push_to(x, y)
    script.push_to(path[-1][0], TOOL_START[1])


def finish(script):
    """Smooth is passed over; a polish and a red stroke under the log; then the panel."""
    script.tap("Canvas/SafeArea/Carve/Next", after=NEXT_WAIT)
    script.tap("Canvas/SafeArea/Smooth/Next", after=NEXT_WAIT)
    script.tap("Canvas/SafeArea/Polish/Tools/Row/Polisher")
    for x in (-1.5, -0.5, 0.5, 1.5):
        script.push_to(x, -0.9)
    script.tap("Canvas/SafeArea/Polish/Next", after=NEXT_WAIT)
    script.tool = list(TOOL_START)
    script.tap("Canvas/SafeArea/Paint/Tools/Row/PaintBrush")
    script.tap("Canvas/SafeArea/Paint/Colors/Row/Color1")
    for x in (1.0, 1.3, 1.6):
        script.push_to(x, -0.9)
    script.tap("Canvas/SafeArea/Paint/Next")
    script.wait(600)  # the count-up, the stars and the coin burst
    # A last tap-free event marks the end, so a replay says how long it runs.
    script.events.append({"frame": script.frame, "pointer": "move", "x": HOME[0], "y": HOME[1]})


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: make_replay.py PATH_TO_SPINDLE")
    carving = game_figures(sys.argv[1])
    path = carve_path(carving)

    passing = Script()
    carve(passing, path)
    finish(passing)

    fixing = Script()
    fixing.tap("Canvas/SafeArea/Carve/Tools/Row/ChiselPointed")
    fixing.push_to(1.0, TOOL_START[1])
    fixing.push_to(1.0, 0.2)            # far above the target there: a cut too deep
    fixing.push_to(1.0, TOOL_START[1])
    fixing.wait(10)
    fixing.tap("Canvas/SafeArea/FixLog")
    fixing.wait(400)                    # the rewarded video runs to its end and pays
    fixing.tool = list(TOOL_START)      # the repair puts the chisel back at the tool point
    fixing.tap("Canvas/SafeArea/Carve/Tools/Row/ChiselPointed")
    fixing.events.pop()
    fixing.frame -= 3
    carve(fixing, path)
    finish(fixing)

    os.makedirs(OUT, exist_ok=True)
    for name, script in (("level1_pass.json", passing), ("level1_fix.json", fixing)):
        with open(os.path.join(OUT, name), "w") as f:
            f.write("[\n" + ",\n".join(json.dumps(e, separators=(",", ":")) for e in script.events) + "\n]\n")
        print("wrote tests/replays/%s: %d events, %d frames" % (name, len(script.events), script.frame))


if __name__ == "__main__":
    main()
