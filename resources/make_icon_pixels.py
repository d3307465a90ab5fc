#!/usr/bin/env python3
"""Writes tolvena-32.rgba and tolvena-64.rgba, the window icon's pixels, from the PNG files.

The program sets its window icon before its first window comes up; decoding a PNG there costs
the image reader's set-up and the PNG library, for two small images. These files hold the same
pixels already decoded: rows top to bottom, each pixel four bytes R, G, B, A (not premultiplied).

Run from this folder after changing a PNG: python3 make_icon_pixels.py
"""

import struct
import sys
import zlib


def decode_rgba(png):
    """The pixels of an 8-bit RGBA, non-interlaced PNG, and its size."""
    if png[:8] != b"\x89PNG\r\n\x1a\n":
        sys.exit("not a PNG file")
    pos, idat, header = 8, b"", None
    while pos < len(png):
        length, kind = struct.unpack(">I4s", png[pos : pos + 8])
        body = png[pos + 8 : pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
    width, height, depth, colour, _, _, interlace = header
    if (depth, colour, interlace) != (8, 6, 0):
        sys.exit("only 8-bit RGBA, non-interlaced PNG files are read")
    raw = zlib.decompress(idat)
    stride = width * 4
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        row = bytearray(raw[y * (stride + 1) + 1 : (y + 1) * (stride + 1)])
        for i in range(stride):
            left = row[i - 4] if i >= 4 else 0
            up = previous[i]
            up_left = previous[i - 4] if i >= 4 else 0
            if kind == 1:
                row[i] = (row[i] + left) & 0xFF
            elif kind == 2:
                row[i] = (row[i] + up) & 0xFF
            elif kind == 3:
                row[i] = (row[i] + (left + up) // 2) & 0xFF
            elif kind == 4:
                p = left + up - up_left
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - up_left)
                near = left if pa <= pb and pa <= pc else up if pb <= pc else up_left
                row[i] = (row[i] + near) & 0xFF
            elif kind != 0:
                sys.exit("unknown PNG filter")
        rows.append(bytes(row))
        previous = row
    return b"".join(rows), width, height


def main():
    for size in (32, 64):
        with open(f"tolvena-{size}.png", "rb") as f:
            pixels, width, height = decode_rgba(f.read())
        if (width, height) != (size, size):
            sys.exit(f"tolvena-{size}.png is {width} x {height}")
        with open(f"tolvena-{size}.rgba", "wb") as f:
            f.write(pixels)


if __name__ == "__main__":
    main()
