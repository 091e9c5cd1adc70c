#!/usr/bin/env bash
# The shelf's runs as a process: a passed level's piece is exported as STL
# and OBJ and replayed to the same wood bit for bit, without touching the
# player's files; a changed piece is caught; a missing piece, a bad file name
# or an unwritable path is one line on stderr and a non-zero exit.
set -u
spindle=("$@")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
data="$work/data"

# Level 1 carved by the shipped pass, then polished and painted as the
# shipped all-tools run does it, to three stars.
python3 - "$work/finished.json" <<'PY' || fail "cannot make the script"
import json, sys
passing = json.load(open("tests/replays/level1_pass.json"))
tools = json.load(open("tests/replays/lathe_all_tools.json"))
events = [e for e in passing if e["frame"] <= 1125]
events += [dict(e, frame=e["frame"] + 536) for e in tools if 592 <= e["frame"] <= 1038]
events.append({"frame": 2177, "pointer": "move", "x": 270, "y": 470})
json.dump(events, open(sys.argv[1], "w"))
PY
"${spindle[@]}" --headless --scene SampleScene --frames 2178 --script "$work/finished.json" --data-dir "$data" \
    --dump "$work/played.json" >/dev/null 2>"$work/err" || fail "playing level 1 exited $?: $(cat "$work/err")"
piece="$data/Shelf/level_1.json"
[ -f "$piece" ] || fail "no piece on the shelf after passing level 1"

python3 - "$piece" "$work/played.json" <<'PY' || fail "the piece is not the played wood"
import json, sys
piece, played = json.load(open(sys.argv[1])), json.load(open(sys.argv[2]))
assert piece["Stars"] == 3, piece["Stars"]
assert piece["Profile"] == played["carving"]["exact"]["wood"]
assert sum(1 for p in piece["Polish"] if p > 0) > 50
assert sum(1 for c in piece["Paint"] if c != "#000000") > 50
PY

# The replay turns the same wood, and the player's files stay as they were.
before=$(cat "$data/SaveData.json" "$data/Preferences.json" "$piece" | md5sum)
"${spindle[@]}" --headless --data-dir "$data" --replay-piece 1 --dump "$work/replay.json" >"$work/out" 2>"$work/err" \
    || fail "replay exited $?: $(cat "$work/err")"
grep -q "bit for bit" "$work/out" || fail "replay: $(cat "$work/out")"
after=$(cat "$data/SaveData.json" "$data/Preferences.json" "$piece" | md5sum)
[ "$before" = "$after" ] || fail "the replay changed the player's files"
python3 - "$work/replay.json" "$piece" <<'PY' || fail "replay dump"
import json, sys
d, piece = json.load(open(sys.argv[1])), json.load(open(sys.argv[2]))
assert d["replay"]["sameWood"] is True, d["replay"]
assert d["carving"]["exact"]["wood"] == piece["Profile"]
assert d["replay"]["frames"] == sum(n for _, n in piece["Replay"]["FrameTimes"])
PY

# One cell one float step thicker than the input made it: the replay says so.
python3 - "$piece" "$work/changed.json" <<'PY' || fail "cannot change the piece"
import json, struct, sys
piece = json.load(open(sys.argv[1]))
bits = struct.unpack("<I", struct.pack("<f", piece["Profile"][100]))[0]
piece["Profile"][100] = struct.unpack("<f", struct.pack("<I", bits + 1))[0]
json.dump(piece, open(sys.argv[2], "w"))
PY
mkdir -p "$work/changed/Shelf" && cp "$work/changed.json" "$work/changed/Shelf/level_1.json"
"${spindle[@]}" --headless --data-dir "$work/changed" --replay-piece 1 --dump "$work/differs.json" >/dev/null 2>"$work/err"
rc=$?
[ "$rc" -eq 3 ] || fail "a changed piece replayed with exit $rc, want 3"
grep -q "different wood (first cell: 100)" "$work/err" || fail "changed piece: $(cat "$work/err")"

