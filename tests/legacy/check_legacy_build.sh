#!/bin/sh
# Installs the package into a scratch prefix, moves the prefix elsewhere (the
# wrappers must find it from where they lie), and builds the old programs in
# programs/ unchanged, with plotshow-cc and plotshow-c++ and as a CMake
# project with plotshow_add_legacy_executable. Each must run headless with
# exit status 0 and write exactly its .expected text. A program of today that
# includes graphics.h alone, built the ordinary way, must keep its own
# random, max, min, Sleep, RGB and the other legacy names. In the legacy
# build graphics.h brings the desktop's calls (Sleep, GetAsyncKeyState) in
# by itself.
#
#   check_legacy_build.sh SOURCE_DIR BUILD_DIR
#
# CC and CXX choose the compilers; PLOTSHOW_OUTSIDE_FLAGS is added to every
# compile and link (a sanitized build needs its sanitizer flags there).
set -eu
source_dir=$1
build_dir=$2
extra=${PLOTSHOW_OUTSIDE_FLAGS:-}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cmake --install "$build_dir" --prefix "$work/installed" >/dev/null
mv "$work/installed" "$work/prefix"
prefix=$work/prefix
export PLOTSHOW_CC="${CC:-cc}" PLOTSHOW_CXX="${CXX:-c++}"
cp -R "$source_dir/tests/legacy/programs" "$work/programs"
programs=$work/programs
mkdir "$work/out"
cd "$work/out"

failed=0
fail() {
    echo "FAIL $*" >&2
    failed=1
}

# run NAME PROGRAM [ARGUMENT...]: runs headless with NAME's input, if any,
# and compares the exit status and standard output with what is expected.
run() {
    name=$1
    shift
    input=/dev/null
    [ -f "$programs/$name.input" ] && input="$programs/$name.input"
    status=0
    GRAPHICS_DEVICE=null "$@" <"$input" >"$work/out/$name.actual" || status=$?
    if [ "$status" != 0 ]; then
        fail "$name ($1): exit status $status"
    elif ! cmp -s "$programs/$name.expected" "$work/out/$name.actual"; then
        fail "$name ($1): output differs from $name.expected:"
        diff "$programs/$name.expected" "$work/out/$name.actual" >&2 || true
    else
        echo "ok   $name ($1)"
    fi
}

# ---- The wrappers --------------------------------------------------------
# shellcheck disable=SC2086
{
    "$prefix/bin/plotshow-cc" $extra "$programs/console_void_main.c" -o console
    "$prefix/bin/plotshow-cc" $extra -o graphics "$programs/graphics_void_main.c"
    "$prefix/bin/plotshow-c++" $extra "$programs/streams_void_main.cpp" -o streams
    # C++ sources alone given to the C wrapper build as C++.
    "$prefix/bin/plotshow-cc" $extra "$programs/streams_void_main.cpp" -o streams_by_cc
    "$prefix/bin/plotshow-c++" $extra "$programs/cplusplus_in.c" -o cplusplus
    "$prefix/bin/plotshow-cc" $extra "$programs/early_return_void_main.c" -o early_return_c
    "$prefix/bin/plotshow-c++" $extra "$programs/early_return_void_main.cpp" -o early_return_cxx
    # Compiled one by one, then linked: the object is named after the source.
    "$prefix/bin/plotshow-cc" $extra -c "$programs/arguments_void_main.c"
    "$prefix/bin/plotshow-cc" $extra -c "$programs/parts/square.c" -o square.o
    "$prefix/bin/plotshow-cc" $extra arguments_void_main.o square.o -o arguments
    # The desktop's calls with graphics.h alone, and with windows.h itself.
    "$prefix/bin/plotshow-cc" $extra "$programs/desktop_names.c" -o desktop_names
    "$prefix/bin/plotshow-c++" $extra "$programs/windows_header.cpp" -o windows_header
} 2>"$work/wrapper-warnings.txt" || { cat "$work/wrapper-warnings.txt" >&2; fail "a wrapper build failed"; }
run console_void_main ./console
run graphics_void_main ./graphics
run streams_void_main ./streams
run streams_void_main ./streams_by_cc
run cplusplus_in ./cplusplus
run early_return_void_main ./early_return_c
run early_return_void_main ./early_return_cxx
# The companions' calls are traced under their own names, and what they
# call inside (sleep's delay) adds no line. sleep keeps the program's clock:
# an hour of it passes at once headless.
GRAPHICS_DEVICE=null GRAPHICS_TRACE="$work/trace.txt" ./graphics </dev/null >/dev/null || true
if grep -qx "delay(10)" "$work/trace.txt" && grep -qx "sleep(1)" "$work/trace.txt" &&
    ! grep -qx "delay(1000)" "$work/trace.txt"; then
    echo "ok   sleep is traced as itself"
