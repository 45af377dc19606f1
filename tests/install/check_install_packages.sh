#!/bin/sh
# tools/install-packages with --log, against a stand-in package manager on
# PATH that reports names starting with "missing-" as not installed and
# prints 329 lines when it installs: a machine that has everything hears
# nothing, one that lacks packages hears one line, a package whose command
# is on PATH is left alone, and a failed install shows the end of its log
# and fails.
#
#   tests/install/check_install_packages.sh SOURCE_DIR
set -eu
tool="$1/tools/install-packages"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/bin"
cat >"$work/bin/dpkg-query" <<'STUB'
#!/bin/sh
for last; do :; done
case $last in missing-*) exit 1 ;; *) echo "install ok installed" ;; esac
STUB
cat >"$work/bin/apt-get" <<'STUB'
#!/bin/sh
[ "$1" = update ] && exit 0
i=0
while [ $i -lt 329 ]; do i=$((i + 1)); echo "Unpacking package part $i ..."; done
[ -z "${STUB_APT_FAILS:-}" ] || { echo "E: stand-in failure" >&2; exit 100; }
STUB
printf '#!/bin/sh\nexec "$@"\n' >"$work/bin/sudo"
chmod +x "$work/bin/"*
PATH="$work/bin:$PATH"
export PATH
failed=0
fail() { echo "FAIL: $*" >&2; failed=1; }

log="$work/logs/install.log"
"$tool" --log "$log" cmake g++ >"$work/out" 2>"$work/err" || fail "nothing to install: exit $?"
[ ! -s "$work/out" ] && [ ! -s "$work/err" ] || fail "nothing to install, yet it spoke: $(cat "$work/out" "$work/err")"
[ ! -e "$log" ] || fail "nothing to install, yet a log was written"

"$tool" --log "$log" cmake missing-a missing-b >"$work/out" 2>"$work/err" || fail "install: exit $?"
expected="install-packages: installing missing-a missing-b (log: $log)"
[ "$(cat "$work/out")" = "$expected" ] || fail "install said: $(cat "$work/out"), not: $expected"
[ ! -s "$work/err" ] || fail "install wrote to standard error: $(cat "$work/err")"
[ "$(grep -c Unpacking "$log")" = 329 ] || fail "the log lacks the package manager's lines"

printf '#!/bin/sh\n' >"$work/bin/present-command"
chmod +x "$work/bin/present-command"
"$tool" --log "$log" missing-c:present-command missing-d:absent-command >"$work/out" 2>"$work/err" || fail "install by command: exit $?"
expected="install-packages: installing missing-d (log: $log)"
[ "$(cat "$work/out")" = "$expected" ] || fail "install by command said: $(cat "$work/out"), not: $expected"
rm -f "$log"
"$tool" --log "$log" missing-c:present-command >"$work/out" 2>"$work/err" || fail "command present: exit $?"
[ ! -s "$work/out" ] && [ ! -e "$log" ] || fail "a package whose command is present was installed: $(cat "$work/out")"

if STUB_APT_FAILS=1 "$tool" --log "$log" missing-a >"$work/out" 2>"$work/err"; then
    fail "a failed install exited 0"
fi
grep -q "E: stand-in failure" "$work/err" || fail "a failed install did not show the end of its log"
grep -q "installing missing-a failed; the whole output is in $log" "$work/err" || fail "no closing line on failure"

[ "$failed" = 0 ] && echo "install-packages check passed"
exit "$failed"
