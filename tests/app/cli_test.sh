#!/usr/bin/env bash
# The spindle program as a process: a headless run writes its dump; bad
# input exits 2 with one line on stderr and writes nothing.
set -u
# The arguments are the command that runs spindle: its path, or an emulator
# with its options followed by the path (a cross build under qemu).
spindle=("$@")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

SPINDLE_DATA_DIR="$work/data" "${spindle[@]}" --headless --frames 10 --dump "$work/out.json" >"$work/out" 2>"$work/err" \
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
    SPINDLE_DATA_DIR="$work/data" "${spindle[@]}" "$@" >"$work/out" 2>"$work/err"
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
truncate -s 17M "$work/huge.json"
expect_usage_error "oversized script" --headless --frames 3 --script "$work/huge.json" --dump "$work/never.json"
grep -q "larger than" "$work/err" || fail "oversized script: $(cat "$work/err")"

# Input that is not a regular file is refused before it is opened: a FIFO
# would hold the game up before its first frame, a device never ends. Every
# run here is under `timeout 10`, so a FIFO that is waited on fails the test
# instead of hanging the suite.
mkfifo "$work/script.fifo"
ln -s "$work/script.fifo" "$work/script-link.json"
while read -r what script says; do
    rm -f "$work/never.json"
    SPINDLE_DATA_DIR="$work/data" timeout 10 "${spindle[@]}" --headless --frames 3 --script "$script" \
        --dump "$work/never.json" >"$work/out" 2>"$work/err"
    rc=$?
    [ "$rc" -eq 2 ] || fail "script $what: exit $rc, want 2: $(cat "$work/err")"
    [ "$(wc -l <"$work/err")" -eq 1 ] || fail "script $what: stderr is not one line: $(cat "$work/err")"
    grep -q "$says" "$work/err" || fail "script $what: $(cat "$work/err")"
    [ ! -e "$work/never.json" ] || fail "script $what: wrote a dump"
done <<EOF
fifo $work/script.fifo is a FIFO, not a regular file
link-to-fifo $work/script-link.json is a FIFO, not a regular file
endless /dev/zero is a character device, not a regular file
null /dev/null is a character device, not a regular file
folder $work is a folder, not a regular file
EOF

# The same for the asset lists: each is reported in one line and the game
# plays on without it. The asset folder is a copy of links, with one list a FIFO.
assets="$(cd "$(dirname "$0")/../../assets" && pwd)"
for list in levels.json tools.json ads.json localization.json; do
    rm -rf "$work/assets" "$work/listed" "$work/listed.json"
    cp -rs "$assets" "$work/assets"
    rm "$work/assets/$list" && mkfifo "$work/assets/$list"
    SPINDLE_ASSETS="$work/assets" timeout 10 "${spindle[@]}" --headless --frames 3 --data-dir "$work/listed" \
        --dump "$work/listed.json" >"$work/out" 2>"$work/err"
    rc=$?
    [ "$rc" -eq 0 ] || fail "$list as a FIFO: exit $rc, want 0: $(cat "$work/err")"
    [ "$(grep -c "$list is a FIFO, not a regular file" "$work/err")" -eq 1 ] || fail "$list as a FIFO: $(cat "$work/err")"
    [ -s "$work/listed.json" ] || fail "$list as a FIFO: no dump"
done

echo '[{"frame": 9, "key": "P"}]' >"$work/late.json"
expect_usage_error "event after the last frame" --headless --frames 3 --script "$work/late.json" --dump "$work/never.json"
grep -q "after the last frame" "$work/err" || fail "late event: $(cat "$work/err")"
echo '[{"frame": 1, "pointer": "down", "x": 1e300, "y": 5}]' >"$work/far.json"
expect_usage_error "pointer far away" --headless --frames 3 --script "$work/far.json" --dump "$work/never.json"
expect_usage_error "ads fill out of range" --headless --frames 3 --ads fill=2 --dump "$work/never.json"
expect_usage_error "ads unknown key" --headless --frames 3 --ads speed=2 --dump "$work/never.json"
expect_usage_error "unknown platform" --headless --frames 3 --platform windows --dump "$work/never.json"

# The runtime platform decides which platform-only objects show: Quit on desktop only.
for platform in android ios desktop; do
    SPINDLE_DATA_DIR="$work/data" "${spindle[@]}" --headless --frames 3 --scene MainMenu --platform "$platform" \
        --dump "$work/$platform.json" >"$work/out" 2>"$work/err" || fail "--platform $platform exited $?: $(cat "$work/err")"
    python3 - "$work/$platform.json" "$platform" <<'PY' || fail "--platform $platform: the quit control"
