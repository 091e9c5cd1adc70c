#!/usr/bin/env bash
# The spindle program as a process: a headless run writes its dump; bad
# input exits 2 with one line on stderr and writes nothing.
set -u
spindle="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

SPINDLE_DATA_DIR="$work/data" "$spindle" --headless --frames 10 --dump "$work/out.json" >"$work/out" 2>"$work/err" \
    || fail "headless run exited $?: $(cat "$work/err")"
python3 - "$work/out.json" <<'PY' || fail "dump content"
import json, sys
d = json.load(open(sys.argv[1]))
assert d["frames"] == 10, d["frames"]
assert isinstance(d["scene"], str) and d["scene"], d["scene"]
assert "objects" in d and "preferences" in d
PY

expect_usage_error() {
    local what="$1"; shift
    rm -f "$work/never.json"
    SPINDLE_DATA_DIR="$work/data" "$spindle" "$@" >"$work/out" 2>"$work/err"
    local rc=$?
    [ "$rc" -eq 2 ] || fail "$what: exit $rc, want 2"
    [ "$(wc -l <"$work/err")" -eq 1 ] || fail "$what: stderr is not one line: $(cat "$work/err")"
    [ ! -e "$work/never.json" ] || fail "$what: wrote a dump"
}

echo '[{"frame": 1, "pointer": "down"' >"$work/broken.json"
expect_usage_error "unknown flag" --headless --frames 3 --bogus --dump "$work/never.json"
expect_usage_error "missing frames" --headless --dump "$work/never.json"
expect_usage_error "unknown scene" --headless --frames 3 --scene Nowhere --dump "$work/never.json"
expect_usage_error "missing script" --headless --frames 3 --script "$work/none.json" --dump "$work/never.json"
expect_usage_error "malformed script" --headless --frames 3 --script "$work/broken.json" --dump "$work/never.json"

# A window run with no display to open it on says so in one line and exits 2.
env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER SPINDLE_DATA_DIR="$work/data" "$spindle" --frames 1 \
    >"$work/out" 2>"$work/err"
rc=$?
[ "$rc" -eq 2 ] || fail "no display: exit $rc, want 2"
[ "$(wc -l <"$work/err")" -eq 1 ] || fail "no display: stderr is not one line: $(cat "$work/err")"

"$spindle" --help >"$work/help" || fail "--help exited $?"
grep -q -- "--headless" "$work/help" || fail "--help does not document --headless"
echo "ok"
