#!/usr/bin/env python3
"""Makes the icon files the icon reader's tests load.

The PNG pictures are drawn here from the formulas the tests check pixel by
pixel; icotool (Debian package icoutils) packs them. Run it in this folder
again only when a fixture has to change, and commit the .ico files."""
import os
import struct
import subprocess
import tempfile
import zlib


def png(path, width, height, pixel):
    """Writes an 8-bit RGBA PNG; pixel(x, y) gives (r, g, b, a)."""
    rows = b"".join(b"\0" + bytes(c for x in range(width) for c in pixel(x, y)) for y in range(height))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows)) +
                  chunk(b"IEND", b""))


def corner_transparent(colour):
    """The top-left 4 x 4 pixels are transparent, every other pixel opaque."""
    return lambda x, y: (0, 0, 0, 0) if x < 4 and y < 4 else colour(x, y) + (255,)


def palette_picture(colours):
    return corner_transparent(lambda x, y: colours[(x * 7 + y * 13) % len(colours)])


PALETTES = {
    1: [(0, 0, 0), (255, 255, 255)],
    # Fifteen: the transparent pixels count as a colour of their own.
    4: [(i * 16, 255 - i * 16, i * 37 % 256) for i in range(1, 16)],
    8: [(i, 255 - i, i * 3 % 256) for i in range(0, 256, 2)],
}

PICTURES = [
    # file, size, bits a pixel (None: stored as PNG), picture
    ("bits1.ico", 16, 1, palette_picture(PALETTES[1])),
    ("bits4.ico", 16, 4, palette_picture(PALETTES[4])),
    ("bits8.ico", 32, 8, palette_picture(PALETTES[8])),
    ("bits24.ico", 16, 24, corner_transparent(lambda x, y: (x * 16, y * 16, (x + y) * 8))),
    ("bits32.ico", 16, 32, lambda x, y: (x * 16, y * 16, 200, (x + y) * 8)),
    ("png.ico", 64, None, lambda x, y: (x * 4, y * 4, 255 - x * 4, 255 - y * 2)),
]


def icotool(output, inputs):
    """inputs: (png path, bits or None for a PNG entry)."""
    command = ["icotool", "-c", "-o", output]
    for path, bits in inputs:
        command += ["--raw=" + path] if bits is None else ["-b", str(bits), path]
    subprocess.run(command, check=True)


def main():
    with tempfile.TemporaryDirectory() as scratch:
        for name, size, bits, picture in PICTURES:
            path = os.path.join(scratch, name + ".png")
            png(path, size, size, picture)
            icotool(name, [(path, bits)])
        # Three sizes in the order 48, 16, 32: the reader keeps file order.
        sizes = []
        for size in (48, 16, 32):
            path = os.path.join(scratch, "size%d.png" % size)
            png(path, size, size, lambda x, y: (size, 0, 0, 255))
            sizes.append((path, 32))
        icotool("sizes.ico", sizes)


if __name__ == "__main__":
    main()