import json, sys
d = json.load(open(sys.argv[1]))
def find(objects, path):
    head, _, rest = path.partition("/")
    for o in objects:
        if o["name"] == head:
            return o if not rest else find(o.get("children", []), rest)
    return None
quit = find(d["objects"]["scene"], "Canvas/SafeArea/MainScreen/QuitButton")
assert quit is not None, "no quit control"
assert quit["active"] == (sys.argv[2] == "desktop"), quit["active"]
PY
done

# Outputs are never put in place of what is not a regular file: a FIFO, a
# device or a descriptor such as /dev/stdout is written into as it stands; a
# folder or a symlink to nothing is refused before the run. A character
# device of the test's own stands in for /dev/null, and /dev/fd/1 for
# /dev/stdout, so a fault can never turn the machine's own into files.
device="$work/null"
if ! mknod "$device" c 1 3 2>/dev/null || ! echo probe >"$device" 2>/dev/null; then
    rm -f "$device"
    if [ "$(id -u)" -eq 0 ]; then device=""; else device=/dev/null; fi
fi
mkfifo "$work/out.fifo"
ln -s "$work/out.fifo" "$work/fifo-link.json"
[ -z "$device" ] || ln -s "$device" "$work/device-link.json"
ln -s "$work/nowhere/none.json" "$work/dangling.json"
printf 'earlier' >"$work/linked.json" && ln -s "$work/linked.json" "$work/file-link.json"
mkdir -p "$work/folder.json"

# Runs spindle with a reader on the FIFO $1 from before the start to the end,
# and writes what came through to $2; like `timeout 10`, it stops the run
# after 10 seconds with exit 124.
with_fifo_reader() {
    local fifo="$1" into="$2"; shift 2
    python3 - "$fifo" "$into" "$@" <<'PY2'
import os, select, subprocess, sys, time
fifo, into, cmd = sys.argv[1], sys.argv[2], sys.argv[3:]
deadline = time.monotonic() + 10
fd = os.open(fifo, os.O_RDWR | os.O_NONBLOCK)  # a reader from the start, never waited on
got = bytearray()
with open(os.environ["WORK"] + "/err", "w") as err:
    run = subprocess.Popen(cmd, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=err)
    while True:
        done = run.poll() is not None
        if select.select([fd], [], [], 0.05)[0]:
            got += os.read(fd, 1 << 16)
        elif done:
            break
        elif time.monotonic() > deadline:
            run.kill()
            run.wait()
            sys.exit(124)
open(into, "wb").write(bytes(got))
sys.exit(run.returncode)
PY2
}
export WORK="$work"

# what, how the run goes, the dump path, the exit wanted, what the path must be afterwards
while read -r what how target want after; do
    [ -n "$device" ] || case "$target" in *null*|*device*) continue ;; esac
    target="${target//@work/$work}"
    target="${target//@device/$device}"
    rm -f "$work/got.json"
    args=(--headless --frames 4 --data-dir "$work/data" --dump "$target")
    case "$how" in
        plain) timeout 10 "${spindle[@]}" "${args[@]}" >"$work/out" 2>"$work/err"; rc=$? ;;
        reader) with_fifo_reader "$work/out.fifo" "$work/got.json" "${spindle[@]}" "${args[@]}"; rc=$? ;;
        stdout) timeout 10 "${spindle[@]}" "${args[@]}" 2>"$work/err" | cat >"$work/got.json"; rc=${PIPESTATUS[0]} ;;
    esac
    [ "$rc" -eq "$want" ] || fail "--dump $what: exit $rc, want $want: $(cat "$work/err")"
    [ "$want" -eq 0 ] || [ "$(wc -l <"$work/err")" -eq 1 ] || fail "--dump $what: stderr is not one line: $(cat "$work/err")"
    case "$after" in
        fifo) [ -p "$work/out.fifo" ] || fail "--dump $what: the FIFO is no longer a FIFO" ;;
        device) [ -c "$device" ] || fail "--dump $what: the device is no longer a device" ;;
        link) [ -L "$target" ] || fail "--dump $what: the symlink was replaced" ;;
        folder) [ -d "$target" ] || fail "--dump $what: the folder is gone" ;;
    esac
    if [ "$how" != plain ] || [ "$what" = "link-to-file" ]; then
        [ "$how" != plain ] || cp "$work/linked.json" "$work/got.json"
        python3 -c 'import json, sys; assert json.load(open(sys.argv[1]))["frames"] == 4' "$work/got.json" \
            || fail "--dump $what: what came through is not the dump"
    fi
