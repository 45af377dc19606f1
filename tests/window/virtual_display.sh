# Shared by the window tests, sourced after they set test_label: skip and
# fail, the tools they need, a scratch folder, the cleanup of the server
# and the program, start_server SIZE, which starts an X server of our own
# on the first free display number (so the test can end it), exports
# DISPLAY and waits until the server takes clients, await_ready, which
# waits for the program $app to print "ready", and await_end, which waits
# for it to end.

skip() {
    echo "$test_label: skipped: $*"
    exit 77
}
fail() {
    echo "$test_label: $*" >&2
    [ -f "$work/app.err" ] && sed 's/^/  program: /' "$work/app.err" >&2
    exit 1
}

for tool in Xvfb xdotool import compare; do
    command -v "$tool" >/dev/null 2>&1 || skip "$tool is not installed"
done

# In a sanitized build the leak checker would report what the system's
# display libraries (the message bus, the GL driver) keep at exit, which
# is beyond this program; the other sanitizer checks stay on.
ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
export ASAN_OPTIONS

work=$(mktemp -d)
server=""
app=""
cleanup() {
    if [ -n "$app" ] && kill -0 "$app" 2>/dev/null; then kill "$app"; fi
    if [ -n "$server" ] && kill -0 "$server" 2>/dev/null; then kill "$server"; fi
    rm -rf "$work"
}
trap cleanup EXIT

start_server() {
    : >"$work/display"
    Xvfb -displayfd 3 -screen 0 "$1" -nolisten tcp 3>"$work/display" 2>"$work/xvfb.err" &
    server=$!
    tries=0
    while [ ! -s "$work/display" ]; do
        kill -0 "$server" 2>/dev/null || skip "no X server could be started: $(tail -n 1 "$work/xvfb.err")"
        tries=$((tries + 1))
        [ "$tries" -le 100 ] || skip "the X server did not start within 10 seconds"
        sleep 0.1
    done
    DISPLAY=:$(cat "$work/display")
    export DISPLAY
    # A busy machine may take a moment more before the server takes
    # clients: wait until one can ask it its size.
    tries=0
    until xdotool getdisplaygeometry >/dev/null 2>&1; do
        kill -0 "$server" 2>/dev/null || skip "the X server ended: $(tail -n 1 "$work/xvfb.err")"
        tries=$((tries + 1))
        [ "$tries" -le 100 ] || skip "the X server took no client within 10 seconds"
        sleep 0.1
    done
}

# Waits up to $1 seconds for the program $app to end and sets status to
# its exit status; fails with $2 (or a plain message) when it does not end.
await_end() {
    tries=0
    while kill -0 "$app" 2>/dev/null; do
        tries=$((tries + 1))
        [ "$tries" -le $(($1 * 10)) ] || fail "${2:-the program did not end within $1 seconds}"
        sleep 0.1
    done
    status=0
    wait "$app" || status=$?
    app=""
}

# Waits up to 30 seconds for the program $app to print a line "ready" into
# $work/app.out; fails if it ends first or does not.
await_ready() {
    tries=0
    until grep -qx ready "$work/app.out"; do
        kill -0 "$app" 2>/dev/null || fail "the probe ended before it was ready"
        tries=$((tries + 1))
        [ "$tries" -le 300 ] || fail "the probe was not ready in 30 seconds"
        sleep 0.1
    done
}