else
    fail "the trace of graphics_void_main lacks delay(10) or sleep(1), or has delay(1000): $(cat "$work/trace.txt")"
fi
printf '#include <dos.h>\nvoid main() { sleep(3600); }\n' >"$work/hour.c"
# shellcheck disable=SC2086
"$prefix/bin/plotshow-cc" $extra "$work/hour.c" -o hour || fail "hour.c does not build"
if GRAPHICS_DEVICE=null GRAPHICS_TIME_LIMIT=0 timeout 60 ./hour </dev/null; then
    echo "ok   sleep(3600) passes on the program's clock"
else
    fail "sleep(3600) did not return on the program's clock"
fi
run arguments_void_main ./arguments one two
run desktop_names ./desktop_names
run windows_header ./windows_header
# Sleep and Beep are traced as themselves, their delay adds no line, and
# an hour of Sleep passes at once on the program's clock.
GRAPHICS_DEVICE=null GRAPHICS_TRACE="$work/desktop-trace.txt" ./desktop_names </dev/null >/dev/null || true
if grep -qx "Sleep(250)" "$work/desktop-trace.txt" && grep -qx "Beep(440,100) = 1" "$work/desktop-trace.txt" &&
    grep -qx "GetAsyncKeyState(27) = 0" "$work/desktop-trace.txt" &&
    grep -qx "GetSystemMetrics(0) = 1920" "$work/desktop-trace.txt" && ! grep -q "^delay(" "$work/desktop-trace.txt"; then
    echo "ok   the desktop's calls are traced as themselves"
else
    fail "the trace of desktop_names is not the one expected: $(cat "$work/desktop-trace.txt")"
fi
printf '#include <graphics.h>\nint main(void) { Sleep(3600000); return 0; }\n' >"$work/sleep_hour.c"
# shellcheck disable=SC2086
"$prefix/bin/plotshow-cc" $extra "$work/sleep_hour.c" -o sleep_hour || fail "sleep_hour.c does not build"
if GRAPHICS_DEVICE=null GRAPHICS_TIME_LIMIT=0 timeout 60 ./sleep_hour </dev/null; then
    echo "ok   Sleep(3600000) passes on the program's clock"
else
    fail "Sleep(3600000) did not return on the program's clock"
fi

# Diagnostics of a rewritten source name the original file, line and column.
# shellcheck disable=SC2086
"$prefix/bin/plotshow-cc" $extra -c "$programs/diagnostic_place.c" -o diagnostic.o 2>"$work/diagnostic.txt" ||
    fail "diagnostic_place.c did not compile"
if grep -q "programs/diagnostic_place.c:4:9: warning: unused variable" "$work/diagnostic.txt"; then
    echo "ok   diagnostics name the original place"
else
    fail "diagnostics do not name programs/diagnostic_place.c:4:9:"
    cat "$work/diagnostic.txt" >&2
fi