done <<EOF
device plain @device 0 device
link-to-device plain @work/device-link.json 0 device
fifo-read reader @work/out.fifo 0 fifo
link-to-read-fifo reader @work/fifo-link.json 0 fifo
stdout stdout /dev/fd/1 0 -
fifo-unread plain @work/out.fifo 1 fifo
link-to-unread-fifo plain @work/fifo-link.json 1 fifo
link-to-file plain @work/file-link.json 0 link
link-to-nothing plain @work/dangling.json 2 link
folder plain @work/folder.json 2 folder
EOF

# The same for --screenshot, in a window of SDL's offscreen driver (a build
# with no window backend skips it).
window=(env SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy)
"${window[@]}" timeout 10 "${spindle[@]}" --frames 1 --data-dir "$work/data" >"$work/out" 2>"$work/err"
if ! grep -q "no window backend" "$work/err"; then
    while read -r what how target want after; do
        [ -n "$device" ] || case "$target" in *device*) continue ;; esac
        target="${target//@work/$work}"
        target="${target//@device/$device}"
        rm -f "$work/got.png"
        args=(--frames 3 --data-dir "$work/data" --screenshot "$target")
        case "$how" in
            plain) "${window[@]}" timeout 10 "${spindle[@]}" "${args[@]}" >"$work/out" 2>"$work/err" ;;
            reader) with_fifo_reader "$work/out.fifo" "$work/got.png" "${window[@]}" "${spindle[@]}" "${args[@]}" ;;
        esac
        rc=$?
        [ "$rc" -eq "$want" ] || fail "--screenshot $what: exit $rc, want $want: $(cat "$work/err")"
        [ "$want" -eq 0 ] || [ "$(wc -l <"$work/err")" -eq 1 ] || fail "--screenshot $what: stderr: $(cat "$work/err")"
        case "$after" in
            fifo) [ -p "$work/out.fifo" ] || fail "--screenshot $what: the FIFO is no longer a FIFO" ;;
            device) [ -c "$device" ] || fail "--screenshot $what: the device is no longer a device" ;;
            folder) [ -d "$target" ] || fail "--screenshot $what: the folder is gone" ;;
        esac
        if [ "$how" = reader ]; then
            [ "$(head -c 8 "$work/got.png" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] \
                || fail "--screenshot $what: what came through is not a PNG"
        fi
    done <<EOF
device plain @device 0 device
fifo-read reader @work/out.fifo 0 fifo
fifo-unread plain @work/out.fifo 1 fifo
folder plain @work/folder.json 2 folder
EOF
    # A run that ends in the background draws no last frame: it says so, and
    # the screenshot it cannot take fails the run.
    echo '[{"frame": 2, "app": "background"}]' >"$work/away.json"
    rm -f "$work/away.png"
    "${window[@]}" timeout 10 "${spindle[@]}" --frames 4 --data-dir "$work/data" --script "$work/away.json" \
        --screenshot "$work/away.png" >"$work/out" 2>"$work/err"
    rc=$?
    [ "$rc" -eq 1 ] || fail "a screenshot of a run that ends paused: exit $rc, want 1: $(cat "$work/err")"
    grep -q "the run ended paused, with no frame drawn to shoot" "$work/err" || fail "ends paused: $(cat "$work/err")"
    [ ! -e "$work/away.png" ] || fail "a screenshot of a run that ends paused: wrote a file"
fi

# A read-only folder: the line names the folder and the real cause. Root
# writes anywhere, so as root the runs drop the right to ignore permissions.
unprivileged=()
if [ "$(id -u)" -eq 0 ]; then unprivileged=(setpriv --bounding-set -dac_override,-dac_read_search --); fi
mkdir -p "$work/readonly" && chmod 555 "$work/readonly"
if ! "${unprivileged[@]}" touch "$work/readonly/probe" 2>/dev/null; then
    while read -r what target says; do
        target="${target//@work/$work}"
        says="${says//@work/$work}"
        "${unprivileged[@]}" "${spindle[@]}" --headless --frames 2 --data-dir "$work/data" --dump "$target" \
            >"$work/out" 2>"$work/err"
        rc=$?
        [ "$rc" -eq 1 ] || fail "--dump $what: exit $rc, want 1: $(cat "$work/err")"
        [ "$(wc -l <"$work/err")" -eq 1 ] || fail "--dump $what: stderr is not one line: $(cat "$work/err")"
        grep -qF "$says" "$work/err" || fail "--dump $what: $(cat "$work/err")"
    done <<EOF
read-only-folder @work/readonly/out.json cannot write out.json into the folder @work/readonly: Permission denied
folder-under-read-only @work/readonly/sub/out.json cannot make the folder @work/readonly/sub for out.json: Permission denied
EOF
else
    echo "note: the read-only folder is writable here; its cases are skipped"
fi
chmod 755 "$work/readonly"

# A data folder that cannot hold the saves is a bad flag: a file, a device,
# a FIFO, somewhere no folder can be made, or the asset folder.
printf 'x' >"$work/plain-file"
mkfifo "$work/data.fifo"
while read -r what folder says; do
    folder="${folder//@work/$work}"
    folder="${folder//@assets/$assets}"
    says="${says//@work/$work}"
    says="${says//@assets/$assets}"
    rm -f "$work/never.json"
    timeout 10 "${spindle[@]}" --headless --frames 2 --data-dir "$folder" --dump "$work/never.json" \
        >"$work/out" 2>"$work/err"
    rc=$?
    [ "$rc" -eq 2 ] || fail "--data-dir $what: exit $rc, want 2: $(cat "$work/err")"
    [ "$(wc -l <"$work/err")" -eq 1 ] || fail "--data-dir $what: stderr is not one line: $(cat "$work/err")"
    grep -qF -- "--data-dir: $says" "$work/err" || fail "--data-dir $what: $(cat "$work/err")"
    [ ! -e "$work/never.json" ] || fail "--data-dir $what: wrote a dump"
done <<EOF
file @work/plain-file @work/plain-file is a file, not a folder
null /dev/null /dev/null is a character device, not a folder
fifo @work/data.fifo @work/data.fifo is a FIFO, not a folder
under-a-file @work/plain-file/saves cannot make the folder @work/plain-file/saves
assets @assets @assets is in the game's asset folder
inside-assets @assets/sprites @assets/sprites is in the game's asset folder
EOF
SPINDLE_DATA_DIR=/dev/null "${spindle[@]}" --headless --frames 2 --dump "$work/never.json" >"$work/out" 2>"$work/err"
rc=$?
[ "$rc" -eq 2 ] && grep -q "SPINDLE_DATA_DIR: /dev/null is a character device" "$work/err" \
    || fail "SPINDLE_DATA_DIR=/dev/null: exit $rc: $(cat "$work/err")"

# A data folder whose name is not valid UTF-8: the dump is written, with the
# bad byte replaced.
odd="$work/$(printf 'saves\xffhere')"
"${spindle[@]}" --headless --frames 2 --data-dir "$odd" --dump "$work/odd.json" >"$work/out" 2>"$work/err" \
    || fail "a data folder not in UTF-8 exited $?: $(cat "$work/err")"
python3 - "$work/odd.json" <<'PY' || fail "a data folder not in UTF-8: the dump"
import json, sys
d = json.load(open(sys.argv[1], encoding="utf-8"))
assert "saves\ufffdhere" in json.dumps(d, ensure_ascii=False), "the folder's name is not in the dump"
PY

# --dump and --screenshot never land on the game's own files.
mkdir -p "$work/own"
save='[{"LevelNumber":1,"Stars":3,"Locked":false}]'
printf '%s' "$save" >"$work/own/SaveData.json"
for target in "$work/own/SaveData.json" "$work/own/./Preferences.json" "$work/own/SaveData.json.corrupt.2" \
              "$work/own/Preferences.json.tmp-Ab12Cd" "$work/own/Spindle.lock" \
              "$(dirname "$0")/../../assets/levels.json"; do
    SPINDLE_DATA_DIR="$work/own" "${spindle[@]}" --headless --frames 2 --dump "$target" >"$work/out" 2>"$work/err"
    rc=$?
    [ "$rc" -eq 2 ] || fail "--dump $target: exit $rc, want 2"
    grep -q "the game's" "$work/err" || fail "--dump $target: $(cat "$work/err")"
done
# A name that merely starts like one of them is another file.
for target in "$work/own/Preferences.json.bak" "$work/own/SaveData.json.corrupt.old" "$work/own/Spindle.lock2"; do
    SPINDLE_DATA_DIR="$work/own" "${spindle[@]}" --headless --frames 2 --dump "$target" >"$work/out" 2>"$work/err" \
        || fail "--dump $target exited $?: $(cat "$work/err")"
    [ -s "$target" ] || fail "--dump $target: no dump"
    rm -f "$target"
done
ln -s "$work/own/SaveData.json" "$work/link.json"
expect_usage_error "dump through a link to the save" --headless --frames 2 --data-dir "$work/own" --dump "$work/link.json"
expect_usage_error "screenshot onto the save" --frames 2 --data-dir "$work/own" --screenshot "$work/own/SaveData.json"
[ "$(cat "$work/own/SaveData.json")" = "$save" ] || fail "the save was replaced"

# Preferences nested 60000 deep are a corrupt file, not a crash of --dump.
mkdir -p "$work/deep"
python3 -c 'print("[" * 60000 + "]" * 60000)' >"$work/deep/Preferences.json"
"${spindle[@]}" --headless --frames 2 --data-dir "$work/deep" --dump "$work/deep.json" >"$work/out" 2>"$work/err" \
    || fail "deep preferences exited $?: $(cat "$work/err")"
grep -q "nested deeper" "$work/err" || fail "deep preferences: $(cat "$work/err")"
[ -e "$work/deep/Preferences.json.corrupt" ] || fail "deep preferences were not kept aside"

# A second instance on a data folder in use says so and still runs.
mkdir -p "$work/busy"
(flock 9 && exec sleep 20) 9>"$work/busy/Spindle.lock" >/dev/null 2>&1 &
holder=$!
for _ in $(seq 50); do flock -n "$work/busy/Spindle.lock" true 2>/dev/null || break; sleep 0.1; done
"${spindle[@]}" --headless --frames 3 --data-dir "$work/busy" --dump "$work/busy.json" >"$work/out" 2>"$work/err" \
    || fail "second instance exited $?: $(cat "$work/err")"
grep -q "another Spindle is using the data folder" "$work/err" || fail "second instance: $(cat "$work/err")"
[ -e "$work/busy.json" ] || fail "second instance: no dump"
# It said why once; the saves it skips by design are no errors.
for scene in MainMenu Shelf; do
    "${spindle[@]}" --headless --frames 30 --scene "$scene" --data-dir "$work/busy" >"$work/out" 2>"$work/err" \
        || fail "second instance on $scene exited $?: $(cat "$work/err")"
    [ "$(grep -c "saves nothing" "$work/err")" -eq 1 ] || fail "second instance on $scene: $(cat "$work/err")"
    ! grep -q "^\[Error\]" "$work/err" || fail "second instance on $scene logged an error: $(cat "$work/err")"
done
kill "$holder" 2>/dev/null; wait "$holder" 2>/dev/null

# --debug-log shows on screen the errors of the start, logged before the
# on-screen log exists (a levels.json that does not parse).
mkdir -p "$work/broken_assets"
cp -r "$(dirname "$0")/../../assets/." "$work/broken_assets/"
echo '[{"LevelNumber": 1,' >"$work/broken_assets/levels.json"
SPINDLE_ASSETS="$work/broken_assets" "${spindle[@]}" --headless --frames 3 --scene MainMenu --debug-log \
    --data-dir "$work/dbg" --dump "$work/dbg.json" >"$work/out" 2>"$work/err" \
    || fail "--debug-log with a broken levels.json exited $?: $(cat "$work/err")"
grep -q "Cannot load levels.json" "$work/err" || fail "--debug-log: the error was not logged: $(cat "$work/err")"
python3 - "$work/dbg.json" <<'PY' || fail "--debug-log: the start-up error is not on screen"
import json, sys
def texts(node):
    for key, value in (node.items() if isinstance(node, dict) else enumerate(node) if isinstance(node, list) else []):
        if isinstance(value, str) and value.startswith("Cannot load levels.json"):
            yield value
        else:
            yield from texts(value)
assert any(texts(json.load(open(sys.argv[1]))["objects"]))
PY

# A window run with no display to open it on says so in one line and exits 2.
env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER SPINDLE_DATA_DIR="$work/data" "${spindle[@]}" --frames 1 \
    >"$work/out" 2>"$work/err"
rc=$?
[ "$rc" -eq 2 ] || fail "no display: exit $rc, want 2"
[ "$(wc -l <"$work/err")" -eq 1 ] || fail "no display: stderr is not one line: $(cat "$work/err")"

# A DISPLAY that names no running server is named in the message, not asked for
# (a build without the window backend never opens one).
if ! grep -q "no window backend" "$work/err"; then
    env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER DISPLAY=:93 SPINDLE_DATA_DIR="$work/data" "${spindle[@]}" --frames 1 \
        >"$work/out" 2>"$work/err"
    rc=$?
    [ "$rc" -eq 2 ] || fail "dead display: exit $rc, want 2"
    grep -q "DISPLAY=:93 does not answer" "$work/err" || fail "dead display: $(cat "$work/err")"
fi

"${spindle[@]}" --help >"$work/help" || fail "--help exited $?"
grep -q -- "--headless" "$work/help" || fail "--help does not document --headless"
grep -q -- "SPINDLE_ASSETS" "$work/help" || fail "--help does not document SPINDLE_ASSETS"
echo "ok"
