#!/usr/bin/env python3
"""Every function of the public headers has a heading in its reference
page, where a reader searching for it lands, and is in the page's index:

    check_references.py SOURCE_DIR

The functions are read from the declarations of chart.h and graphics.h.
Left out: the plotshow_ functions that the header's macros reach under
the interface's own names, and the driver and font objects, functions
only by their type (the reference names them under the calls that take
them)."""
import os
import re
import sys

PAGES = [("chart/include/chart.h", "docs/reference-chart.md"),
         ("platform/include/graphics.h", "docs/reference-graphics.md")]
DECLARATION = re.compile(r"^[A-Za-z_][\w \t\*]*?\b([A-Za-z_]\w*)\s*\(", re.MULTILINE)


def functions(header):
    names = set(DECLARATION.findall(header))
    return sorted(name for name in names if not name.startswith("plotshow_") and
                  not re.search(r"_(font|driver)(_far)?$", name) and name not in ("if", "while", "return"))


def main(argv):
    if len(argv) != 2:
        sys.stderr.write("usage: check_references.py SOURCE_DIR\n")
        return 2
    faults = []
    for header_path, page_path in PAGES:
        with open(os.path.join(argv[1], header_path), encoding="utf-8") as f:
            header = f.read()
        with open(os.path.join(argv[1], page_path), encoding="utf-8") as f:
            page = f.read()
        headed = set()
        for heading in re.findall(r"^#{2,4} (.*)$", page, re.MULTILINE):
            headed.update(re.findall(r"`([A-Za-z_]\w*)", heading))
        index = re.search(r"^## Index\n(.*?)^## ", page, re.MULTILINE | re.DOTALL)
        indexed = set(re.findall(r"\[`(\w+)`\]", index.group(1))) if index else set()
        for name in functions(header):
            if name not in headed:
                faults.append("%s: %s of %s has no heading of its own" % (page_path, name, header_path))
            elif name not in indexed:
                faults.append("%s: %s is not in the index" % (page_path, name))
    print("\n".join(faults) if faults else "every function of the headers has its heading")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
