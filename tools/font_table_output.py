"""What the font table generators share: the command line, writing or
checking the generated file, and naming glyphs in its comments."""

import pathlib
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
FIRST, LAST = 0x20, 0x7E  # the printable bytes that have glyphs


def glyph_name(index):
    """Comment text for glyph index (byte - FIRST; one past LAST is the box)."""
    if index > LAST - FIRST:
        return "placeholder box"
    c = chr(FIRST + index)
    # A backslash ending a C++ comment would splice the next line into it.
    return {" ": "space", "\\": "backslash"}.get(c, c)


def run(argv, default_source, default_output, render, tool):
    """[--check] [SOURCE [OUTPUT]]: writes render(SOURCE) to OUTPUT, or with
    --check exits with status 1 when OUTPUT differs from it."""
    check = "--check" in argv
    paths = [a for a in argv if a != "--check"]
    source = pathlib.Path(paths[0]) if paths else default_source
    output = pathlib.Path(paths[1]) if len(paths) > 1 else default_output
    text = render(source)
    if check:
        current = output.read_text(encoding="ascii") if output.exists() else ""
        if current != text:
            sys.exit(f"{output} is out of date: run {tool}")
        return
    output.write_text(text, encoding="ascii")
