#!/usr/bin/env python3
"""Says in one line which tests were skipped and why: skipped_tests.py RESULTS.xml

RESULTS.xml is what ctest writes with --output-junit. A test's reason is
the text after "skipped:" in its output (the shell tests' way), the line
after GoogleTest's "Skipped", or else its last line of output; tests
with the same reason are counted together.
"""
import re
import sys
import xml.etree.ElementTree as ElementTree


def reason_of(output):
    lines = [line.strip() for line in output.splitlines() if line.strip()]
    for index, line in enumerate(lines):
        if line.endswith(": Skipped") and index + 1 < len(lines) and not lines[index + 1].startswith("["):
            return lines[index + 1]
    for line in reversed(lines):
        match = re.search(r"skipped:\s*(.+)", line, re.IGNORECASE)
        if match:
            return match.group(1)
    for line in reversed(lines):
        if not line.startswith("["):
            return line
    return "no reason given"


def summary(results):
    cases = results.findall(".//testcase")
    by_reason = {}
    for case in cases:
        if case.find("skipped") is None:
            continue
        output = case.findtext("system-out") or ""
        by_reason.setdefault(reason_of(output), []).append(case.get("name", "?"))
    skipped = sum(len(names) for names in by_reason.values())
    if skipped == 0:
        return "no test of the %d was skipped" % len(cases)
    groups = []
    for reason, names in sorted(by_reason.items(), key=lambda item: (-len(item[1]), item[0])):
        shown = ", ".join(names[:3])
        if len(names) > 3:
            shown += " and %d more" % (len(names) - 3)
        groups.append("%d (%s): %s" % (len(names), shown, reason))
    return "%d of the %d tests skipped: %s" % (skipped, len(cases), "; ".join(groups))


def main(argv):
    if len(argv) != 2:
        sys.stderr.write("usage: skipped_tests.py RESULTS.xml\n")
        return 2
    try:
        results = ElementTree.parse(argv[1]).getroot()
    except (OSError, ElementTree.ParseError) as error:
        sys.stderr.write("skipped_tests.py: %s\n" % error)
        return 1
    print(summary(results))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
