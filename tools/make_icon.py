#!/usr/bin/env python3
"""Generator of ui/res/Kolmun.ico: the program icon, 32x32 and 16x16 in the Windows 16-colour palette."""

import argparse
import math
import pathlib
import struct

# The standard Windows 16-colour palette, as (red, green, blue).
PALETTE = [
    (0x00, 0x00, 0x00), (0x80, 0x00, 0x00), (0x00, 0x80, 0x00), (0x80, 0x80, 0x00),
    (0x00, 0x00, 0x80), (0x80, 0x00, 0x80), (0x00, 0x80, 0x80), (0xC0, 0xC0, 0xC0),
    (0x80, 0x80, 0x80), (0xFF, 0x00, 0x00), (0x00, 0xFF, 0x00), (0xFF, 0xFF, 0x00),
    (0x00, 0x00, 0xFF), (0xFF, 0x00, 0xFF), (0x00, 0xFF, 0xFF), (0xFF, 0xFF, 0xFF),
]
BLACK, GREEN, SILVER, GRAY, RED, BLUE, LIGHT_BLUE, WHITE = 0, 2, 7, 8, 9, 12, 14, 15
TRANSPARENT = None


class Picture:
    """A square of palette indices; None marks a transparent pixel."""

    def __init__(self, size, background):
        self.size = size
        self.pixels = [[background] * size for _ in range(size)]

    def disc(self, radius, colour):
        centre = self.size / 2
        for y in range(self.size):
            for x in range(self.size):
                if math.hypot(x + 0.5 - centre, y + 0.5 - centre) <= radius:
                    self.pixels[y][x] = colour

    def checkered_square(self, left, top, side, check):
        for y in range(side):
            for x in range(side):
                dark = (x // check + y // check) % 2 == 0
                # Silver, not white, so that the centre square stands out from its white ring.
                self.pixels[top + y][left + x] = BLACK if dark else SILVER

    def fill(self, left, top, width, height, colour):
        for y in range(top, top + height):
            for x in range(left, left + width):
                self.pixels[y][x] = colour


# Ring radii in pixels, outermost first: each smaller disc leaves a ring of the previous colour.
RINGS = {
    32: ((11.5, LIGHT_BLUE), (10.0, RED), (8.5, BLUE), (7.0, WHITE)),
    16: ((6.6, LIGHT_BLUE), (5.6, RED), (4.6, BLUE), (3.6, WHITE)),
}


def draw(size, background):
    """The pillar puzzle seen from above: four corner pillars and the ringed centre pillar."""
    picture = Picture(size, background)
    for radius, colour in RINGS[size]:
        picture.disc(radius, colour)
    side = size // 4
    check = max(1, side // 4)
    far = size - side
    middle = (size - side) // 2
    for left, top in ((0, 0), (far, 0), (0, far), (far, far), (middle, middle)):
        picture.checkered_square(left, top, side, check)
    mark_width = max(2, size // 8)
    mark_height = max(1, size // 10)
    mark_left = (size - mark_width) // 2
    picture.fill(mark_left, 0, mark_width, mark_height, GREEN)
    picture.fill(mark_left, size - mark_height, mark_width, mark_height, GREEN)
    return picture


def row_padded(data):
    return data + b"\0" * (-len(data) % 4)


def image_bytes(picture):
    """A device-independent bitmap as an icon holds it: header, palette, colour rows, mask rows."""
    size = picture.size
    colour_rows = []
    mask_rows = []
    for row in reversed(picture.pixels):  # bitmaps store the bottom row first
        indices = [BLACK if p is TRANSPARENT else p for p in row]
        colour_rows.append(row_padded(bytes(
            (indices[x] << 4) | indices[x + 1] for x in range(0, size, 2))))
        mask = bytearray(size // 8 + (size % 8 > 0))
        for x, p in enumerate(row):
            if p is TRANSPARENT:
                mask[x // 8] |= 0x80 >> (x % 8)
        mask_rows.append(row_padded(bytes(mask)))
    pixels = b"".join(colour_rows) + b"".join(mask_rows)
    header = struct.pack("<IiiHHIIiiII", 40, size, 2 * size, 1, 4, 0, len(pixels), 0, 0, 0, 0)
    palette = b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in PALETTE)
    return header + palette + pixels


def icon_file(pictures):
    images = [image_bytes(p) for p in pictures]
    directory = struct.pack("<HHH", 0, 1, len(images))
    offset = len(directory) + 16 * len(images)
    entries = b""
    for picture, image in zip(pictures, images):
        entries += struct.pack("<BBBBHHII", picture.size, picture.size, 16, 0, 1, 4, len(image), offset)
        offset += len(image)
    return directory + entries + b"".join(images)


def main():
    default_output = pathlib.Path(__file__).resolve().parent.parent / "ui" / "res" / "Kolmun.ico"
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("output", nargs="?", type=pathlib.Path, default=default_output)
    args = parser.parse_args()
    # Only the large image floats on the desktop; the small one fills its square.
    pictures = [draw(32, TRANSPARENT), draw(16, GRAY)]
    args.output.write_bytes(icon_file(pictures))


if __name__ == "__main__":
    main()
