#!/usr/bin/env python3
"""Writes the site's service worker: its template with the release and the files it keeps, each
with the SHA-256 of its content."""
import hashlib
import json
import pathlib
import sys


def main():
    if len(sys.argv) < 4:
        sys.exit("usage: make_worker.py TEMPLATE.js OUT.js FILE...")
    template, out, *files = (pathlib.Path(arg) for arg in sys.argv[1:])
    text = template.read_text(encoding="utf-8")
    # The release is named after everything it holds, the worker's own code included, so that two
    # builds that differ anywhere never share a cache.
    digest = hashlib.sha256(text.encode("utf-8"))
    kept = {}
    for file in files:
        content = file.read_bytes()
        digest.update(f"{file.name}\0{len(content)}\0".encode("utf-8") + content)
        kept[file.name] = hashlib.sha256(content).hexdigest()
    markers = {
        "@RELEASE@": digest.hexdigest()[:16],
        "{ '@FILES@': '' }": json.dumps(kept, indent=2),
    }
    for marker, value in markers.items():
        if text.count(marker) != 1:
            sys.exit(f"make_worker: {template} must hold {marker} exactly once")
        text = text.replace(marker, value)
    out.write_text(text, encoding="utf-8", newline="\n")


if __name__ == "__main__":
    main()