# ---- Each program gets its own dialect's names ------------------------------
# A classic program's own TRUE, boolean, byte, outcodes, min, random,
# gotoxy, delay and sound, as C and as C++; a desktop program's types,
# window calls, min and max beside its own variable min, string and
# stream headers and bgiout with graphics.h alone; C++14 leaves size, data
# and byte free. None of them is built twice: the wrappers choose each
# one's dialect from the program, and say nothing.
# shellcheck disable=SC2086
for build in "plotshow-cc classic_own_names.c own_c" "plotshow-c++ classic_own_names.c own_cxx" \
    "plotshow-c++ desktop_basics.cpp desktop_basics" "plotshow-cc desktop_in_c.c desktop_in_c" \
    "plotshow-c++ standard_names.cpp standard_names"; do
    set -- $build
    if "$prefix/bin/$1" $extra "$programs/$2" -o "$3" 2>"$work/dialect.txt" && ! grep -q "built again" "$work/dialect.txt"; then
        run "${2%.*}" "./$3"
    else
        fail "$1 $2 did not build at the first try:"
        cat "$work/dialect.txt" >&2
    fi
done
# The pointer in desktop pixels and back, from a scripted mouse.
# shellcheck disable=SC2086
if "$prefix/bin/plotshow-cc" $extra "$programs/desktop_cursor.c" -o desktop_cursor 2>"$work/dialect.txt" &&
    GRAPHICS_DEVICE=null GRAPHICS_EVENTS="$programs/desktop_cursor.events" ./desktop_cursor </dev/null >desktop_cursor.txt &&
    cmp -s "$programs/desktop_cursor.expected" desktop_cursor.txt; then
    echo "ok   desktop_cursor"
else
    fail "desktop_cursor did not build or printed other text:"
    cat "$work/dialect.txt" desktop_cursor.txt >&2
fi
# The standard that the user asks for wins.
printf '#include <cstdio>\nint main() { std::printf("%%ld\\n", __cplusplus); return 0; }\n' >"$work/standard.cpp"
# shellcheck disable=SC2086
for standard in "- 201402" "-std=gnu++17 201703" "-std=c++20 202002"; do
    set -- $standard
    flag=$1
    [ "$flag" != - ] || flag=""
    if "$prefix/bin/plotshow-c++" $extra $flag "$work/standard.cpp" -o standard && [ "$(./standard)" = "$2" ]; then
        echo "ok   plotshow-c++ ${flag:-without -std} builds as $2"
    else
        fail "plotshow-c++ ${flag:-without -std} does not build as $2"
    fi
done
# A build that fails in the dialect chosen and succeeds in the other is
# kept, with one line on standard error; one that fails in both reports
# the first build's diagnostics alone.
# shellcheck disable=SC2086
for build in "plotshow-cc desktop_clash.c classic" "plotshow-c++ desktop_clash.c classic" \
    "plotshow-c++ desktop_unnamed.cpp desktop"; do
    set -- $build
    if "$prefix/bin/$1" $extra "$programs/$2" -o again 2>"$work/again.txt" &&
        [ "$(grep -c . "$work/again.txt")" = 1 ] && grep -q "^$1: built again with the $3 dialect's names" "$work/again.txt"; then
        run "${2%.*}" ./again
    else
        fail "$1 $2 was not built again in the $3 dialect with one line:"
        cat "$work/again.txt" >&2
    fi
done
# Old C++'s for-scope: built again from a copy, saying so in one line,
# the source unchanged; with another error beside it, the first build's
# diagnostics are reported as they are.
cp "$programs/old_for_scope.cpp" "$work/old_for_scope.cpp"
# shellcheck disable=SC2086
if "$prefix/bin/plotshow-c++" $extra "$work/old_for_scope.cpp" -o old_for_scope 2>"$work/scope.txt" &&
    [ "$(grep -c . "$work/scope.txt")" = 1 ] && grep -q "^plotshow-c++: built again from a copy in which the variables of for" "$work/scope.txt" &&
    cmp -s "$programs/old_for_scope.cpp" "$work/old_for_scope.cpp"; then
    run old_for_scope ./old_for_scope
else
    fail "old_for_scope.cpp was not built again with its for statements' variables declared before them:"
    cat "$work/scope.txt" >&2
