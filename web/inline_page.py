#!/usr/bin/env python3
"""Puts the style, the page script with the core's binding and the page's lasting data, the
compiled core and the Info box's lines from the program's resource script into the page: one
self-contained file. For the site's
index.html, --head and --script add what only a hosted page has."""
import argparse
import html
import re
import sys


def script_safe(text, name):
    # Inside <script>, only "</script" could end the element early.
    if re.search(r"</script", text, re.IGNORECASE):
        sys.exit(f"inline_page: {name} contains '</script'")
    return text


# The page's own style and script go in without their comments and indentation: the page takes
# input sooner the less of it there is to read. Lines stay lines, so the script's meaning does not
# hang on semicolons; that needs every string and template literal to end on its line.
def compact_script(text, name):
    lines = [line.strip() for line in text.splitlines()]
    if any(line.count("`") % 2 for line in lines):
        sys.exit(f"inline_page: {name} has a template literal over several lines")
    return "\n".join(line for line in lines if line and not line.startswith("//"))


def compact_style(text):
    text = re.sub(r"/\*.*?\*/", "", text, flags=re.S)
    return "\n".join(line.strip() for line in text.splitlines() if line.strip())


def compact_markup(page):
    page = re.sub(r"<!--.*?-->\n?", "", page, flags=re.S)
    return "\n".join(line.strip() for line in page.splitlines() if line.strip()) + "\n"


def rc_string(literal):
    # A resource-script string: "" stands for one quote.
    return literal[1:-1].replace('""', '"')


def info_box(rc_path, header_path):
    """The Info box's caption and its lines of text, as the resource script has them."""
    rc = open(rc_path, encoding="cp1252").read()
    macros = dict(re.findall(r'^#define\s+(\w+)\s+("(?:[^"]|"")*")\s*$',
                             open(header_path, encoding="cp1252").read(), re.M))
    block = re.search(r"^IDD_INFOBOX DIALOG.*?^BEGIN$(.*?)^END$", rc, re.M | re.S)
    caption = re.search(r'^IDD_INFOBOX DIALOG.*?^CAPTION\s+("(?:[^"]|"")*")', rc, re.M | re.S)
    if not block or not caption:
        sys.exit(f"inline_page: no Info box in {rc_path}")
    texts = re.findall(r'CONTROL\s+("(?:[^"]|"")*"|[A-Z_]+)\s*,\s*-1\s*,\s*CLASS_STATIC\s*,\s*SS_LEFT',
                       block.group(1))
    unknown = [text for text in texts if not text.startswith('"') and text not in macros]
    if len(texts) != 3 or unknown:
        sys.exit(f"inline_page: expected three lines of text in the Info box of {rc_path}")
    return rc_string(caption.group(1)), [rc_string(macros.get(text, text)) for text in texts]


def insert_before(page, closing_tag, addition, name):
    if page.count(closing_tag) != 1:
        sys.exit(f"inline_page: {name} must hold {closing_tag} exactly once")
    return page.replace(closing_tag, addition.strip() + "\n" + closing_tag)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    for name in ("page", "style", "core", "binding", "page_data", "script", "rc", "resource_header",
                 "out"):
        parser.add_argument(name)
    parser.add_argument("--head", help="HTML to add at the end of the head")
    parser.add_argument("--script", dest="extra_script",
                        help="a script to add at the end of the body")
    args = parser.parse_args()
    read = lambda path: open(path, encoding="utf-8").read()
    page = compact_markup(read(args.page))
    caption, (version, credit, thanks) = info_box(args.rc, args.resource_header)
    parts = {
        "/*@STYLE@*/": compact_style(read(args.style)),
        "/*@CORE@*/": script_safe(read(args.core), args.core),
        "/*@SCRIPT@*/": "\n".join((
            script_safe(read(args.binding), args.binding),
            "const KOLMUN_PAGE_DATA = " + script_safe(read(args.page_data), args.page_data) + ";",
            compact_script(script_safe(read(args.script), args.script), args.script))),
        "@INFO_CAPTION@": html.escape(caption),
        "@INFO_VERSION@": html.escape(version),
        "@CREDIT_LINE@": html.escape(credit),
        "@INFO_THANKS@": html.escape(thanks),
    }
    for marker, content in parts.items():
        if page.count(marker) != 1:
            sys.exit(f"inline_page: {args.page} must hold {marker} exactly once")
        page = page.replace(marker, content.strip())
    if args.head:
        page = insert_before(page, "</head>", read(args.head), args.page)
    if args.extra_script:
        extra = script_safe(read(args.extra_script), args.extra_script).strip()
        page = insert_before(page, "</body>", f"<script>\n{extra}\n</script>", args.page)
    with open(args.out, "w", encoding="utf-8", newline="\n") as target:
        target.write(page)


if __name__ == "__main__":
    main()
