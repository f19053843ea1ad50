#!/usr/bin/env python3
"""Packs a release zip that is the same bytes wherever and whenever it is made: the entries in the
order given, each with one fixed time, a mode that only says whether the file is a program, and no
extra fields (no access times, owners or the packing machine's time zone)."""

import argparse
import pathlib
import zipfile

# The release's files all carry this time; a zip time has no time zone, so it reads the same
# everywhere.
FIXED_TIME = (2026, 1, 1, 0, 0, 0)
UNIX = 3


def entry(name, executable):
    info = zipfile.ZipInfo(name, date_time=FIXED_TIME)
    info.create_system = UNIX
    info.external_attr = (0o100755 if executable else 0o100644) << 16
    info.compress_type = zipfile.ZIP_DEFLATED
    return info


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("archive", type=pathlib.Path, help="the zip to write")
    parser.add_argument("names", nargs="+",
                        help="the files to pack, relative to the current folder as in the zip")
    args = parser.parse_args()
    with zipfile.ZipFile(args.archive, "w") as archive:
        for name in args.names:
            path = pathlib.Path(name)
            # The owner's execute bit survives any umask, the other bits do not.
            executable = bool(path.stat().st_mode & 0o100)
            archive.writestr(entry(name, executable), path.read_bytes(), compresslevel=9)


if __name__ == "__main__":
    main()
