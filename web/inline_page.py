#!/usr/bin/env python3
"""Puts the style, the compiled core and the page script into the page: one self-contained file.
For the site's index.html, --head and --script add what only a hosted page has."""
import argparse
import re
import sys


def script_safe(text, name):
    # Inside <script>, only "</script" could end the element early.
    if re.search(r"</script", text, re.IGNORECASE):
        sys.exit(f"inline_page: {name} contains '</script'")
    return text


def insert_before(html, closing_tag, addition, page):
    if html.count(closing_tag) != 1:
        sys.exit(f"inline_page: {page} must hold {closing_tag} exactly once")
    return html.replace(closing_tag, addition.strip() + "\n" + closing_tag)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    for name in ("page", "style", "core", "script", "out"):
        parser.add_argument(name)
    parser.add_argument("--head", help="HTML to add at the end of the head")
    parser.add_argument("--script", dest="extra_script",
                        help="a script to add at the end of the body")
    args = parser.parse_args()
    read = lambda path: open(path, encoding="utf-8").read()
    html = read(args.page)
    parts = {
        "/*@STYLE@*/": read(args.style),
        "/*@CORE@*/": script_safe(read(args.core), args.core),
        "/*@SCRIPT@*/": script_safe(read(args.script), args.script),
    }
    for marker, content in parts.items():
        if html.count(marker) != 1:
            sys.exit(f"inline_page: {args.page} must hold {marker} exactly once")
        html = html.replace(marker, content.strip())
    if args.head:
        html = insert_before(html, "</head>", read(args.head), args.page)
    if args.extra_script:
        extra = script_safe(read(args.extra_script), args.extra_script).strip()
        html = insert_before(html, "</body>", f"<script>\n{extra}\n</script>", args.page)
    with open(args.out, "w", encoding="utf-8", newline="\n") as target:
        target.write(html)


if __name__ == "__main__":
    main()
