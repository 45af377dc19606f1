#!/usr/bin/env python3
"""Turns Hershey font files (.jhf) into the compiled stroked-font table.

Usage: make_stroked_fonts.py [--check] [FONT_DIR [OUTPUT]]

FONT_DIR defaults to /usr/share/hershey-fonts (Debian's hershey-fonts-data)
and OUTPUT to platform/font_data_stroked.cpp. The output depends only on
the input files, so a rerun gives the same file. With --check nothing is
written: the exit status is 1 when OUTPUT differs from what FONT_DIR gives.

A .jhf line holds one glyph: five columns of glyph number, three of pair
count, then that many pairs of characters, each coordinate being the
character's code less ord('R'). The first pair is the glyph's left and
right edge; the pair " R" lifts the pen. y grows downward; the Hershey
capitals run from y -12 (capital line) to 9 (baseline).
"""

import pathlib
import sys

sys.dont_write_bytecode = True  # keep tools/ free of __pycache__
from font_table_output import FIRST, LAST, ROOT, glyph_name, run


# Font number, name, Hershey face, font units per pixel at size 1. The small
# font is drawn at a third of the others' scale so that its usual sizes
# (3 and 4) give label-sized text.
FONTS = [
    (1, "triplex", "rowmant", 3),
    (2, "small", "rowmans", 9),
    (3, "sans serif", "futuram", 3),
    (4, "gothic", "gothgbt", 3),
    (5, "script", "scripts", 3),
    (6, "simplex", "rowmans", 3),
    (7, "triplex script", "scriptc", 3),
    (8, "complex", "timesr", 3),
    (9, "european", "timesi", 3),
    (10, "bold", "timesrb", 3),
]

CAP_LINE, BASELINE = -12, 9
PEN_UP = -128

# Drawn for every byte without a glyph: an outlined box as tall as the
# capitals, in font units (x from the left edge, y from the capital line).
PLACEHOLDER_ADVANCE = 16
PLACEHOLDER_STROKES = [[(2, 0), (13, 0), (13, 21), (2, 21), (2, 0)]]

ACKNOWLEDGEMENT = [
    "The Hershey Fonts were originally created by Dr. A. V. Hershey while",
    "working at the U. S. National Bureau of Standards.",
    "The format of the Font data in this distribution was originally created by",
    "James Hurt, Cognition, Inc., 900 Technology Park Drive, Billerica, MA 01821",
    "(mit-eddie!ci-dandelion!hurt).",
]


def fail(message):
    sys.exit(message)


def read_face(path):
    """Returns the glyphs for bytes FIRST..LAST: (advance, strokes), font units."""
    lines = [line for line in path.read_text(encoding="ascii").splitlines() if line.strip()]
    if len(lines) < LAST - FIRST + 1:
        fail(f"{path}: {len(lines)} glyphs, expected at least {LAST - FIRST + 1}")
    glyphs = []
    for number, line in enumerate(lines[: LAST - FIRST + 1], 1):
        pairs = int(line[5:8])
        body = line[8:]
        if len(body) != 2 * pairs:
            fail(f"{path}:{number}: {len(body) // 2} pairs, header says {pairs}")
        left = ord(body[0]) - ord("R")
        right = ord(body[1]) - ord("R")
        strokes = [[]]
        for k in range(1, pairs):
            pair = body[2 * k : 2 * k + 2]
            if pair == " R":
                strokes.append([])
                continue
            x = ord(pair[0]) - ord("R") - left
            y = ord(pair[1]) - ord("R") - CAP_LINE
            strokes[-1].append((x, y))
        strokes = [s for s in strokes if s]
        advance = right - left
        if advance == 0 and strokes:
            # The triplex J comes with equal left and right edges, which
            # would stack it on the next glyph: give it a right bearing
            # equal to its left one.
            xs = [x for s in strokes for x, _ in s]
            advance = max(xs) + min(xs)
        glyphs.append((advance, strokes))
    return glyphs


def check_metrics(path, glyphs):
    """The capital H must stand on the Hershey capital line and baseline."""
    _, strokes = glyphs[ord("H") - FIRST]
    ys = [y for s in strokes for _, y in s]
    if min(ys) != 0 or max(ys) != BASELINE - CAP_LINE:
        fail(f"{path}: capital H spans y {min(ys)}..{max(ys)}, expected 0..{BASELINE - CAP_LINE}")