# An edited star count, percentage or time-lapse is caught as well.
# A piece whose level has changed shape since it was turned (its kept target
# differs) is named as such.
for edit in stars percentage timelapse target; do
    python3 - "$piece" "$work/$edit.json" "$edit" <<'PY' || fail "cannot edit the piece ($edit)"
import json, sys
piece, edit = json.load(open(sys.argv[1])), sys.argv[3]
if edit == "stars": piece["Stars"] = 2
if edit == "percentage": piece["Percentage"] = piece["Percentage"] - 1
if edit == "timelapse":
    frame, radii = piece["Turning"][3]
    piece["Turning"][3] = [frame, ("00" if radii[:2] != "00" else "01") + radii[2:]]
if edit == "target": piece["Target"][50] = piece["Target"][50] + 0.25
json.dump(piece, open(sys.argv[2], "w"))
PY
    mkdir -p "$work/$edit/Shelf" && cp "$work/$edit.json" "$work/$edit/Shelf/level_1.json"
    "${spindle[@]}" --headless --data-dir "$work/$edit" --replay-piece 1 --dump "$work/$edit-dump.json" \
        >/dev/null 2>"$work/err"
    rc=$?
    [ "$rc" -eq 3 ] || fail "an edited $edit replayed with exit $rc, want 3: $(cat "$work/err")"
    case $edit in
        stars|percentage) grep -q "but the piece says" "$work/err" || fail "edited $edit: $(cat "$work/err")" ;;
        timelapse) grep -q "different time-lapse (first step: 3)" "$work/err" || fail "edited $edit: $(cat "$work/err")" ;;
        target) grep -q "shape has changed since this piece was turned" "$work/err" || fail "edited $edit: $(cat "$work/err")" ;;
    esac
done

# A shelf file the replay cannot use stays where it is, as it is.
mkdir -p "$work/broken/Shelf" && head -c 2000 "$piece" >"$work/broken/Shelf/level_1.json"
"${spindle[@]}" --headless --data-dir "$work/broken" --replay-piece 1 >/dev/null 2>"$work/err"
rc=$?
[ "$rc" -eq 2 ] || fail "a broken piece replayed with exit $rc, want 2"
[ "$(wc -l <"$work/err")" -eq 1 ] || fail "broken piece: stderr is not one line: $(cat "$work/err")"
grep -q "left as it is" "$work/err" || fail "broken piece: $(cat "$work/err")"
cmp -s "$work/broken/Shelf/level_1.json" <(head -c 2000 "$piece") || fail "the broken piece was changed"
[ "$(ls "$work/broken/Shelf")" = "level_1.json" ] || fail "the broken piece was moved: $(ls "$work/broken/Shelf")"

# Exports: a binary STL of the right size, an OBJ with its MTL.
"${spindle[@]}" --data-dir "$data" --export-piece 1 --out "$work/exports/piece.stl" >/dev/null 2>"$work/err" \
    || fail "STL export exited $?: $(cat "$work/err")"
python3 - "$work/exports/piece.stl" <<'PY' || fail "STL size"
import os, struct, sys
data = open(sys.argv[1], "rb").read()
count = struct.unpack("<I", data[80:84])[0]
assert count == 2 * 48 * 256, count
assert len(data) == 84 + 50 * count, len(data)
xs = [struct.unpack("<f", data[84 + 50 * t + 12 + 12 * c:84 + 50 * t + 16 + 12 * c])[0] for t in range(count) for c in range(3)]
assert min(xs) == 0.0 and max(xs) == 100.0, (min(xs), max(xs))
PY
"${spindle[@]}" --data-dir "$data" --export-piece 1 --out "$work/exports/piece.obj" --length 60 >/dev/null 2>"$work/err" \
    || fail "OBJ export exited $?: $(cat "$work/err")"
[ -s "$work/exports/piece.mtl" ] || fail "no MTL beside the OBJ"
grep -q "^mtllib piece.mtl$" "$work/exports/piece.obj" || fail "the OBJ does not name its MTL"

