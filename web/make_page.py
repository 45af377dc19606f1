#!/usr/bin/env python3
"""Writes the page of a program built for the browser.

make_page.py TEMPLATE STYLE PAGE [SOURCE...]: PAGE (name.html) loads
name.js beside it; with sources, each is shown beside the canvas.
"""
import html
import os
import sys
import urllib.parse


def main(argv):
    if len(argv) < 4:
        sys.stderr.write("usage: make_page.py TEMPLATE STYLE PAGE [SOURCE...]\n")
        return 2
    template_path, style_path, page = argv[1], argv[2], argv[3]
    sources = argv[4:]
    with open(template_path, encoding="utf-8") as f:
        template = f.read()
    with open(style_path, encoding="utf-8") as f:
        style = f.read()
    stem = os.path.splitext(os.path.basename(page))[0]
    shown = ""
    for source in sources:
        with open(source, encoding="utf-8", errors="replace") as f:
            text = f.read()
        shown += '<aside id="source"><h2>%s</h2>%s</aside>\n' % (
            html.escape(os.path.basename(source)), html.escape(text))
    replacements = {
        "@NAME@": html.escape(stem),
        "@FILE@": urllib.parse.quote(stem, safe=""),
        "@SCRIPT@": urllib.parse.quote(stem + ".js", safe=""),
        "@STYLE@": style,
        "@SOURCE@": shown,
    }
    for key, value in replacements.items():
        template = template.replace(key, value)
    with open(page, "w", encoding="utf-8") as f:
        f.write(template)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
