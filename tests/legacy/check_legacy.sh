#!/bin/sh
# Builds our own old-style programs in tests/legacy with the compiler
# wrappers of a fresh install, runs each headless on the png device with
# its input file, and compares every snapshot it writes with the goldens
# in tests/legacy/golden/PROGRAM/screen-N.png: indexed snapshots colour
# number for colour number and palette entry for entry, the true-colour
# snapshots of the window dialect's RGB screens pixel for pixel.
#
#   tests/legacy/check_legacy.sh BUILD_DIR COMPARE [--update] [PROGRAM...]
#
# COMPARE is the built golden_compare tool. A program must build, end
# within the time limit with its expected status, and write exactly the
# snapshots of its golden folder. What it prints must be PROGRAM.out byte
# for byte, or nothing where there is no such file. On standard error it
# must tell where each snapshot went and say nothing else, but for status
# 124, the library's own end of a program that never stops, which says so
# in one more line.
# On a mismatch the snapshot is kept beside its golden as
# screen-N.actual.png, with the differing pixels in screen-N.diff.png.
# With --update the goldens of the programs run are remade from their
# snapshots (look at them first). Names after the options choose programs.
#
# PLOTSHOW_LEGACY_FLAGS is added to every build (a sanitized library needs
# its sanitizer flags there); PLOTSHOW_LEGACY_TIMEOUT is the time limit in
# seconds for one run (default 60).
set -eu

if [ $# -lt 2 ]; then
    echo "usage: $0 BUILD_DIR COMPARE [--update] [PROGRAM...]" >&2
    exit 2
fi
here=$(cd "$(dirname "$0")" && pwd)
build_dir=$1
compare=$2
shift 2
update=no
chosen=""
for arg in "$@"; do
    case $arg in
    --update) update=yes ;;
    -*) echo "usage: $0 BUILD_DIR COMPARE [--update] [PROGRAM...]" >&2; exit 2 ;;
    *) chosen="$chosen $arg" ;;
    esac
done
extra=${PLOTSHOW_LEGACY_FLAGS:-}
limit=${PLOTSHOW_LEGACY_TIMEOUT:-60}
golden_root="$here/golden"

# The programs: source, wrapper, standard input ("-" for none; a file
# PROGRAM.events beside the source is its mouse, GRAPHICS_EVENTS), exit status,
# and the calls the installed headers must declare for it to run ("-" for
# none; a comma between names). A program whose calls are not all declared
# is skipped, saying so: the window dialect arrives call by call.
programs=$(cat <<'TABLE'
polygon_input.c      plotshow-cc   polygon_input.in  0    -
line_lab.c           plotshow-cc   -                 0    -
fill_lab.c           plotshow-cc   -                 0    -
clip_lab.c           plotshow-cc   -                 0    -
transform2d.cpp      plotshow-c++  transform2d.in    0    -
cube3d.c             plotshow-c++  -                 0    -
menu_keys.c          plotshow-cc   menu_keys.in      0    -
rubber_lines.c       plotshow-cc   rubber_lines.in   0    -
page_flip.c          plotshow-cc   -                 0    -
sprite_xor.cpp       plotshow-c++  -                 0    -
palette_cycle.c      plotshow-cc   -                 0    -
ibm8514_colours.c    plotshow-cc   -                 0    -
business_charts.cpp  plotshow-c++  -                 0    -
kbhit_anim.c         plotshow-cc   -                 0    -
font_demo.c          plotshow-cc   -                 0    -
endless_flip.c       plotshow-cc   -                 124  -
mouse_buttons.c      plotshow-cc   -                 124  -
paint_mouse.c        plotshow-cc   -                 0    initwindow,ismouseclick,registermousehandler,Sleep
swap_anim.cpp        plotshow-c++  -                 0    initwindow,swapbuffers,GetAsyncKeyState
rgb_gradient.c       plotshow-cc   -                 0    initwindow
chart_720p.cpp       plotshow-c++  -                 0    initwindow,Sleep
clock_face.cpp       plotshow-c++  -                 0    initwindow,Sleep
sort_bars.c          plotshow-cc   -                 0    initwindow
image_roundtrip.c    plotshow-cc   -                 0    initwindow,writeimagefile,readimagefile
TABLE
)

