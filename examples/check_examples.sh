#!/bin/sh
# Installs plotshow from a built tree into a fresh prefix, builds every
# example against that prefix twice, as an outside program would (once
# with pkg-config, once as a CMake project using find_package), and the C
# examples a third time as a CMake project that enables C alone
# (examples/c_only), runs each
# build on the png device and checks the picture it writes: one complete
# indexed-colour PNG of 640 x 480 that shows the same pixels as the
# example's image in the README gallery.
#
#   examples/check_examples.sh [BUILD_DIR] [--update-gallery]
#
# BUILD_DIR is a configured and built tree (default: build). With
# --update-gallery the pictures are checked and then copied into
# docs/images/examples/ instead of being compared with it.
#
# CC and CXX choose the compilers; PLOTSHOW_EXAMPLE_FLAGS is added to every
# compile and link (a sanitized build needs its sanitizer flags there).
set -eu

source_dir=$(cd "$(dirname "$0")/.." && pwd)
build_dir=build
update=no
for arg in "$@"; do
    case $arg in
    --update-gallery) update=yes ;;
    -*) echo "usage: $0 [BUILD_DIR] [--update-gallery]" >&2; exit 2 ;;
    *) build_dir=$arg ;;
    esac
done
gallery="$source_dir/docs/images/examples"
cc=${CC:-cc}
cxx=${CXX:-c++}
extra=${PLOTSHOW_EXAMPLE_FLAGS:-}
warnings="-Wall -Wextra -Wpedantic -Werror"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cmake --install "$build_dir" --prefix "$work/prefix" >/dev/null
# The sources are copied away from the tree, so nothing can reach the
# project's own headers or libraries except through the install.
cp -R "$source_dir/examples" "$work/examples"
examples=$(cd "$work/examples" && ls ./*.c ./*.cpp | sed 's|^\./||')

# shellcheck disable=SC2086
"$cc" -std=c11 $warnings -o "$work/png_check" "$work/examples/check/png_check.c" $(pkg-config --cflags --libs libpng)

echo "building with pkg-config"
PKG_CONFIG_PATH="$work/prefix/lib/pkgconfig:$work/prefix/lib64/pkgconfig"
export PKG_CONFIG_PATH
mkdir -p "$work/pkg-config"
for source in $examples; do
    name=${source%.*}
    case $source in
    # shellcheck disable=SC2046,SC2086
    *.c) "$cc" -std=c11 $warnings $extra -o "$work/pkg-config/$name" "$work/examples/$source" \
        $(pkg-config --cflags --libs plotshow) ;;
    # shellcheck disable=SC2046,SC2086
    *.cpp) "$cxx" -std=c++20 $warnings $extra -o "$work/pkg-config/$name" "$work/examples/$source" \
        $(pkg-config --cflags --libs plotshow) ;;
    esac
done

echo "building with CMake find_package"
cmake -S "$work/examples" -B "$work/cmake" -DCMAKE_PREFIX_PATH="$work/prefix" \
    -DCMAKE_C_COMPILER="$cc" -DCMAKE_CXX_COMPILER="$cxx" -DCMAKE_COMPILE_WARNING_AS_ERROR=ON \
    -DCMAKE_C_FLAGS="$extra" -DCMAKE_CXX_FLAGS="$extra" -DCMAKE_EXE_LINKER_FLAGS="$extra" >/dev/null
cmake --build "$work/cmake" >/dev/null

echo "building the C examples with a C-only CMake project"
cmake -S "$work/examples/c_only" -B "$work/cmake-c" -DCMAKE_PREFIX_PATH="$work/prefix" \
    -DCMAKE_C_COMPILER="$cc" -DCMAKE_COMPILE_WARNING_AS_ERROR=ON \
    -DCMAKE_C_FLAGS="$extra" -DCMAKE_EXE_LINKER_FLAGS="$extra" >/dev/null
cmake --build "$work/cmake-c" >/dev/null

failed=0
for way in pkg-config cmake cmake-c; do
    for source in $examples; do
        name=${source%.*}
        # The C-only project builds the C examples alone.
        if [ "$way" = cmake-c ] && [ "${source##*.}" != c ]; then
            continue
        fi
        out="$work/out/$way/$name"
        if ! GRAPHICS_DEVICE=png GRAPHICS_OUTPUT="$out" "$work/$way/$name" </dev/null; then
            echo "FAIL $way $name: the program failed" >&2
            failed=1
            continue
        fi
        # One picture, taken at the key wait; closing graphics adds none
        # because nothing changes after it.
        pictures=$(ls "$out" 2>/dev/null | tr '\n' ' ')
        if [ "$pictures" != "screen-1.png " ]; then
            echo "FAIL $way $name: expected screen-1.png alone, found: ${pictures:-nothing}" >&2
            failed=1
            continue
        fi
        reference=""
        if [ "$update" = no ]; then
            reference="$gallery/$name.png"
            if [ ! -f "$reference" ]; then
                echo "FAIL $way $name: no gallery image $reference" >&2
                failed=1
                continue
            fi
        fi
        # shellcheck disable=SC2086
        if ! "$work/png_check" "$out/screen-1.png" 640 480 $reference; then
            echo "FAIL $way $name" >&2
            failed=1
            continue
        fi
        echo "ok   $way $name"
    done
done

if [ "$failed" != 0 ]; then
    if [ "$update" = no ]; then
        echo "If the library's drawing changed on purpose, look at the new pictures and remake the gallery:" >&2
        echo "    examples/check_examples.sh $build_dir --update-gallery" >&2
    fi
    exit 1
fi
if [ "$update" = yes ]; then
    mkdir -p "$gallery"
    for source in $examples; do
        name=${source%.*}
        cp "$work/out/pkg-config/$name/screen-1.png" "$gallery/$name.png"
    done
    echo "gallery remade in $gallery"
fi
echo "examples check passed"
