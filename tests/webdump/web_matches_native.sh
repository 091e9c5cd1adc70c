#!/usr/bin/env bash
# The web build against the native one: every shipped replay played headless
# by the native spindle and by the web build's under Node gives the same dump
# byte for byte, a finished piece exported as OBJ (with its MTL) and STL by
# both gives the same bytes, and a broken save is moved aside by both alike.
# Ends with "N passed, N failed".
# Usage: web_matches_native.sh NATIVE_SPINDLE NODE_SPINDLE_JS
set -u
cd "$(dirname "$0")/../.."
native="$1"
web=(node --no-experimental-fetch "$2")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
passed=0 failed=0
check() {  # name, then the command that passes or fails
    local name="$1"; shift
    if "$@" >"$work/out" 2>&1; then
        passed=$((passed + 1)); echo "ok: $name ($(tail -1 "$work/out"))"
    else
        failed=$((failed + 1)); echo "FAIL: $name"; sed 's/^/  /' "$work/out"
    fi
}

for replay in tests/replays/*.json; do
    check "replay $(basename "$replay" .json)" bash tests/app/replay_match_test.sh "$replay" "$native" "${web[@]}"
done

# A piece on the shelf (level 1 passed by the shipped replay), exported by both.
exports_match() {
    local frames
    frames=$(python3 -c 'import json, sys; print(max(e["frame"] for e in json.load(open(sys.argv[1]))) + 1)' \
        tests/replays/level1_pass.json) || return 1
    "$native" --headless --scene SampleScene --frames "$frames" --script tests/replays/level1_pass.json \
        --data-dir "$work/data" >/dev/null 2>"$work/err" || { cat "$work/err"; return 1; }
    [ -f "$work/data/Shelf/level_1.json" ] || { echo "no piece on the shelf"; return 1; }
    for side in native web; do
        local run=("$native"); [ $side = web ] && run=("${web[@]}")
        rm -rf "$work/copy" && cp -a "$work/data" "$work/copy"
        mkdir -p "$work/$side"
        for ext in obj stl; do
            "${run[@]}" --data-dir "$work/copy" --export-piece 1 --out "$work/$side/piece.$ext" >/dev/null \
                2>"$work/err" || { echo "$side export of $ext exited $?: $(cat "$work/err")"; return 1; }
        done
    done
    for f in piece.obj piece.mtl piece.stl; do
        [ -s "$work/native/$f" ] || { echo "no $f"; return 1; }
        cmp "$work/native/$f" "$work/web/$f" || { diff "$work/native/$f" "$work/web/$f" | head -5; return 1; }
    done
    echo "$(wc -c <"$work/native/piece.obj") OBJ bytes the same, STL and MTL too"
}
check "piece exports" exports_match

# A broken save is moved aside without replacing what an earlier one left
# there (the web build's rename that never replaces): both builds leave the
# same files with the same bytes.
broken_save_kept_aside() {
    for side in native web; do
        local run=("$native"); [ $side = web ] && run=("${web[@]}")
        local data="$work/broken-$side"
        mkdir -p "$data"
        printf '{"broken' >"$data/SaveData.json"
        printf 'kept from before\n' >"$data/SaveData.json.corrupt"
        printf 'and before that\n' >"$data/SaveData.json.corrupt.2"
        "${run[@]}" --headless --frames 5 --data-dir "$data" >/dev/null 2>"$work/$side.err" \
            || { echo "$side exited $?: $(cat "$work/$side.err")"; return 1; }
        [ "$(cat "$data/SaveData.json.corrupt")" = "kept from before" ] || { echo "$side replaced the first aside"; return 1; }
        [ "$(cat "$data/SaveData.json.corrupt.3")" = '{"broken' ] || { echo "$side: $(ls "$data")"; return 1; }
        (cd "$data" && for f in $(ls | grep -v '^Spindle.lock$'); do echo "== $f"; cat "$f"; echo; done) >"$work/$side.files"
    done
    cmp "$work/native.files" "$work/web.files" || { diff "$work/native.files" "$work/web.files" | head -5; return 1; }
    echo "kept aside as SaveData.json.corrupt.3 by both"
}
check "broken save kept aside" broken_save_kept_aside

echo "web: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
