#!/bin/sh
# The window device's events, each case under a virtual X server of its
# own: the key codes getch gives, the mouse in screen pixels, the clicks
# queued per kind with a handler (one that closes graphics too, one that
# draws while getch waits), an
# arrow's key state, a window that
# redraws and takes a close while the program waits in delay, and a program
# that ends promptly when its display goes away in getch or in delay.
#
# Usage: tests/window/window_events_test.sh PROBE WINDOW-MANAGER-ACTIONS CASE [DEMO]
# The display_lost_in_getch case runs the demonstration (DEMO), which hung
# there before; the other cases run the probe.
# Needs Xvfb and xdotool (the keys and the mouse), ImageMagick's import and
# compare (the redraw); exits 77, saying why, when they or the X server
# are missing.
set -eu

probe=$1
actions=$2
case_name=$3
demo=${4:-}

test_label="window test $case_name"
. "$(dirname "$0")/virtual_display.sh"
start_server 1600x1200x24

# Waits up to $2 tenths of a second for the program's output to hold the
# line $1.
await_line() {
    tries=0
    until grep -qx "$1" "$work/app.out"; do
        kill -0 "$app" 2>/dev/null || fail "the program ended before printing \"$1\""
        tries=$((tries + 1))
        [ "$tries" -le "$2" ] || fail "the program did not print \"$1\""
        sleep 0.1
    done
}

# Starts the probe in a window (driver $1, mode $2, scale $3) and finds
# its window.
start_probe() {
    : >"$work/app.out"
    : >"$work/trace"
    GRAPHICS_DEVICE=window GRAPHICS_SCALE=$3 GRAPHICS_TRACE="$work/trace" "$probe" "$1" "$2" \
        </dev/null >>"$work/app.out" 2>"$work/app.err" &
    app=$!
    await_line ready 300
    find_window
}

# Starts the demonstration's first screen in a window and finds it.
start_demo() {
    [ -n "$demo" ] || skip "the demonstration is not built"
    : >"$work/trace"
    GRAPHICS_DEVICE=window GRAPHICS_SCALE=1 GRAPHICS_TRACE="$work/trace" "$demo" 18 \
        </dev/null >"$work/app.out" 2>"$work/app.err" &
    app=$!
    find_window
}

# Finds the program's window.
find_window() {
    window=""
    tries=0
    while [ -z "$window" ]; do
        window=$(xdotool search --onlyvisible --pid "$app" 2>/dev/null | head -n 1 || true)
        tries=$((tries + 1))
        [ "$tries" -le 300 ] || fail "no window appeared"
        [ -n "$window" ] || sleep 0.1
    done
}

# The keys the program printed, on one line.
printed_keys() {
    sed -n 's/^key //p' "$work/app.out" | tr '\n' ' ' | sed 's/ $//'
}

# CPU time (ticks) the program has used so far.
cpu_ticks() {
    awk '{ print $14 + $15 }' "/proc/$app/stat"
}

case $case_name in
keys)
    # Each key and what getch gives for it, as the old machines did.
    start_probe 9 2 1
    set -- \
        Return 13 KP_Enter 13 BackSpace 8 Escape 27 Tab 9 space 32 a 97 shift+a 65 ctrl+c 3 \
        Up "0 72" Down "0 80" Left "0 75" Right "0 77" Home "0 71" End "0 79" \
        Prior "0 73" Next "0 81" Insert "0 82" Delete "0 83" \
        F1 "0 59" F2 "0 60" F5 "0 63" F9 "0 67" F10 "0 68"
    # Each key is followed by x, so the keys it gave end at x's 120.
    while [ $# -gt 0 ]; do
        : >"$work/app.out"
        xdotool windowfocus --sync "$window" key "$1" key x
        await_line "key 120" 100
        got=$(printed_keys)
        [ "$got" = "$2 120" ] || fail "the key $1 gave \"${got% 120}\", expected \"$2\""
        echo "window test keys: $1 gives $2"
        shift 2
    done
    xdotool key q
    await_end 10
    [ "$status" = 0 ] || fail "the program ended with status $status after q"
    ;;
mouse)
    # EGA's 640 x 350 at scale 2 is a 1280 x 960 window: x halves, y is
    # 350/960 of the window's, rounded down.
    start_probe 3 1 2
    check_mouse() {
        : >"$work/app.out"
        xdotool windowfocus --sync "$window" key m
        await_line "mouse .*" 100
        got=$(sed -n 's/^mouse //p' "$work/app.out")
        [ "$got" = "$1" ] || fail "$2: the mouse reads \"$got\", expected \"$1\""
        echo "window test mouse: $2 reads $1"
    }
    for place in "0 0:0 0 0" "3 5:1 1 0" "641 481:320 175 0" "1279 959:639 349 0"; do
        xdotool mousemove --window "$window" --sync ${place%%:*}
        check_mouse "${place#*:}" "the pointer at ${place%%:*} of the window"
    done
    xdotool mousemove --window "$window" --sync 200 100
    xdotool mousedown 1
    check_mouse "100 36 1" "the left button held"
    xdotool mousedown 3
    check_mouse "100 36 3" "the left and right buttons held"
    xdotool mouseup 1
    check_mouse "100 36 2" "the right button held"
    xdotool mousedown 2
    check_mouse "100 36 6" "the right and middle buttons held"
    xdotool mouseup 3 mouseup 2
    check_mouse "100 36 0" "no button held"
    ;;
