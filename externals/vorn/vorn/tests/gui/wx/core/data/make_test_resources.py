#!/usr/bin/env python3
"""Writes the small PNG images of resources/ (run from this folder).

Each image is one flat colour, so a test can tell by a pixel which file a
lookup picked. The sizes follow the scale folder: 16 px at 100 %.
"""
import os
import struct
import zlib


def png(width, height, rgba):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    row = b"\x00" + bytes(rgba) * width
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(row * height, 9))
            + chunk(b"IEND", b""))


IMAGES = [
    # Three scales of one name, each its own colour.
    ("png/100/square.png", 16, (255, 0, 0, 255)),
    ("png/150/square.png", 24, (0, 255, 0, 255)),
    ("png/200/square.png", 32, (0, 0, 255, 255)),
    # A plain image with a dark-theme variant.
    ("png/100/moon.png", 16, (40, 40, 40, 255)),
    ("png/100/dark-moon.png", 16, (220, 220, 220, 255)),
    # An image without a variant, and one stored under "__".
    ("png/100/glyph.png", 16, (0, 0, 0, 255)),
    ("png/100/__flag.png", 16, (200, 30, 30, 255)),
]

for path, size, colour in IMAGES:
    os.makedirs(os.path.join("resources", os.path.dirname(path)), exist_ok=True)
    with open(os.path.join("resources", path), "wb") as out:
        out.write(png(size, size, colour))

# Not an image at all: drawing it must give nothing, not an error.
with open(os.path.join("resources", "png/100/broken.png"), "wb") as out:
    out.write(b"not a png")
