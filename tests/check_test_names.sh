#!/bin/sh
# Lists the tests of every test program given and fails when a name, or
# the parameter shown beside it, is not readable text: a byte dump of a
# record (which holds pointers, so it changes from run to run) or a line
# too wide to read.
set -eu
status=0
for program in "$@"; do
    listing=$("$program" --gtest_list_tests) || { echo "$program: cannot list its tests" >&2; exit 1; }
    bad=$(printf '%s\n' "$listing" | grep -e 'byte object' -e '^.\{121,\}' || true)
    if [ -n "$bad" ]; then
        echo "$(basename "$program"): unreadable test names:" >&2
        printf '%s\n' "$bad" | cut -c1-160 >&2
        status=1
    fi
done
[ "$status" = 0 ] && echo "test names readable in $# programs"
exit "$status"
