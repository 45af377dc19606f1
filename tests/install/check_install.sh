#!/bin/sh
# Installs the package into a scratch prefix and builds a C program against
# it twice: with pkg-config alone, and as a CMake project using
# find_package(plotshow). Both programs must build and run.
set -eu
source_dir=$1
build_dir=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cmake --install "$build_dir" --prefix "$work/prefix" >/dev/null

cat >"$work/prog.c" <<'C'
#include <chart.h>
#include <graphics.h>
#include <stdio.h>
int main(void)
{
    int driver = VGA, mode = VGAHI;
    initgraph(&driver, &mode, "");
    if (graphresult() != grOk)
        return 1;
    setfillstyle(SOLID_FILL, RED);
    bar(10, 10, 20, 20);
    chart_init();
    select_window(6);
    int ok = getpixel(15, 15) == RED && getmaxx() == 639 && get_plot_right() == 311;
    closegraph();
    puts(ok ? "ok" : "wrong");
    return ok ? 0 : 1;
}
C

export PKG_CONFIG_PATH="$work/prefix/lib/pkgconfig:$work/prefix/lib64/pkgconfig"
# Extra compile and link flags, such as the sanitizers of a sanitized build.
extra=${PLOTSHOW_OUTSIDE_FLAGS:-}
# shellcheck disable=SC2046,SC2086
${CC:-cc} -std=c11 -Wall -Werror $extra -o "$work/prog" "$work/prog.c" $(pkg-config --cflags --libs plotshow)
GRAPHICS_DEVICE=null "$work/prog"

mkdir -p "$work/project"
cp "$work/prog.c" "$work/project/prog.c"
cat >"$work/project/CMakeLists.txt" <<'CM'
cmake_minimum_required(VERSION 3.25)
project(outside C CXX)
find_package(plotshow REQUIRED)
add_executable(prog prog.c)
target_link_libraries(prog PRIVATE plotshow::chart plotshow::graphics)
CM
cmake -S "$work/project" -B "$work/project/build" -DCMAKE_PREFIX_PATH="$work/prefix" \
    -DCMAKE_C_FLAGS="$extra" -DCMAKE_EXE_LINKER_FLAGS="$extra" >/dev/null
cmake --build "$work/project/build" >/dev/null
GRAPHICS_DEVICE=null "$work/project/build/prog"
echo "install check passed"
