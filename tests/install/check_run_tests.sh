#!/bin/sh
# The test command's two promises to a fresh machine. It installs what the
# tests need, the window tests' tools among them, saying so in one line
# (against a stand-in package manager on PATH that has nothing installed
# and records what it is asked for). And its closing line counts the
# skipped tests and gives their reasons, from ctest's results of a small
# project whose tests skip as ours do.
#
#   tests/install/check_run_tests.sh SOURCE_DIR
set -eu
source_dir=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0

# ---- Installing ------------------------------------------------------------
mkdir -p "$work/bin" "$work/tree/tools"
cp "$source_dir/run-tests" "$work/tree/"
cp "$source_dir/tools/install-packages" "$work/tree/tools/"
printf '#!/bin/sh\nexit 1\n' >"$work/bin/dpkg-query"
cat >"$work/bin/apt-get" <<STUB
#!/bin/sh
[ "\$1" = update ] && exit 0
echo "\$@" >>"$work/asked"
echo "Unpacking ..."
STUB
printf '#!/bin/sh\nexec "$@"\n' >"$work/bin/sudo"
chmod +x "$work/bin/"*
PATH="$work/bin:$PATH" "$work/tree/run-tests" --install-only >"$work/install.out" 2>&1 || {
    echo "run-tests --install-only failed:" >&2
    cat "$work/install.out" >&2
    exit 1
}
lines=$(wc -l <"$work/install.out")
if [ "$lines" -ne 1 ]; then
    echo "installing said $lines lines, not one:" >&2
    cat "$work/install.out" >&2
    status=1
fi
for package in xdotool xvfb xauth imagemagick libgtest-dev libsdl2-dev emscripten chromium; do
    if ! grep -qw -- "$package" "$work/asked" 2>/dev/null; then
        echo "run-tests did not install $package, which the tests need" >&2
        status=1
    fi
done

# ---- The count of skipped tests ----------------------------------------------
mkdir "$work/project"
cat >"$work/project/CMakeLists.txt" <<'PROJECT'
cmake_minimum_required(VERSION 3.25)
project(skips NONE)
enable_testing()
foreach(name keys mouse clicks redraw)
  add_test(NAME window_${name} COMMAND sh -c "echo 'window test ${name}: skipped: xdotool is missing'; exit 77")
  set_tests_properties(window_${name} PROPERTIES SKIP_RETURN_CODE 77)
endforeach()
add_test(NAME web_pages COMMAND sh -c "echo 'building'; echo 'web tests skipped: this machine lacks chromium'; exit 77")
set_tests_properties(web_pages PROPERTIES SKIP_RETURN_CODE 77)
add_test(NAME Files.NoFullDevice COMMAND sh -c "printf 'x.cpp:274: Skipped\nno /dev/full\n\n[  SKIPPED ] Files.NoFullDevice\n'")
set_tests_properties(Files.NoFullDevice PROPERTIES SKIP_REGULAR_EXPRESSION "\\[  SKIPPED \\]")
add_test(NAME passes COMMAND true)
PROJECT
cmake -S "$work/project" -B "$work/project/build" >/dev/null
ctest --test-dir "$work/project/build" --output-junit "$work/results.xml" >/dev/null 2>&1 || true
line=$(python3 "$source_dir/tools/skipped_tests.py" "$work/results.xml")
expected="6 of the 7 tests skipped: 4 (window_keys, window_mouse, window_clicks and 1 more): xdotool is missing; 1 (Files.NoFullDevice): no /dev/full; 1 (web_pages): this machine lacks chromium"
if [ "$line" != "$expected" ]; then
    echo "the count of skipped tests reads" >&2
    echo "  $line" >&2
    echo "instead of" >&2
    echo "  $expected" >&2
    status=1
fi
exit $status
