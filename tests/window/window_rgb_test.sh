#!/bin/sh
# An initwindow screen in a real window: the window has the screen's own
# shape at the scale asked for and the title the program gave it last, it
# opens where the program asked, it shows the screen as the png device's
# true-colour snapshot has it, pixel for pixel, and getmaxwidth and
# getmaxheight give the desktop's size.
#
# Usage: tests/window/window_rgb_test.sh PROBE
# Needs Xvfb, xdotool and ImageMagick's import and compare; exits 77,
# saying why, when they or the X server are missing.
set -eu

probe=$1
width=333
height=150

test_label="window rgb test"
. "$(dirname "$0")/virtual_display.sh"

# The reference picture, from the png device, with no display at all.
mkdir "$work/expected"
(unset DISPLAY WAYLAND_DISPLAY
 GRAPHICS_QUIET=1 GRAPHICS_DEVICE=png GRAPHICS_OUTPUT="$work/expected" "$probe" $width $height </dev/null >"$work/png.out") ||
    fail "the png run failed"
[ -f "$work/expected/screen-1.png" ] || fail "the png run left no screen-1.png"
grep -qx "desktop 1920 1080" "$work/png.out" || fail "without a display the desktop is not 1920 x 1080: $(head -n 1 "$work/png.out")"

start_server 1280x1024x24

GRAPHICS_DEVICE=window GRAPHICS_SCALE=2 "$probe" $width $height </dev/null >"$work/app.out" 2>"$work/app.err" &
app=$!
await_ready
grep -qx "desktop 1280 1024" "$work/app.out" || fail "the desktop is not the display's: $(head -n 1 "$work/app.out")"
window=""
tries=0
while [ -z "$window" ]; do
    window=$(xdotool search --onlyvisible --pid "$app" 2>/dev/null | head -n 1 || true)
    tries=$((tries + 1))
    [ "$tries" -le 300 ] || fail "no window appeared"
    [ -n "$window" ] || sleep 0.1
done

name=$(xdotool getwindowname "$window")
[ "$name" = "rgb probe drawn" ] || fail "the window's title is \"$name\""
xdotool getwindowgeometry --shell "$window" >"$work/geometry"
. "$work/geometry"
[ "$WIDTH" = $((2 * width)) ] && [ "$HEIGHT" = $((2 * height)) ] ||
    fail "the window is $WIDTH x $HEIGHT, not twice $width x $height"
[ "$X" = 30 ] && [ "$Y" = 40 ] || fail "the window is at ($X, $Y), not (30, 40)"

# At scale 2 every screen pixel is a 2 x 2 square: the screenshot scaled
# down by point sampling is the screen.
tries=0
while :; do
    import -window "$window" "$work/shot.png" 2>/dev/null || true
    count=$(convert "$work/shot.png" -sample ${width}x${height}! "$work/shown.png" 2>/dev/null &&
        compare -metric AE "$work/expected/screen-1.png" "$work/shown.png" null: 2>&1 || true)
    [ "$count" = 0 ] && break
    tries=$((tries + 1))
    if [ "$tries" -gt 100 ]; then
        cp "$work/shot.png" window-rgb.window.png 2>/dev/null || true
        fail "the window differs from the png snapshot ($count); its screenshot is window-rgb.window.png"
    fi
    sleep 0.2
done

xdotool windowfocus --sync "$window" key space
await_end 30 "the probe did not end after its key"
[ "$status" = 0 ] || fail "the probe ended with status $status"
echo "window rgb test: passed: $WIDTH x $HEIGHT at ($X, $Y), \"$name\", the png snapshot's pixels"
