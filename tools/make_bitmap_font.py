#!/usr/bin/env python3
"""Turns the readable bitmap font source into the compiled C++ table.

Usage: make_bitmap_font.py [--check] [SOURCE [OUTPUT]]

SOURCE defaults to tools/font_bitmap.txt and OUTPUT to
platform/font_data_bitmap.cpp. With --check nothing is written: the exit
status is 1 when OUTPUT differs from what SOURCE gives.
"""

import sys
import unicodedata

sys.dont_write_bytecode = True  # keep tools/ free of __pycache__
from font_table_output import ROOT, glyph_name, run

PLACEHOLDER = "placeholder"

# The table holds a glyph for every byte, at its own index; byte 0, which a
# string never holds, keeps the placeholder box.
DRAWN = [b for b in range(1, 256) if not 0xB0 <= b <= 0xDF]
GENERATED = range(0xB0, 0xE0)

# Box-drawing bytes 0xB3 to 0xDA: the weight of the arm going up, down, left
# and right (0 none, 1 single, 2 double).
BOX_ARMS = [
    "1100", "1110", "1120", "2210", "0210", "0120", "2220", "2200", "0220", "2020",  # B3..BC
    "2010", "1020", "0110", "1001", "1011", "0111", "1101", "0011", "1111", "1102",  # BD..C6
    "2201", "2002", "0202", "2022", "0222", "2202", "0022", "2222", "1022", "2011",  # C7..D0
    "0122", "0211", "2001", "1002", "0102", "0201", "2211", "1122", "1010", "0101",  # D1..DA
]


def box_glyph(arms):
    """Rows of a box-drawing glyph. A single line is two pixels wide through
    the cell's centre (rows or columns 3 and 4); a double line is two
    one-pixel tracks either side of it (2 and 5). Lines run to the cell's
    edges so that neighbouring glyphs join."""
    up, down, left, right = (int(a) for a in arms)
    cells = [[0] * 8 for _ in range(8)]

    def hline(row, c0, c1):
        for c in range(c0, c1 + 1):
            cells[row][c] = 1

    def vline(col, r0, r1):
        for r in range(r0, r1 + 1):
            cells[r][col] = 1

    v = max(up, down)
    h = max(left, right)
    through_v = up and down
    through_h = left and right
    if v == 0 or h == 0 or (v == 1 and h == 1):
        # Single lines, or one direction only: each arm from its edge
        # across the centre band.
        for row in (3, 4) if h == 1 else (2, 5) if h == 2 else ():
            hline(row, 0 if left else 3 if h == 1 else 0, 7 if right else 4)
        for col in (3, 4) if v == 1 else (2, 5) if v == 2 else ():
            vline(col, 0 if up else 3 if v == 1 else 0, 7 if down else 4)
    elif v == 2 and h == 2:
        # Each track stops where an arm leaves on its side.
        for col, side in ((2, left), (5, right)):
            if side:
                if up:
                    vline(col, 0, 2)
                if down:
                    vline(col, 5, 7)
            else:
                vline(col, 0 if up else 2, 7 if down else 5)
        for row, side in ((2, up), (5, down)):
            if side:
                if left:
                    hline(row, 0, 2)
                if right:
                    hline(row, 5, 7)
            else:
                hline(row, 0 if left else 2, 7 if right else 5)
    elif v == 1:  # single vertical, double horizontal
        if through_h:
            hline(2, 0, 7)
            hline(5, 0, 7)
            if up:
                vline(3, 0, 2), vline(4, 0, 2)
            if down:
                vline(3, 5, 7), vline(4, 5, 7)
        else:
            r0, r1 = (0, 7) if through_v else (2, 7) if down else (0, 5)
            vline(3, r0, r1), vline(4, r0, r1)
            for row in (2, 5):
                if left:
                    hline(row, 0, 2 if through_v else 4)
                if right:
                    hline(row, 5 if through_v else 3, 7)
    else:  # double vertical, single horizontal
        if through_v:
            vline(2, 0, 7)
            vline(5, 0, 7)
            if left:
                hline(3, 0, 2), hline(4, 0, 2)
            if right:
                hline(3, 5, 7), hline(4, 5, 7)
        else:
            c0, c1 = (0, 7) if through_h else (2, 7) if right else (0, 5)
            hline(3, c0, c1), hline(4, c0, c1)
            for col in (2, 5):
                if up:
                    vline(col, 0, 2 if through_h else 4)
                if down:
                    vline(col, 5 if through_h else 3, 7)
    return [int("".join(map(str, row)), 2) for row in cells]


def generated_glyph(byte):
    """Rows of the shades (0xB0..0xB2), box drawing and blocks (0xDB..0xDF)."""
    def pattern(test):
        return [int("".join("1" if test(r, c) else "0" for c in range(8)), 2) for r in range(8)]

    light = lambda r, c: c % 4 == (0 if r % 2 == 0 else 2)
    if byte == 0xB0:
        return pattern(light)
    if byte == 0xB1:
        return pattern(lambda r, c: (r + c) % 2 == 0)
    if byte == 0xB2:
        return pattern(lambda r, c: not light(r, c))
    if byte <= 0xDA:
        return box_glyph(BOX_ARMS[byte - 0xB3])
    return pattern({
        0xDB: lambda r, c: True,
        0xDC: lambda r, c: r >= 4,
        0xDD: lambda r, c: c < 4,
        0xDE: lambda r, c: c >= 4,
        0xDF: lambda r, c: r < 4,
    }[byte])


