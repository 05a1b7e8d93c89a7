#!/usr/bin/env bash
# Renders every fixture with rsvg-convert (Debian librsvg2-bin) at 64 x 64 and
# keeps its pixels as a PAM file (RGBA, straight alpha) that the tests read
# without a PNG decoder. Run it again after changing a fixture.
set -euo pipefail
cd "$(dirname "$0")"

png_to_pam='
import struct, sys, zlib
data = sys.stdin.buffer.read()
at, idat = 8, b""
while at < len(data):
    (n,) = struct.unpack(">I", data[at:at + 4])
    kind, body = data[at + 4:at + 8], data[at + 8:at + 8 + n]
    at += 12 + n
    if kind == b"IHDR":
        width, height, depth, colour = struct.unpack(">IIBB", body[:10])
        assert depth == 8 and colour == 6, "expected 8-bit RGBA"
    elif kind == b"IDAT":
        idat += body
raw, stride, rows, previous = zlib.decompress(idat), width * 4, [], bytearray(width * 4)
for y in range(height):
    line = raw[y * (stride + 1):(y + 1) * (stride + 1)]
    kind, row = line[0], bytearray(line[1:])
    for i in range(stride):
        a = row[i - 4] if i >= 4 else 0
        b = previous[i]
        c = previous[i - 4] if i >= 4 else 0
        if kind == 1: row[i] = (row[i] + a) & 255
        elif kind == 2: row[i] = (row[i] + b) & 255
        elif kind == 3: row[i] = (row[i] + (a + b) // 2) & 255
        elif kind == 4:
            p = a + b - c
            pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
            row[i] = (row[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
    rows.append(bytes(row))
    previous = row
sys.stdout.buffer.write(b"P7\nWIDTH %d\nHEIGHT %d\nDEPTH 4\nMAXVAL 255\nTUPLTYPE RGB_ALPHA\nENDHDR\n" % (width, height))
sys.stdout.buffer.write(b"".join(rows))
'

for svg in *.svg; do
  rsvg-convert -w 64 -h 64 "$svg" | python3 -c "$png_to_pam" >"${svg%.svg}.pam"
done
