#!/usr/bin/env bash
# One replay, two processors: the host's spindle and the cross-built one
# (through its emulator) play the same script headless, and their dumps must
# be the same byte for byte. The dump holds the carved profile and the scores
# also as exact floats, and the polish and paint texels, so a last bit that
# differs anywhere (a fused multiply-add, a maths function) fails.
# Usage: replay_match_test.sh REPLAY HOST_SPINDLE COMMAND...
# where COMMAND is the emulator with its options followed by the other spindle.
set -u
replay="$1"
host="$2"
shift 2
other=("$@")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

[ -x "$host" ] || fail "no host spindle at $host (make test-arm64 builds it)"
# The run ends on the frame after the script's last event; the ad networks
# fill at once and end a video themselves, so a rewarded repair plays out.
frames=$(python3 -c 'import json, sys; print(max(e["frame"] for e in json.load(open(sys.argv[1]))) + 1)' "$replay") \
    || fail "cannot read $replay"

# Each run gets a fresh data folder of the same name, so nothing in the dump
# differs but what the processors computed.
play() {
    local dump="$1"; shift
    rm -rf "$work/data"
    "$@" --headless --scene SampleScene --frames "$frames" --data-dir "$work/data" --script "$replay" \
        --ads latency=0,fill=1,close=end --dump "$dump" 2>"$dump.err" || fail "$* exited $?: $(cat "$dump.err")"
}
play "$work/host.json" "$host"
play "$work/other.json" "${other[@]}"

# A replay that no longer reaches the wood (a control renamed, say) would
# match trivially: it must have cut, and end on a scored level.
python3 - "$work/host.json" <<'PY' || fail "the replay did not play through"
import json, sys
d = json.load(open(sys.argv[1]))
assert any(v < 1.0 for v in d["carving"]["wood"]), "nothing was cut"
assert d["level"]["percentage"] is not None, "the level was never scored"
PY

if ! cmp -s "$work/host.json" "$work/other.json"; then
    python3 - "$work/host.json" "$work/other.json" <<'PY'
import json, sys
a, b = (json.load(open(p)) for p in sys.argv[1:])
for section in sorted(set(a) | set(b)):
    if a.get(section) != b.get(section):
        print(f"section {section} differs")
        x, y = a.get(section), b.get(section)
        if isinstance(x, dict) and isinstance(y, dict):
            for key in sorted(set(x) | set(y)):
                if x.get(key) != y.get(key):
                    print(f"  {key}: host {str(x.get(key))[:200]} / other {str(y.get(key))[:200]}")
PY
    diff "$work/host.json" "$work/other.json" | head -20
    fail "the two processors' dumps differ"
fi
echo "ok: $(wc -c <"$work/host.json") bytes the same"