expect_error() {
    local what="$1" want="$2"; shift 2
    "${spindle[@]}" --data-dir "$data" "$@" >"$work/out" 2>"$work/err"
    local rc=$?
    [ "$rc" -eq "$want" ] || fail "$what: exit $rc, want $want"
    [ "$(wc -l <"$work/err")" -eq 1 ] || fail "$what: stderr is not one line: $(cat "$work/err")"
}
expect_error "no such piece" 2 --export-piece 7 --out "$work/seven.stl"
grep -q "no piece of level 7" "$work/err" || fail "no such piece: $(cat "$work/err")"
[ ! -e "$work/seven.stl" ] || fail "no such piece: wrote a file"
expect_error "unknown extension" 2 --export-piece 1 --out "$work/piece.png"
touch "$work/plain"
expect_error "unwritable path" 1 --export-piece 1 --out "$work/plain/piece.stl"
ln -s "$data/SaveData.json" "$work/save-link.stl"
expect_error "onto the saves" 2 --export-piece 1 --out "$work/save-link.stl"
grep -q "the game's own SaveData.json" "$work/err" || fail "onto the saves: $(cat "$work/err")"
expect_error "into the shelf" 2 --export-piece 1 --out "$data/Shelf/level_1.obj"
expect_error "replay of no piece" 2 --headless --replay-piece 7

# A name with a newline would add lines of its own to the OBJ through its
# mtllib line: refused before anything is written.
expect_error "a newline in the name" 2 --export-piece 1 --out "$work/$(printf 'a\nv 1 2 3\nb').obj"
grep -q "control character" "$work/err" || fail "a newline in the name: $(cat "$work/err")"
[ -z "$(find "$work" -maxdepth 1 -name 'a*')" ] || fail "a newline in the name: wrote a file"

# An export into a read-only folder names the folder and the real cause. As
# root the run drops the right to ignore permissions.
unprivileged=()
if [ "$(id -u)" -eq 0 ]; then unprivileged=(setpriv --bounding-set -dac_override,-dac_read_search --); fi
mkdir -p "$work/readonly" && chmod 555 "$work/readonly"
if ! "${unprivileged[@]}" touch "$work/readonly/probe" 2>/dev/null; then
    "${unprivileged[@]}" "${spindle[@]}" --data-dir "$data" --export-piece 1 --out "$work/readonly/exports/piece.obj" \
        >"$work/out" 2>"$work/err"
    rc=$?
    [ "$rc" -eq 1 ] || fail "export into a read-only folder: exit $rc, want 1"
    grep -qF "cannot make the folder $work/readonly/exports for piece.mtl: Permission denied" "$work/err" \
        || fail "export into a read-only folder: $(cat "$work/err")"
fi
chmod 755 "$work/readonly"

# --out is never put in place of what is not a regular file: a device is
# written into, a FIFO nobody reads is an error, a folder is refused before
# the export. A device of the test's own stands in for /dev/null.
device="$work/null"
if ! mknod "$device" c 1 3 2>/dev/null || ! echo probe >"$device" 2>/dev/null; then
    rm -f "$device"
    if [ "$(id -u)" -eq 0 ]; then device=""; else device=/dev/null; fi
fi
if [ -n "$device" ]; then
    ln -s "$device" "$work/device.stl"
    "${spindle[@]}" --data-dir "$data" --export-piece 1 --out "$work/device.stl" >/dev/null 2>"$work/err" \
        || fail "export into a device exited $?: $(cat "$work/err")"
    [ -c "$device" ] && [ -L "$work/device.stl" ] || fail "export into a device replaced it"
fi
mkfifo "$work/fifo.stl"
timeout 10 "${spindle[@]}" --data-dir "$data" --export-piece 1 --out "$work/fifo.stl" >"$work/out" 2>"$work/err"
rc=$?
[ "$rc" -eq 1 ] || fail "export into a FIFO nobody reads: exit $rc, want 1"
grep -q "nobody is reading the FIFO" "$work/err" || fail "export into an unread FIFO: $(cat "$work/err")"
[ -p "$work/fifo.stl" ] || fail "export into a FIFO replaced it"
mkdir "$work/folder.stl"
expect_error "export onto a folder" 2 --export-piece 1 --out "$work/folder.stl"
grep -q "is a folder" "$work/err" || fail "export onto a folder: $(cat "$work/err")"
echo "ok"
