#!/usr/bin/env python3
"""Puts the style, the page script with the core's binding and the page's lasting data, the
compiled core and the Info box's lines from the program's resource script into the page, and
draws its start (draw_start.py): one self-contained file. For the site's index.html, --head and
--script add what only a hosted page has."""
import argparse
import base64
import html
import json
import re
import sys

from draw_start import draw_start
from pack_module import pack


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


# The module inside the generated loader, packed (core_decode.js unpacks it). The site's loader has
# none: its module is a file of its own, which the host sends compressed.
MODULE_INSIDE = re.compile(r"data:application/octet-stream;base64,([A-Za-z0-9+/=]+)")


def pack_module_inside(core):
    found = list(MODULE_INSIDE.finditer(core))
    if len(found) > 1:
        sys.exit("inline_page: the core holds more than one module")
    if not found:
        return core
    packed = base64.b64encode(pack(base64.b64decode(found[0].group(1)))).decode("ascii")
    return core[: found[0].start(1)] + packed + core[found[0].end(1):]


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


# A page whose every character is in Latin-1 is decoded into one byte a character, which is
# quicker to decode and to parse than two; the few others are written as references or escapes.
OUTSIDE_LATIN1 = re.compile(r"[^\x00-\xff]")


def latin1_markup(text):
    return OUTSIDE_LATIN1.sub(lambda found: f"&#x{ord(found.group(0)):x};", text)


def latin1_style(text):
    return OUTSIDE_LATIN1.sub(lambda found: f"\\{ord(found.group(0)):x} ", text)


# In a script such a character can only stand in a string, a template or a comment: an escape of
# its UTF-16 code units means the same there.
def latin1_script(text):
    def escape(found):
        units = found.group(0).encode("utf-16-le")
        return "".join(f"\\u{int.from_bytes(units[at:at + 2], 'little'):04x}"
                       for at in range(0, len(units), 2))
    return OUTSIDE_LATIN1.sub(escape, text)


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
    page_data = read(args.page_data)
    page = latin1_markup(draw_start(compact_markup(read(args.page)), json.loads(page_data)))
    caption, (version, credit, thanks) = info_box(args.rc, args.resource_header)
    parts = {
        "/*@STYLE@*/": latin1_style(compact_style(read(args.style))),
        "/*@CORE@*/": latin1_script(script_safe(pack_module_inside(read(args.core)), args.core)),
        "/*@SCRIPT@*/": latin1_script("\n".join((
            script_safe(read(args.binding), args.binding),
            "const KOLMUN_PAGE_DATA = " + script_safe(page_data, args.page_data) + ";",
            compact_script(script_safe(read(args.script), args.script), args.script)))),
        "@INFO_CAPTION@": latin1_markup(html.escape(caption)),
        "@INFO_VERSION@": latin1_markup(html.escape(version)),
        "@CREDIT_LINE@": latin1_markup(html.escape(credit)),
        "@INFO_THANKS@": latin1_markup(html.escape(thanks)),
    }
    # The credit line stands in the Info box and, before the first answer, in the answer area.
    repeated = {"@CREDIT_LINE@": 2}
    for marker, content in parts.items():
        if page.count(marker) != repeated.get(marker, 1):
            sys.exit(f"inline_page: {args.page} must hold {marker} {repeated.get(marker, 1)} times")
        page = page.replace(marker, content.strip())
    if args.head:
        page = insert_before(page, "</head>", latin1_markup(read(args.head)), args.page)
    if args.extra_script:
        extra = latin1_script(script_safe(read(args.extra_script), args.extra_script).strip())
        page = insert_before(page, "</body>", f"<script>\n{extra}\n</script>", args.page)
    with open(args.out, "w", encoding="utf-8", newline="\n") as target:
        target.write(page)


if __name__ == "__main__":
    main()