fi
printf 'int main()\n{\n    for (int i = 0; i < 3; i++)\n        ;\n    return i + missing_name;\n}\n' >"$work/scope_broken.cpp"
# shellcheck disable=SC2086
if "$prefix/bin/plotshow-c++" $extra "$work/scope_broken.cpp" -o scope_broken 2>"$work/scope.txt"; then
    fail "a program with an undeclared name beside its old for-scope built"
elif grep -q "scope_broken.cpp:5:16: error: .missing_name. was not declared" "$work/scope.txt" &&
    grep -q "scope_broken.cpp:5:12: error: .i. was not declared" "$work/scope.txt" && ! grep -q "built again" "$work/scope.txt"; then
    echo "ok   another error beside the old for-scope is reported as the compiler gave it"
else
    fail "the errors of scope_broken.cpp are not the compiler's own:"
    cat "$work/scope.txt" >&2
fi
printf 'int main(void) { return missing_name; }\n' >"$work/broken.c"
# shellcheck disable=SC2086
if "$prefix/bin/plotshow-cc" $extra "$work/broken.c" -o broken 2>"$work/broken.txt"; then
    fail "a broken program built"
elif grep -q "broken.c:1:25: error: .missing_name. undeclared" "$work/broken.txt" && ! grep -q "built again" "$work/broken.txt" &&
    [ "$(grep -c "error:" "$work/broken.txt")" = 1 ]; then
    echo "ok   a program that fails in both dialects shows the first build's error alone"
else
    fail "a broken program's diagnostics are not the first build's alone:"
    cat "$work/broken.txt" >&2
fi

# File names with a line feed, a backslash and a quote in them (and a
# folder whose name ends in a line feed) keep working, and the
# diagnostics name the file as it is.
line_feed=$(printf '\n_')
line_feed=${line_feed%_}
odd_folder="$work/odd$line_feed"
mkdir "$odd_folder"
odd_name="$odd_folder/line${line_feed}feed \\ \"quoted\".c"
cp "$programs/diagnostic_place.c" "$odd_name"
for wrapper in plotshow-cc plotshow-c++; do
    # shellcheck disable=SC2086
    if "$prefix/bin/$wrapper" $extra "$odd_name" -o odd_name 2>"$work/odd.txt" && GRAPHICS_DEVICE=null ./odd_name </dev/null &&
        grep -q '^feed \\ "quoted".c:4:9: warning: unused variable' "$work/odd.txt"; then
        echo "ok   $wrapper builds a file whose name holds a line feed"
    else
        fail "$wrapper did not build a file whose name holds a line feed, or named it otherwise:"
        cat "$work/odd.txt" >&2
    fi
done
# The CMake function's copy of such a file preprocesses too.
if cmake "-DSOURCE=$odd_name" "-DCOPY=$work/odd-copy.c" -P "$prefix/lib/cmake/plotshow/plotshowLegacyMain.cmake" &&
    "$PLOTSHOW_CC" -fsyntax-only -isystem "$prefix/include/plotshow/legacy" -isystem "$prefix/include/plotshow" \
        -include "$prefix/include/plotshow/legacy/legacy_prelude.h" "$work/odd-copy.c" 2>"$work/odd.txt"; then
    echo "ok   the CMake function's copy names a file with a line feed"
else
    fail "the CMake function's copy of a file with a line feed does not compile:"
    cat "$work/odd.txt" >&2
fi

# Without arguments the wrappers print how to call them and fail.
for wrapper in plotshow-cc plotshow-c++; do
    if "$prefix/bin/$wrapper" 2>"$work/usage.txt"; then
        fail "$wrapper without arguments succeeded"
    elif grep -q "^usage: $wrapper " "$work/usage.txt"; then
        echo "ok   $wrapper prints its usage"
    else
        fail "$wrapper without arguments printed: $(cat "$work/usage.txt")"
    fi
done

