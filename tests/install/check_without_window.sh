#!/bin/sh
# Builds the library and the demonstration without the window device and
# without giflib, as on a machine without SDL2 and libgif-dev, and runs the
# demonstration on the png and null devices; a window asked for is refused
# with one line, and the program links no window library; an animation
# with one line, the program links no window library and no giflib, and an
# animation asked for is refused with one line too.
set -eu
source_dir=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cmake -S "$source_dir" -B "$work/build" -DPLOTSHOW_WINDOW=OFF -DCMAKE_DISABLE_FIND_PACKAGE_GIF=ON -DPLOTSHOW_TESTS=OFF -DPLOTSHOW_BENCH=OFF \
    -DPLOTSHOW_WERROR=ON -DCMAKE_BUILD_TYPE=Release >"$work/configure.log" 2>&1 || {
    cat "$work/configure.log"
    exit 1
}
cmake --build "$work/build" --target plotshow -j 3 >"$work/build.log" 2>&1 || {
    tail -n 40 "$work/build.log"
    exit 1
}
program=$work/build/demo/plotshow

if ldd "$program" | grep -E 'libSDL2|libX11'; then
    echo "the program links a window library" >&2
    exit 1
fi
if ldd "$program" | grep -E 'libgif'; then
    echo "the program links giflib" >&2
    exit 1
fi
grep -q -- '-lgif' "$work/build/plotshow.pc" && {
    echo "the pkg-config file names giflib" >&2
    exit 1
}
GRAPHICS_DEVICE=png GRAPHICS_OUTPUT="$work/png" "$program" 18 </dev/null
count=$(find "$work/png" -name 'screen-*.png' | wc -l)
if [ "$count" -ne 3 ]; then
    echo "expected 3 snapshots on the png device, found $count" >&2
    exit 1
fi
GRAPHICS_DEVICE=null GRAPHICS_OUTPUT="$work/null" "$program" 18 </dev/null
if [ -e "$work/null" ]; then
    echo "the null device wrote files" >&2
    exit 1
fi
# With a display named, the default still gives snapshots.
DISPLAY=:7391 GRAPHICS_OUTPUT="$work/default" "$program" 18 </dev/null
[ -e "$work/default/screen-1.png" ] || {
    echo "the default device wrote no snapshot" >&2
    exit 1
}
if DISPLAY=:7391 GRAPHICS_DEVICE=window "$program" 18 </dev/null 2>"$work/window.err"; then
    echo "a window was not refused" >&2
    exit 1
fi
grep -q "no window support" "$work/window.err" || {
    cat "$work/window.err" >&2
    exit 1
}
GRAPHICS_DEVICE=null GRAPHICS_ANIMATION="$work/run.gif" "$program" 18 </dev/null 2>"$work/animation.err"
if [ -e "$work/run.gif" ] || [ "$(wc -l <"$work/animation.err")" -ne 1 ] ||
    ! grep -q "GRAPHICS_ANIMATION $work/run.gif: this build has no GIF support" "$work/animation.err"; then
    echo "an animation without giflib was not refused in one line:" >&2
    cat "$work/animation.err" >&2
    exit 1
fi
echo "build without the window device and giflib passed"