for wanted in $chosen; do
    if ! echo "$programs" | grep -q "^$wanted\."; then
        echo "no program $wanted in $here" >&2
        exit 2
    fi
done
# The runs take their time and pictures from the program clock and the png
# device alone, whatever the caller's environment says.
unset GRAPHICS_TIME_LIMIT GRAPHICS_CLOCK GRAPHICS_TRACE GRAPHICS_SCALE GRAPHICS_EVENTS

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cmake --install "$build_dir" --prefix "$work/prefix" >/dev/null
for wrapper in plotshow-cc plotshow-c++; do
    if [ ! -x "$work/prefix/bin/$wrapper" ]; then
        echo "FAIL the install has no $wrapper in bin/" >&2
        exit 1
    fi
done
# The sources are copied away from the tree, so nothing reaches the
# project's own headers except through the install.
mkdir -p "$work/src" "$work/bin"
cp "$here"/*.c "$here"/*.cpp "$here"/*.in "$here"/*.out "$here"/*.events "$work/src/"

# The comparison itself, on goldens of both kinds: each equals itself, two
# different pictures differ, and a picture of the other kind never matches.
check_compare() {
    expected=$1
    shift
    set +e
    "$compare" "$@" "$work/compare-diff.png" >/dev/null 2>&1
    got=$?
    set -e
    if [ "$got" != "$expected" ]; then
        echo "FAIL golden_compare ${1##*/golden/} ${2##*/golden/} gave $got instead of $expected" >&2
        exit 1
    fi
}
indexed="$golden_root/line_lab/screen-1.png"
true_colour="$golden_root/sort_bars/screen-1.png"
other_true_colour="$golden_root/sort_bars/screen-2.png"
check_compare 0 "$indexed" "$indexed"
check_compare 0 "$true_colour" "$true_colour"
check_compare 1 "$true_colour" "$other_true_colour"
check_compare 1 "$indexed" "$true_colour"
check_compare 1 "$true_colour" "$indexed"

# The loop below runs in a subshell of its pipe, so failures are kept in
# a file rather than in a variable.
fail() {
    echo "FAIL $name: $*" >&2
    bad=yes
    echo "$name" >>"$work/failed"
}

# Compares the snapshots in $out with the goldens of $name.
check_snapshots() {
    golden="$golden_root/$name"
    rm -f "$golden"/screen-*.actual.png "$golden"/screen-*.diff.png
    n=1
    while [ -f "$out/screen-$n.png" ]; do
        reference="$golden/screen-$n.png"
        if [ ! -f "$reference" ]; then
            mkdir -p "$golden"
            cp "$out/screen-$n.png" "$golden/screen-$n.actual.png"
            fail "screen-$n.png has no golden; see $golden/screen-$n.actual.png"
        elif ! why=$("$compare" "$out/screen-$n.png" "$reference" "$golden/screen-$n.diff.png" 2>&1); then
            cp "$out/screen-$n.png" "$golden/screen-$n.actual.png"
            fail "screen-$n.png: $why; see $golden/screen-$n.actual.png and $golden/screen-$n.diff.png"
        fi
        n=$((n + 1))
    done
    if [ -f "$golden/screen-$n.png" ]; then
        fail "wrote $((n - 1)) snapshots, but $golden/screen-$n.png is golden too"
    fi
    for file in "$out"/*; do
        [ -e "$file" ] || continue
        case ${file##*/} in
        screen-[0-9]*.png) ;;
        *) fail "wrote another file: ${file##*/}" ;;
        esac
    done
    if [ "$n" = 1 ]; then
        fail "wrote no snapshot"
    fi
}