# ---- graphics.h alone, the ordinary way ------------------------------------
export PKG_CONFIG_PATH="$prefix/lib/pkgconfig:$prefix/lib64/pkgconfig"
# shellcheck disable=SC2046,SC2086
{
    "$PLOTSHOW_CC" -std=c11 -Wall -Wextra -Wpedantic -Werror $extra -o modern_c "$programs/modern_graphics.c" \
        $(pkg-config --cflags --libs plotshow)
    "$PLOTSHOW_CXX" -x c++ -std=c++20 -Wall -Wextra -Wpedantic -Werror $extra -o modern_cxx \
        "$programs/modern_graphics.c" -x none $(pkg-config --cflags --libs plotshow)
} || fail "a program of today with graphics.h alone does not build"
for program in modern_c modern_cxx; do
    if GRAPHICS_DEVICE=null "./$program" </dev/null; then
        echo "ok   $program keeps its own names"
    else
        fail "$program ran wrongly"
    fi
done

# ---- The CMake function --------------------------------------------------
mkdir "$work/project"
cp -R "$programs" "$work/project/programs"
cat >"$work/project/CMakeLists.txt" <<'CM'
cmake_minimum_required(VERSION 3.25)
project(old_programs C CXX)
find_package(plotshow REQUIRED)
plotshow_add_legacy_executable(console programs/console_void_main.c)
plotshow_add_legacy_executable(graphics programs/graphics_void_main.c)
plotshow_add_legacy_executable(streams programs/streams_void_main.cpp)
plotshow_add_legacy_executable(early_return_c programs/early_return_void_main.c)
plotshow_add_legacy_executable(early_return_cxx programs/early_return_void_main.cpp)
plotshow_add_legacy_executable(arguments programs/arguments_void_main.c programs/parts/square.c programs/parts/square.h)
plotshow_add_legacy_executable(desktop_names programs/desktop_names.c)
plotshow_add_legacy_executable(own_names programs/classic_own_names.c)
plotshow_add_legacy_executable(desktop_basics programs/desktop_basics.cpp)
plotshow_add_legacy_executable(desktop_in_c programs/desktop_in_c.c)
plotshow_add_legacy_executable(standard_names programs/standard_names.cpp)
# The ordinary target: graphics.h alone, none of the legacy names.
add_executable(modern programs/modern_graphics.c)
target_link_libraries(modern PRIVATE plotshow::graphics)
target_compile_options(modern PRIVATE -Wall -Wextra -Wpedantic -Werror)
set_target_properties(modern PROPERTIES C_STANDARD 11 C_EXTENSIONS OFF)
CM
if cmake -S "$work/project" -B "$work/project/build" -DCMAKE_PREFIX_PATH="$prefix" \
    -DCMAKE_C_COMPILER="$PLOTSHOW_CC" -DCMAKE_CXX_COMPILER="$PLOTSHOW_CXX" \
    -DCMAKE_C_FLAGS="$extra" -DCMAKE_CXX_FLAGS="$extra" -DCMAKE_EXE_LINKER_FLAGS="$extra" >"$work/cmake.txt" 2>&1 &&
    cmake --build "$work/project/build" >>"$work/cmake.txt" 2>&1; then
    built="$work/project/build"
    run console_void_main "$built/console"
    run graphics_void_main "$built/graphics"
    run streams_void_main "$built/streams"
    run early_return_void_main "$built/early_return_c"
    run early_return_void_main "$built/early_return_cxx"
    run arguments_void_main "$built/arguments" one two
    run desktop_names "$built/desktop_names"
    run classic_own_names "$built/own_names"
    run desktop_basics "$built/desktop_basics"
    run desktop_in_c "$built/desktop_in_c"
    run standard_names "$built/standard_names"
    if GRAPHICS_DEVICE=null "$built/modern" </dev/null; then
        echo "ok   modern (CMake) keeps its own names"
    else
        fail "modern (CMake) ran wrongly"
    fi
else
    cat "$work/cmake.txt" >&2
    fail "the CMake project of old programs does not build"
fi

[ "$failed" = 0 ] || exit 1
echo "legacy build check passed"
