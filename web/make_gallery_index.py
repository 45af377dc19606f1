#!/usr/bin/env python3
"""Writes the gallery's index: make_gallery_index.py STYLE INDEX SOURCE...

Each program is shown by its picture, NAME.png beside the index (NAME is
the source's file name without its extension), under a link to its page
NAME.html, with its name and the first sentence of the comment that opens
its source as the caption.
"""
import html
import os
import re
import struct
import sys


def png_size(path):
    """The width and height in a PNG's header."""
    with open(path, "rb") as f:
        head = f.read(24)
    if len(head) < 24 or head[:8] != b"\x89PNG\r\n\x1a\n" or head[12:16] != b"IHDR":
        raise ValueError("%s is not a PNG file" % path)
    return struct.unpack(">II", head[16:24])


def first_sentence(source):
    """The opening comment's first sentence (up to its first colon or
    full stop), or "" when the source opens with none."""
    with open(source, encoding="utf-8") as f:
        text = f.read(4096)
    block = re.match(r"\s*/\*(.*?)\*/", text, re.DOTALL)
    if block:
        comment = re.sub(r"^\s*\*", " ", block.group(1), flags=re.MULTILINE)
    else:
        lines = re.match(r"((?:\s*//[^\n]*\n)+)", text)
        if not lines:
            return ""
        comment = re.sub(r"^\s*//", " ", lines.group(1), flags=re.MULTILINE)
    comment = " ".join(comment.split())
    return re.split(r"[:.](?:\s|$)", comment, maxsplit=1)[0]


def item(folder, source):
    name = os.path.splitext(os.path.basename(source))[0]
    width, height = png_size(os.path.join(folder, name + ".png"))
    caption = first_sentence(source)
    quoted = html.escape(name, quote=True)
    return ('<li><a href="%s.html"><img src="%s.png" width="%d" height="%d" alt="%s">'
            '<span class="name">%s</span><span class="caption">%s</span></a></li>'
            % (quoted, quoted, width, height, html.escape(caption or name, quote=True),
               html.escape(name), html.escape(caption)))


def main(argv):
    if len(argv) < 3:
        sys.stderr.write("usage: make_gallery_index.py STYLE INDEX SOURCE...\n")
        return 2
    with open(argv[1], encoding="utf-8") as f:
        style = f.read()
    folder = os.path.dirname(os.path.abspath(argv[2]))
    try:
        items = "\n".join(item(folder, source) for source in argv[3:])
    except (OSError, ValueError) as error:
        sys.stderr.write("make_gallery_index.py: %s\n" % error)
        return 1
    page = """<!DOCTYPE html>
<html lang="en">
<head>
<meta charset="utf-8">
<title>plotshow: old programs in the browser</title>
<style>
%s
</style>
</head>
<body>
<h1>Old programs in the browser</h1>
<p>Each was built unchanged with plotshow-emcc; its page runs it, with its source beside it. The pictures are the
last screen each draws. <a href="../index.html">The demonstration</a></p>
<ul class="gallery">
%s
</ul>
</body>
</html>
""" % (style, items)
    temporary = argv[2] + ".tmp"
    with open(temporary, "w", encoding="utf-8") as f:
        f.write(page)
    os.replace(temporary, argv[2])
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