echo "$programs" | while read -r source wrapper input status needs; do
    name=${source%.*}
    bad=no
    if [ -n "$chosen" ] && ! echo " $chosen " | grep -q " $name "; then
        continue
    fi
    missing=""
    for needed in $(echo "$needs" | tr ',' ' '); do
        [ "$needed" = - ] || grep -rqE -- "\b$needed *\(" "$work/prefix/include" || missing="$missing $needed"
    done
    if [ -n "$missing" ]; then
        echo "skip $name: the installed headers declare no$missing"
        continue
    fi
    # shellcheck disable=SC2086
    if ! "$work/prefix/bin/$wrapper" $extra -o "$work/bin/$name" "$work/src/$source" </dev/null >"$work/$name.build" 2>&1; then
        fail "does not build with $wrapper:"
        cat "$work/$name.build" >&2
        continue
    fi
    out="$work/out/$name"
    feed=/dev/null
    [ "$input" = - ] || feed="$work/src/$input"
    events=""
    [ ! -f "$work/src/$name.events" ] || events="$work/src/$name.events"
    set +e
    (cd "$work" && GRAPHICS_DEVICE=png GRAPHICS_OUTPUT="$out" GRAPHICS_EVENTS="$events" \
        timeout -s KILL "$limit" "$work/bin/$name" <"$feed" >"$work/$name.stdout" 2>"$work/$name.stderr")
    got=$?
    set -e
    if [ "$got" = 137 ]; then
        fail "did not end within $limit seconds"
        continue
    fi
    if [ "$got" != "$status" ]; then
        fail "ended with status $got instead of $status"
    fi
    # Standard error tells where each snapshot went, in order, and holds
    # nothing else but the one line of a program ended at the limit.
    told="graphics: snapshot written to "
    n=1
    while [ -f "$out/screen-$n.png" ]; do
        echo "${told}$out/screen-$n.png"
        n=$((n + 1))
    done >"$work/$name.told"
    grep "^$told" "$work/$name.stderr" >"$work/$name.stderr.told" || true
    grep -v "^$told" "$work/$name.stderr" >"$work/$name.stderr.other" || true
    if ! cmp -s "$work/$name.told" "$work/$name.stderr.told"; then
        fail "did not tell on standard error where each snapshot went:"
        diff "$work/$name.told" "$work/$name.stderr.told" >&2 || true
    fi
    lines=$(wc -l <"$work/$name.stderr.other")
    if [ "$status" = 124 ] && [ "$lines" != 1 ]; then
        fail "wrote $lines other lines to standard error instead of one:"
        cat "$work/$name.stderr.other" >&2
    elif [ "$status" != 124 ] && [ -s "$work/$name.stderr.other" ]; then
        fail "wrote to standard error:"
        cat "$work/$name.stderr.other" >&2
    fi
    expected=/dev/null
    [ ! -f "$work/src/$name.out" ] || expected="$work/src/$name.out"
    if ! cmp -s "$expected" "$work/$name.stdout"; then
        fail "printed other text than ${expected##*/}:"
        diff "$expected" "$work/$name.stdout" >&2 || true
    fi
    if [ "$update" = yes ]; then
        if [ "$bad" = yes ]; then
            continue
        fi
        if [ ! -f "$out/screen-1.png" ]; then
            fail "wrote no snapshot"
            continue
        fi
        rm -f "$golden_root/$name"/screen-*.png
        mkdir -p "$golden_root/$name"
        n=1
        while [ -f "$out/screen-$n.png" ]; do
            cp "$out/screen-$n.png" "$golden_root/$name/"
            n=$((n + 1))
        done
        echo "remade $name: $((n - 1)) snapshots"
        continue
    fi
    check_snapshots
    if [ "$bad" = no ]; then
        echo "ok   $name"
    fi
done

if [ -s "$work/failed" ]; then
    echo "failed: $(sort -u "$work/failed" | tr '\n' ' ')" >&2
    if [ "$update" = no ]; then
        echo "If a picture changed on purpose, look at it and remake the goldens:" >&2
        echo "    $0 $build_dir $compare --update PROGRAM..." >&2
    fi
    exit 1
fi
echo "legacy programs check passed"