clicks)
    # The clicks queued per kind in screen pixels, the second press of a
    # double click as the double click, the handler of the left press
    # called while the program waits in getch, and the last move.
    start_probe 3 1 2
    xdotool mousemove --window "$window" --sync 200 100
    xdotool click 1
    await_line "handler 100 36" 100
    sleep 0.6
    xdotool click --repeat 2 --delay 80 1
    xdotool mousemove --window "$window" --sync 641 481
    xdotool click 3
    xdotool click 2
    # The double click's first press calls the handler, its second comes
    # as the double click, which has none.
    tries=0
    until [ "$(grep -c '^handler 100 36$' "$work/app.out")" -ge 2 ]; do
        tries=$((tries + 1))
        [ "$tries" -le 100 ] || fail "the handler was not called for the double click's first press"
        sleep 0.1
    done
    sleep 0.3
    [ "$(grep -c '^handler' "$work/app.out")" = 2 ] || fail "the handler was called $(grep -c '^handler' "$work/app.out") times, expected 2"
    : >"$work/app.out"
    xdotool windowfocus --sync "$window" key c
    await_line "moved .*" 100
    got=$(grep -E '^(click|moved) ' "$work/app.out" | tr '\n' ';')
    expected="click 513 100 36;click 513 100 36;click 514 100 36;click 514 100 36;click 514 100 36;"
    expected="${expected}click 515 100 36;click 516 320 175;click 517 320 175;click 519 320 175;"
    expected="${expected}click 520 320 175;moved 320 175;"
    [ "$got" = "$expected" ] || fail "the clicks read \"$got\", expected \"$expected\""
    echo "window test clicks: each kind queued in screen pixels, the double click and the handler"
    ;;
draw_in_getch)
    # A left press while the program waits in getch: its handler draws at
    # once, the window shows it, and getch goes on waiting for a key.
    start_probe 9 2 1
    xdotool windowfocus --sync "$window" key d
    await_line "key 100" 100
    : >"$work/app.out"
    xdotool mousemove --window "$window" --sync 100 80
    # The click must land in the window: wait until the server says the
    # pointer is there.
    tries=0
    until [ "$(xdotool getmouselocation --shell 2>/dev/null | sed -n 's/^WINDOW=//p')" = "$window" ]; do
        tries=$((tries + 1))
        [ "$tries" -le 100 ] || fail "the pointer did not reach the window"
        xdotool mousemove --window "$window" --sync 100 80
        sleep 0.1
    done
    xdotool click 1
    await_line "drawn 100 80" 100
    sleep 0.5
    import -window "$window" "$work/drawn.png"
    inside=$(convert "$work/drawn.png" -format '%[pixel:p{110,90}]' info:)
    outside=$(convert "$work/drawn.png" -format '%[pixel:p{130,90}]' info:)
    case $inside in white | "srgb(255,255,255)") ;; *) fail "the square drawn in the handler shows $inside" ;; esac
    case $outside in white | "srgb(255,255,255)") fail "the window shows white beyond the square drawn" ;; esac
    grep -q '^key ' "$work/app.out" && fail "getch returned during the click: $(grep '^key ' "$work/app.out")"
    xdotool windowfocus --sync "$window" key q
    await_line "key 113" 100
    await_end 10
    [ "$status" = 0 ] || fail "the program ended with status $status after q"
    echo "window test draw_in_getch: the handler drew during getch, which then took its key"
    ;;
