#!/bin/sh
# The benchmarks follow the tests unless switched on their own: a
# configuration without the tests has no benchmark target, one without the
# tests but with -DPLOTSHOW_BENCH=ON has it (when Google Benchmark is
# installed), and one with the tests but -DPLOTSHOW_BENCH=OFF has none.
#
#   tests/install/check_bench_switch.sh SOURCE_DIR
set -eu
source_dir=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Configures into $work/$1 with the options after it and says whether the
# benchmark program is among the targets.
has_bench() {
    name=$1
    shift
    cmake -S "$source_dir" -B "$work/$name" "$@" >"$work/$name.log" 2>&1 || {
        cat "$work/$name.log"
        exit 1
    }
    cmake --build "$work/$name" --target help >"$work/$name.targets"
    grep -q 'plotshow_bench' "$work/$name.targets"
}

status=0
if has_bench no_tests -DPLOTSHOW_TESTS=OFF; then
    echo "-DPLOTSHOW_TESTS=OFF still builds the benchmarks" >&2
    status=1
fi
if has_bench tests_no_bench -DPLOTSHOW_BENCH=OFF; then
    echo "-DPLOTSHOW_BENCH=OFF still builds the benchmarks" >&2
    status=1
fi
if ! has_bench bench_alone -DPLOTSHOW_TESTS=OFF -DPLOTSHOW_BENCH=ON; then
    if grep -q '^benchmark_DIR:.*NOTFOUND' "$work/bench_alone/CMakeCache.txt"; then
        echo "Google Benchmark (Debian: libbenchmark-dev) is missing: -DPLOTSHOW_BENCH=ON not checked"
    else
        echo "-DPLOTSHOW_TESTS=OFF -DPLOTSHOW_BENCH=ON builds no benchmarks" >&2
        status=1
    fi
fi
exit $status
