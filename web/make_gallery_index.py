#!/usr/bin/env python3
"""Writes the gallery's index: make_gallery_index.py STYLE INDEX NAME..."""
import html
import sys


def main(argv):
    if len(argv) < 3:
        sys.stderr.write("usage: make_gallery_index.py STYLE INDEX NAME...\n")
        return 2
    with open(argv[1], encoding="utf-8") as f:
        style = f.read()
    items = "\n".join('<li><a href="%s.html">%s</a></li>' % (html.escape(n, quote=True), html.escape(n))
                      for n in argv[3:])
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
<p>Each was built unchanged with plotshow-emcc; its source is beside it. <a href="../index.html">The demonstration</a></p>
<ul>
%s
</ul>
</body>
</html>
""" % (style, items)
    with open(argv[2], "w", encoding="utf-8") as f:
        f.write(page)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