close_in_handler)
    # A handler that closes graphics while getch waits: getch meets the end
    # of input and the program ends cleanly.
    start_probe 9 2 1
    xdotool windowfocus --sync "$window" key h
    await_line "key 104" 100
    xdotool mousemove --window "$window" --sync 50 50 click 3
    await_end 10
    [ "$status" = 0 ] || fail "the program ended with status $status after closing graphics in a handler"
    grep -qx "closed in handler" "$work/app.out" || fail "the handler did not run"
    grep -qx "key -1" "$work/app.out" || fail "getch did not end as at the end of input"
    echo "window test close_in_handler: graphics closed in a handler, the program ended cleanly"
    ;;
arrow_key_state)
    # The left arrow held: held and pressed since the last call, then only
    # held; released: neither.
    start_probe 9 2 1
    : >"$work/app.out"
    xdotool windowfocus --sync "$window" keydown Left key k
    await_line "keystate .*" 100
    got=$(sed -n 's/^keystate //p' "$work/app.out")
    xdotool keyup Left
    [ "$got" = "32769 32768" ] || fail "the held left arrow reads \"$got\", expected \"32769 32768\""
    : >"$work/app.out"
    xdotool key k
    await_line "keystate .*" 100
    got=$(sed -n 's/^keystate //p' "$work/app.out")
    [ "$got" = "0 0" ] || fail "the released left arrow reads \"$got\", expected \"0 0\""
    echo "window test arrow_key_state: held and pressed, then held, then neither"
    ;;
redraw_in_delay)
    # A window uncovered during a delay shows its picture again at once.
    start_probe 9 2 1
    sleep 0.5
    import -window "$window" "$work/before.png"
    xdotool windowfocus --sync "$window" key w
    await_line waiting 100
    "$actions" cover "$window" || fail "the window could not be covered"
    sleep 0.5
    import -window "$window" "$work/after.png"
    count=$(compare -metric AE "$work/before.png" "$work/after.png" null: 2>&1 || true)
    [ "$count" = 0 ] || fail "after being covered during delay the window differs from its picture in $count pixels"
    grep -qx waited "$work/app.out" && fail "the delay ended early"
    echo "window test redraw_in_delay: the uncovered window shows its picture during the delay"
    ;;
close_in_delay)
    # A close during a long delay ends the program at once, as in getch,
    # and the delay waits without spinning meanwhile.
    start_probe 9 2 1
    xdotool windowfocus --sync "$window" key w
    await_line waiting 100
    before=$(cpu_ticks)
    sleep 2
    used=$(($(cpu_ticks) - before))
    [ "$used" -le 50 ] || fail "the delay used $used ticks of CPU in 2 seconds"
    "$actions" close "$window" || fail "the close request could not be sent"
    await_end 5
    [ "$status" = 0 ] || fail "a close during delay ended the program with status $status, expected 0"
    grep -qx waited "$work/app.out" && fail "the delay ran to its end instead of ending the program"
    grep -qx 'delay(60000)' "$work/trace" || fail "the trace lacks the interrupted delay(60000)"
    echo "window test close_in_delay: the program ended at the close, with status 0"
    ;;
display_lost_in_getch | display_lost_in_delay)
    # The X server ends while the program waits: the program must end
    # within a few seconds, status 1, one line saying why. Where it hung
    # before depended on timing, so a few rounds are run, each with a
    # server of its own and a different moment of the kill.
    for round in 1 2 3; do
        [ "$round" = 1 ] || start_server 1600x1200x24
        if [ "$case_name" = display_lost_in_getch ]; then
            start_demo
            call="getch()"
        else
            start_probe 9 2 1
            xdotool windowfocus --sync "$window" key w
            await_line waiting 100
            call="delay(60000)"
        fi
        sleep "$round"
        kill "$server"
        wait "$server" 2>/dev/null || true
        server=""
        await_end 5
        [ "$status" = 1 ] || fail "the program ended with status $status, expected 1"
        [ "$(cat "$work/app.err")" = "graphics: the display went away; the program ends" ] ||
            fail "standard error is not the one line expected"
        last=$(grep -v '^closegraph()$' "$work/trace" | tail -n 1)
        [ "$last" = "$call" ] || fail "the trace ends with \"$last\", expected the interrupted $call"
        echo "window test $case_name: round $round: the program ended promptly with status 1"
    done
    ;;
*)
    echo "window test: unknown case $case_name" >&2
    exit 2
    ;;
esac
