#!/usr/bin/env python3
"""Draws the native program's icon, the same yellow clock as app.ico, for the hicolor
icon theme: a scalable SVG and a PNG at each size a panel or menu asks for, each drawn
at its own size (anti-aliased, not scaled from a smaller picture).

Usage: make_icons.py [folder]   (default: icons/hicolor beside this script)
"""
import os
import struct
import sys
import zlib

from make_icon import (CENTRE, CLEAR, COLOURS, FACE, HANDS, OUTLINE, RIM, RADIUS, SIZE as UNITS,
                       TICK, TICKS, hand_end, pixel)

SIZES = (16, 22, 24, 32, 48, 64, 128, 256)
SUPERSAMPLE = 4


def colour_at(x, y):
    """The colour at a point of the 32-unit square, or None outside the clock. The .ico's
    pixel (i, j) is the unit square whose centre is (i + 0.5, j + 0.5)."""
    index = pixel(x - 0.5, y - 0.5)
    return None if index == CLEAR else COLOURS[index]


def point(x, y):
    """A point of the .ico's pixel grid in the SVG's units."""
    return x + 0.5, y + 0.5


def render(size):
    """RGBA rows of the clock at `size` pixels, each pixel the mean of its samples."""
    step = UNITS / size / SUPERSAMPLE
    rows = []
    for py in range(size):
        row = bytearray()
        for px in range(size):
            r = g = b = covered = 0
            for sy in range(SUPERSAMPLE):
                for sx in range(SUPERSAMPLE):
                    c = colour_at((px * SUPERSAMPLE + sx + 0.5) * step, (py * SUPERSAMPLE + sy + 0.5) * step)
                    if c:
                        r, g, b, covered = r + c[0], g + c[1], b + c[2], covered + 1
            if covered:
                row += bytes((r // covered, g // covered, b // covered, 255 * covered // SUPERSAMPLE ** 2))
            else:
                row += bytes(4)
        rows.append(bytes(row))
    return rows


def png(size, rows):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    raw = b"".join(b"\0" + row for row in rows)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def svg():
    def hex_colour(index):
        return "#%02x%02x%02x" % COLOURS[index]
    cx, cy = point(CENTRE, CENTRE)
    parts = [
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{UNITS}" height="{UNITS}" viewBox="0 0 {UNITS} {UNITS}">',
        f'<circle cx="{cx}" cy="{cy}" r="{RADIUS - 0.6}" fill="{hex_colour(RIM)}" '
        f'stroke="{hex_colour(OUTLINE)}" stroke-width="1.2"/>',
        f'<circle cx="{cx}" cy="{cy}" r="{RADIUS - 3.0}" fill="{hex_colour(FACE)}"/>',
    ]
    for mark in TICKS:
        ox, oy = point(*hand_end(mark, RADIUS - 4.5))
        ix, iy = point(*hand_end(mark, RADIUS - 6.5))
        parts.append(f'<line x1="{ix:.2f}" y1="{iy:.2f}" x2="{ox:.2f}" y2="{oy:.2f}" '
                     f'stroke="{hex_colour(TICK)}" stroke-width="1.8" stroke-linecap="round"/>')
    for minutes, length, width, colour in HANDS:
        ex, ey = point(*hand_end(minutes, length))
        parts.append(f'<line x1="{cx}" y1="{cy}" x2="{ex:.2f}" y2="{ey:.2f}" '
                     f'stroke="{hex_colour(colour)}" stroke-width="{2 * width}" stroke-linecap="round"/>')
    parts.append("</svg>\n")
    return "\n".join(parts)


def main():
    default = os.path.join(os.path.dirname(os.path.abspath(__file__)), "icons", "hicolor")
    folder = sys.argv[1] if len(sys.argv) > 1 else default
    for size in SIZES:
        target = os.path.join(folder, f"{size}x{size}", "apps")
        os.makedirs(target, exist_ok=True)
        with open(os.path.join(target, "pauzaro.png"), "wb") as out:
            out.write(png(size, render(size)))
    target = os.path.join(folder, "scalable", "apps")
    os.makedirs(target, exist_ok=True)
    with open(os.path.join(target, "pauzaro.svg"), "w", encoding="utf-8") as out:
        out.write(svg())


if __name__ == "__main__":
    main()
