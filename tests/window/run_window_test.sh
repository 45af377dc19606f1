#!/bin/sh
# The demonstration in a real window: starts `plotshow 18` on the window
# device at scale 1 under a virtual X server, compares a screenshot of each
# of its three screens pixel for pixel with the png device's snapshot of
# the same screen, answers each with a key press and checks that the
# program then ends.
#
# Usage: tests/window/run_window_test.sh PATH/TO/plotshow
# Needs xvfb-run (xvfb), xdotool and ImageMagick's import and compare.
set -eu

binary=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")

if [ -z "${PLOTSHOW_UNDER_XVFB:-}" ]; then
    export PLOTSHOW_UNDER_XVFB=1
    exec xvfb-run -a -s "-screen 0 1024x768x24 -nolisten tcp" sh "$0" "$@"
fi

work=$(mktemp -d)
app=""
cleanup() {
    if [ -n "$app" ] && kill -0 "$app" 2>/dev/null; then kill "$app"; fi
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "window test: $*" >&2
    exit 1
}

# Seconds to wait for a screen to appear and for the program to end.
patience=30

# The reference screens, from the png device.
mkdir "$work/expected"
GRAPHICS_QUIET=1 GRAPHICS_DEVICE=png GRAPHICS_OUTPUT="$work/expected" "$binary" 18 </dev/null >/dev/null ||
    fail "the png run failed"
for n in 1 2 3; do
    [ -f "$work/expected/screen-$n.png" ] || fail "the png run left no screen-$n.png"
done

GRAPHICS_DEVICE=window GRAPHICS_SCALE=1 "$binary" 18 </dev/null >"$work/app.out" 2>"$work/app.err" &
app=$!

window=""
tries=0
while [ -z "$window" ]; do
    kill -0 "$app" 2>/dev/null || fail "plotshow ended before its window appeared: $(cat "$work/app.err")"
    window=$(xdotool search --onlyvisible --pid "$app" 2>/dev/null | head -n 1 || true)
    tries=$((tries + 1))
    [ "$tries" -le $((patience * 10)) ] || fail "no window appeared"
    [ -n "$window" ] || sleep 0.1
done

# Pixels of the window that differ from the expected screen; the window is
# redrawn when the program waits for a key, so poll until they agree.
differing() {
    import -window "$window" "$work/shot.png" 2>/dev/null || { echo "no screenshot"; return; }
    compare -metric AE "$1" "$work/shot.png" null: 2>&1 || true
}

for n in 1 2 3; do
    tries=0
    while :; do
        count=$(differing "$work/expected/screen-$n.png")
        [ "$count" = 0 ] && break
        tries=$((tries + 1))
        if [ "$tries" -gt $((patience * 5)) ]; then
            cp "$work/shot.png" "screen-$n.window.png" 2>/dev/null || true
            fail "screen $n: the window differs from the png snapshot ($count); its screenshot is screen-$n.window.png"
        fi
        sleep 0.2
    done
    echo "window test: screen $n matches the png snapshot"
    xdotool windowfocus --sync "$window" key space
done

tries=0
while kill -0 "$app" 2>/dev/null; do
    tries=$((tries + 1))
    [ "$tries" -le $((patience * 10)) ] || fail "plotshow did not end after the third key"
    sleep 0.1
done
status=0
wait "$app" || status=$?
app=""
[ "$status" = 0 ] || fail "plotshow ended with status $status: $(cat "$work/app.err")"
echo "window test: passed, the program ended after three keys"
