#!/usr/bin/env python3
"""Puts the style, the compiled core and the page script into the page: one self-contained file."""
import re
import sys


def script_safe(text, name):
    # Inside <script>, only "</script" could end the element early.
    if re.search(r"</script", text, re.IGNORECASE):
        sys.exit(f"inline_page: {name} contains '</script'")
    return text


def main():
    if len(sys.argv) != 6:
        sys.exit("usage: inline_page.py PAGE.html STYLE.css CORE.js SCRIPT.js OUT.html")
    page, style, core, script, out = sys.argv[1:]
    read = lambda path: open(path, encoding="utf-8").read()
    html = read(page)
    parts = {
        "/*@STYLE@*/": read(style),
        "/*@CORE@*/": script_safe(read(core), core),
        "/*@SCRIPT@*/": script_safe(read(script), script),
    }
    for marker, content in parts.items():
        if html.count(marker) != 1:
            sys.exit(f"inline_page: {page} must hold {marker} exactly once")
        html = html.replace(marker, content.strip())
    with open(out, "w", encoding="utf-8", newline="\n") as target:
        target.write(html)


if __name__ == "__main__":
    main()
