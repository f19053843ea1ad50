#!/usr/bin/env python3
"""Generator of ui/res/Kolmun.ico (the program icon, 32x32 and 16x16 in the Windows 16-colour
palette) and, with --site, of the web app's icons drawn from the same art: PNGs and a favicon."""

import argparse
import math
import pathlib
import struct
import zlib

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


class SmoothPicture(Picture):
    """A square of (red, green, blue, opacity) pixels for the web app's icons: the same art at any
    size, the edges of its discs blended so that large sizes show no steps."""

    def __init__(self, size):
        super().__init__(size, (0, 0, 0, 0.0))

    def disc(self, radius, colour):
        centre = self.size / 2
        red, green, blue = PALETTE[colour]
        for y in range(self.size):
            dy = y + 0.5 - centre
            if abs(dy) >= radius + 1:
                continue
            reach = math.sqrt(max(0.0, (radius + 1) ** 2 - dy * dy))
            for x in range(max(0, int(centre - reach)), min(self.size, int(centre + reach) + 1)):
                cover = min(1.0, max(0.0, radius + 0.5 - math.hypot(x + 0.5 - centre, dy)))
                if cover > 0:
                    self.pixels[y][x] = over((red, green, blue, cover), self.pixels[y][x])

    def checkered_square(self, left, top, side, check):
        for y in range(side):
            for x in range(side):
                dark = (x // check + y // check) % 2 == 0
                self.pixels[top + y][left + x] = PALETTE[BLACK if dark else SILVER] + (1.0,)

    def fill(self, left, top, width, height, colour):
        for y in range(top, top + height):
            for x in range(left, left + width):
                self.pixels[y][x] = PALETTE[colour] + (1.0,)


def over(front, back):
    """One pixel laid over another, each (red, green, blue, opacity)."""
    alpha = front[3] + back[3] * (1 - front[3])
    if alpha == 0:
        return (0, 0, 0, 0.0)
    behind = back[3] * (1 - front[3])
    mix = [(f * front[3] + b * behind) / alpha for f, b in zip(front[:3], back[:3])]
    return (*mix, alpha)


# Ring radii in pixels, outermost first: each smaller disc leaves a ring of the previous colour.
# The 16-pixel image has rings of its own so that each stays a pixel wide; any other size scales
# the 32-pixel rings.
RINGS = {
    32: ((11.5, LIGHT_BLUE), (10.0, RED), (8.5, BLUE), (7.0, WHITE)),
    16: ((6.6, LIGHT_BLUE), (5.6, RED), (4.6, BLUE), (3.6, WHITE)),
}


def rings(size):
    return RINGS.get(size) or tuple((radius * size / 32, colour) for radius, colour in RINGS[32])


def draw(size, background, picture=None):
    """The pillar puzzle seen from above: four corner pillars and the ringed centre pillar."""
    picture = picture or Picture(size, background)
    for radius, colour in rings(size):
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


def program_icon():
    # Only the large image floats on the desktop; the small one fills its square.
    return icon_file([draw(32, TRANSPARENT), draw(16, GRAY)])


def png_file(pixels):
    """A PNG of (red, green, blue, opacity) rows: 8 bits a channel, no filter."""
    def chunk(kind, data):
        checksum = struct.pack(">I", zlib.crc32(kind + data))
        return struct.pack(">I", len(data)) + kind + data + checksum

    size = len(pixels)
    rows = b"".join(
        b"\0" + bytes(round(value) for r, g, b, a in row for value in (r, g, b, a * 255))
        for row in pixels)
    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows, 9))
            + chunk(b"IEND", b""))


def web_icon(size, art_size=None, background=None):
    """The art at art_size, centred in a square of size, on a background colour or none."""
    art_size = art_size or size
    art = draw(art_size, None, SmoothPicture(art_size)).pixels
    margin = (size - art_size) // 2
    base = (*background, 1.0) if background else (0, 0, 0, 0.0)
    pixels = [[base] * size for _ in range(size)]
    for y, row in enumerate(art):
        for x, pixel in enumerate(row):
            pixels[margin + y][margin + x] = over(pixel, base)
    return png_file(pixels)


def hex_colour(text):
    return tuple(int(text.lstrip("#")[i:i + 2], 16) for i in (0, 2, 4))


# The web app's icons. Home screens that cut an icon to a circle or a rounded square get ones with
# the art inside the part that always shows (the maskable one: a circle of 80 % of the side; iOS
# rounds off about a fifth at each corner), on the page's background.
def site_icons(background):
    return {
        "icon-192.png": web_icon(192),
        "icon-512.png": web_icon(512),
        "icon-maskable-512.png": web_icon(512, 288, background),
        "apple-touch-icon.png": web_icon(180, 144, background),
        "favicon.ico": program_icon(),
    }


def main():
    default_output = pathlib.Path(__file__).resolve().parent.parent / "ui" / "res" / "Kolmun.ico"
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("output", nargs="?", type=pathlib.Path, default=default_output)
    parser.add_argument("--site", type=pathlib.Path, metavar="FOLDER",
                        help="write the web app's icons into FOLDER instead")
    parser.add_argument("--background", type=hex_colour, default="#fbfaf6",
                        help="the colour behind the art of the icons that fill their square")
    args = parser.parse_args()
    if args.site:
        args.site.mkdir(parents=True, exist_ok=True)
        for name, data in site_icons(args.background).items():
            (args.site / name).write_bytes(data)
    else:
        args.output.write_bytes(program_icon())


if __name__ == "__main__":
    main()
