#!/bin/sh
# Two windows of one program in a real X server: each shows its own screen
# as the png device's snapshot of it has it, and a key typed into one goes
# to that window's getch, even while the program waits on the other. With
# "handlers", mouse handlers close the window the program waits on and
# open another one while it polls the mouse, and the program goes on,
# though the button that closed the window was let go after it closed.
#
# Usage: tests/window/window_two_test.sh PROBE [handlers]
# Needs Xvfb, xdotool and ImageMagick's import and compare; exits 77,
# saying why, when they or the X server are missing.
set -eu

probe=$1
case_name=${2:-screens}

test_label="window two test${2:+ $2}"
. "$(dirname "$0")/virtual_display.sh"

window_named() {
    found=""
    tries=0
    while [ -z "$found" ]; do
        found=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1 || true)
        tries=$((tries + 1))
        [ "$tries" -le 300 ] || fail "no window \"$1\" appeared"
        [ -n "$found" ] || sleep 0.1
    done
    echo "$found"
}

# Waits up to 30 seconds for the program's output to hold the line $1.
await_line() {
    tries=0
    until grep -qx "$1" "$work/app.out"; do
        kill -0 "$app" 2>/dev/null || fail "the program ended before printing \"$1\""
        tries=$((tries + 1))
        [ "$tries" -le 300 ] || fail "the program did not print \"$1\""
        sleep 0.1
    done
}

if [ "$case_name" = handlers ]; then
    start_server 1024x768x24
    GRAPHICS_DEVICE=window GRAPHICS_SCALE=1 "$probe" handlers </dev/null >"$work/app.out" 2>"$work/app.err" &
    app=$!
    await_ready
    first=$(window_named first)
    second=$(window_named second)
    # The program waits in delay on the second window when its handler
    # closes it. The button is let go only once the window is gone, as a
    # hand does: that release reaches no window of the program, and the
    # next click must still count as a click.
    xdotool mousemove --window "$second" --sync 20 20 mousedown 1
    await_line "now first"
    xdotool mouseup 1
    # The program says when it finds the button no longer held, which it
    # did not before; the click comes after that.
    await_line "let go"
    # It polls the mouse on the first when that one's handler opens a
    # third window, which takes the key that ends the program. (Clicked
    # far from where the first click was, which would make the press a
    # double click.)
    xdotool mousemove --window "$first" --sync 170 80 click 1
    await_line "now third"
    third=$(window_named third)
    xdotool windowfocus --sync "$third" key z
    await_end 30 "the probe did not end after its key"
    [ "$status" = 0 ] || fail "the probe ended with status $status"
    printf 'ready\nclosed in handler\nnow first\nlet go\nopened in handler\nnow third\nthird z\n' >"$work/expected.out"
    cmp -s "$work/expected.out" "$work/app.out" || fail "the probe said: $(tr '\n' ' ' <"$work/app.out")"
    echo "window two test handlers: passed: a window closed and one opened in handlers, the program went on"
    exit 0
fi

# The reference pictures, from the png device, with no display at all.
mkdir "$work/expected"
(unset DISPLAY WAYLAND_DISPLAY
 GRAPHICS_DEVICE=png GRAPHICS_OUTPUT="$work/expected" "$probe" </dev/null >"$work/png.out") ||
    fail "the png run failed"
[ -f "$work/expected/screen-1.png" ] && [ -f "$work/expected/window-2-screen-1.png" ] ||
    fail "the png run left $(ls "$work/expected" | tr '\n' ' ')"

start_server 1024x768x24

GRAPHICS_DEVICE=window GRAPHICS_SCALE=1 "$probe" </dev/null >"$work/app.out" 2>"$work/app.err" &
app=$!
await_ready

first=$(window_named first)
second=$(window_named second)

# Each window shows its own screen, pixel for pixel.
shows() {
    tries=0
    while :; do
        import -window "$1" "$work/shot.png" 2>/dev/null || true
        count=$(compare -metric AE "$work/expected/$2" "$work/shot.png" null: 2>&1 || true)
        [ "$count" = 0 ] && break
        tries=$((tries + 1))
        [ "$tries" -le 100 ] || fail "window $3 differs from its snapshot $2 ($count)"
        sleep 0.2
    done
}
shows "$first" screen-1.png first
shows "$second" window-2-screen-1.png second

# The program waits on the second window: the key typed into the first
# waits for the first's getch.
xdotool windowfocus --sync "$first" key a
sleep 0.3
xdotool windowfocus --sync "$second" key b
await_end 30 "the probe did not end after its keys"
[ "$status" = 0 ] || fail "the probe ended with status $status"
printf 'ready\nsecond b\nfirst a\n' >"$work/expected.out"
cmp -s "$work/expected.out" "$work/app.out" || fail "the keys went astray: $(tr '\n' ' ' <"$work/app.out")"
echo "window two test: passed: both windows shown, each key to its own window"