def fail(where, message):
    sys.exit(f"{where}: {message}")


def read_glyphs(path):
    """Returns the 256 glyphs' row bytes, by byte, from the block file and
    the generated shapes."""
    glyphs = {}
    names = {}
    key = None
    rows = []
    lines = path.read_text(encoding="ascii").splitlines()

    def finish(line_number):
        if key is None:
            return
        if len(rows) != 8:
            fail(f"{path}:{line_number}", f"glyph {key!r} has {len(rows)} rows, not 8")
        if key in glyphs:
            fail(f"{path}:{line_number}", f"glyph {key!r} given twice")
        glyphs[key] = rows

    for number, line in enumerate(lines, 1):
        is_row = len(line) == 8 and not set(line) - set("#.")
        if not is_row and (line.startswith("#") or not line.strip()):
            continue
        if line.startswith("== "):
            finish(number)
            name = line[3:].split()[0]
            key = PLACEHOLDER if name == PLACEHOLDER else int(name, 16)
            names[key] = line[3:].split(maxsplit=1)[1] if len(line[3:].split()) > 1 else name
            rows = []
            continue
        if key is None:
            fail(f"{path}:{number}", "row before the first '==' line")
        if not is_row:
            fail(f"{path}:{number}", "a row is eight cells of '#' or '.'")
        rows.append(int(line.replace("#", "1").replace(".", "0"), 2))
    finish(len(lines))

    wanted = DRAWN + [PLACEHOLDER]
    missing = [k for k in wanted if k not in glyphs]
    extra = [k for k in glyphs if k not in wanted]
    if missing or extra:
        fail(path, f"missing glyphs {missing}, unexpected glyphs {extra}")
    table = [(glyphs[PLACEHOLDER], "placeholder box")]
    for byte in range(1, 256):
        if byte in GENERATED:
            table.append((generated_glyph(byte), unicodedata.name(bytes([byte]).decode("cp437")).lower()))
        elif 0x20 <= byte <= 0x7E:
            table.append((glyphs[byte], glyph_name(byte - 0x20)))
        else:
            table.append((glyphs[byte], names[byte]))
    return table


# Code page 437's symbols for the control bytes and 0x7F, which the codec
# reads as controls.
LOW_SYMBOLS = "\u263a\u263b\u2665\u2666\u2663\u2660\u2022\u25d8\u25cb\u25d9\u2642\u2640\u266a\u266b\u263c" \
    "\u25ba\u25c4\u2195\u203c\u00b6\u00a7\u25ac\u21a8\u2191\u2193\u2192\u2190\u221f\u2194\u25b2\u25bc"
# Other characters drawn with a glyph of the page: Greek beta and mu, the ohm
# sign and the summation sign.
ALIASES = {0x03B2: 0xE1, 0x03BC: 0xE6, 0x2126: 0xEA, 0x2211: 0xE4}


def cp437_characters():
    """(code point, byte) for the page's characters outside ASCII, sorted."""
    pairs = {ord(c): b for b, c in enumerate(LOW_SYMBOLS, 1)}
    pairs[0x2302] = 0x7F
    for byte in range(0x80, 0x100):
        pairs[ord(bytes([byte]).decode("cp437"))] = byte
    pairs.update(ALIASES)
    return sorted(pairs.items())


def render(source):
    glyphs = read_glyphs(source)
    out = [
        "// Generated by tools/make_bitmap_font.py from tools/" + source.name + "; do not edit.",
        "// Rerun the tool after changing the source: python3 tools/make_bitmap_font.py",
        "#include \"font_data.h\"",
        "",
        "namespace plotshow::platform {",
        "",
        "const std::array<BitmapGlyph, bitmap_glyph_count> bitmap_font{{",
    ]
    for index, (rows, name) in enumerate(glyphs):
        cells = ", ".join(f"0x{r:02X}" for r in rows)
        out.append(f"    {{{cells}}}, // 0x{index:02X} {name}")
    characters = cp437_characters()
    out += ["}};", "", f"static_assert(cp437_character_count == {len(characters)});", "",
            "const std::array<Cp437Character, cp437_character_count> cp437_characters{{"]
    for code, byte in characters:
        out.append(f"    {{0x{code:04X}, 0x{byte:02X}}}, // {unicodedata.name(chr(code)).lower()}")
    out += ["}};", "", "} // namespace plotshow::platform", ""]
    return "\n".join(out)


def main(argv):
    run(argv, ROOT / "tools" / "font_bitmap.txt", ROOT / "platform" / "font_data_bitmap.cpp", render,
        "tools/make_bitmap_font.py")


if __name__ == "__main__":
    main(sys.argv[1:])