def identifier(face):
    return face.replace("-", "_")


def render_face(face, glyphs):
    points = []
    records = []
    for index, (advance, strokes) in enumerate(glyphs):
        first = len(points)
        for n, stroke in enumerate(strokes):
            if n:
                points.append((PEN_UP, 0))
            points.extend(stroke)
        xs = [x for s in strokes for x, _ in s] or [0]
        ys = [y for s in strokes for _, y in s] or [0]
        count = len(points) - first
        for value, low, high, what in [
            (advance, 0, 255, "advance"),
            (count, 0, 255, "pair count"),
            (min(xs), -127, 127, "x"),
            (max(xs), -127, 127, "x"),
            (min(ys), -127, 127, "y"),
            (max(ys), -127, 127, "y"),
        ]:
            if not low <= value <= high:
                fail(f"{face} glyph {glyph_name(index)}: {what} {value} out of range")
        records.append((first, count, advance, min(xs), max(xs), min(ys), max(ys), glyph_name(index)))
    if len(points) > 65535:
        fail(f"{face}: {len(points)} pairs do not fit the table")

    name = identifier(face)
    out = [f"// ---- {face} " + "-" * max(0, 68 - len(face)), ""]
    out.append(f"constexpr std::int8_t {name}_points[] = {{")
    flat = [v for p in points for v in p]
    for i in range(0, len(flat), 20):
        out.append("    " + ", ".join(str(v) for v in flat[i : i + 20]) + ",")
    out.append("};")
    out.append("")
    out.append(f"constexpr StrokedGlyph {name}_glyphs[stroked_glyph_count] = {{")
    for first, count, advance, x0, x1, y0, y1, what in records:
        out.append(f"    {{{first}, {count}, {advance}, {x0}, {x1}, {y0}, {y1}}}, // {what}")
    out.append("};")
    out.append("")
    face_min_x = min(r[3] for r in records)
    return out, face_min_x


def render(font_dir):
    faces = {}
    for _, _, face, _ in FONTS:
        if face in faces:
            continue
        path = font_dir / f"{face}.jhf"
        if not path.exists():
            fail(f"{path} not found: install Debian's hershey-fonts-data")
        glyphs = read_face(path)
        check_metrics(path, glyphs)
        glyphs.append((PLACEHOLDER_ADVANCE, PLACEHOLDER_STROKES))
        faces[face] = render_face(face, glyphs)

    out = [
        "// Generated by tools/make_stroked_fonts.py from the Hershey fonts (.jhf",
        "// files of Debian's hershey-fonts-data); do not edit. Rerun the tool to",
        "// remake it: python3 tools/make_stroked_fonts.py",
        "//",
        "// Font units: x from the glyph's left edge, y down from the capital line",
        "// (capitals end on the baseline at y 21); a pair whose x is -128 ends a",
        "// stroke. Faces:",
    ]
    for number, name, face, units in FONTS:
        out.append(f"//   font {number:2} {name}: {face}.jhf, {units} font units per pixel at size 1")
    out.append("//")
    out += ["// " + line for line in ACKNOWLEDGEMENT]
    out += [
        "",
        "#include \"font_data.h\"",
        "",
        "namespace plotshow::platform {",
        "namespace {",
        "",
    ]
    for face, (lines, _) in faces.items():
        out += lines
    out += ["} // namespace", "", "const std::array<StrokedFace, stroked_font_count> stroked_fonts{{"]
    for number, name, face, units in FONTS:
        n = identifier(face)
        out.append(f"    {{{n}_glyphs, {n}_points, {faces[face][1]}, {units}}}, // {number} {name}")
    out += ["}};", "", "} // namespace plotshow::platform", ""]
    return "\n".join(out)


def main(argv):
    run(argv, pathlib.Path("/usr/share/hershey-fonts"), ROOT / "platform" / "font_data_stroked.cpp", render,
        "tools/make_stroked_fonts.py")


if __name__ == "__main__":
    main(sys.argv[1:])
