#!/usr/bin/env python3
"""Draws the program's icon, a yellow clock, as a 32x32 256-colour .ico.

Usage: make_icon.py [output]   (default: app.ico beside this script)
"""
import math
import os
import struct
import sys

SIZE = 32
CENTRE = (SIZE - 1) / 2
RADIUS = 15.0

# Palette indices; the rest of the 256 entries stay black.
CLEAR, OUTLINE, FACE, RIM, HAND, TICK, SECOND = range(7)
COLOURS = {
    CLEAR: (0, 0, 0),
    OUTLINE: (64, 48, 0),
    FACE: (255, 230, 40),
    RIM: (230, 160, 0),
    HAND: (30, 30, 30),
    TICK: (120, 80, 0),
    SECOND: (210, 30, 30),
}


# The hands as (minute mark, length, half width, colour), and the quarter-hour ticks.
HANDS = (
    (50, 7.0, 1.3, HAND),     # hour hand near ten
    (10, 10.5, 1.0, HAND),    # minute hand at two
    (30, 11.0, 0.5, SECOND),  # second hand at six
)
TICKS = tuple(range(0, 60, 15))


def distance_to_segment(px, py, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(px - (ax + t * dx), py - (ay + t * dy))


def hand_end(clock_minutes, length):
    """End point of a hand pointing at a minute mark (0 = twelve o'clock)."""
    angle = math.radians(clock_minutes * 6)
    return CENTRE + length * math.sin(angle), CENTRE - length * math.cos(angle)


def pixel(x, y):
    r = math.hypot(x - CENTRE, y - CENTRE)
    if r > RADIUS:
        return CLEAR
    if r > RADIUS - 1.2:
        return OUTLINE
    if r > RADIUS - 3.0:
        return RIM
    for minutes, length, width, colour in HANDS:
        ex, ey = hand_end(minutes, length)
        if distance_to_segment(x, y, CENTRE, CENTRE, ex, ey) <= width:
            return colour
    for mark in TICKS:
        ox, oy = hand_end(mark, RADIUS - 4.5)
        ix, iy = hand_end(mark, RADIUS - 6.5)
        if distance_to_segment(x, y, ix, iy, ox, oy) <= 0.9:
            return TICK
    return FACE


def build_icon():
    rows = [[pixel(x, y) for x in range(SIZE)] for y in range(SIZE)]
    palette = b"".join(
        struct.pack("<BBBB", *reversed(COLOURS.get(i, (0, 0, 0))), 0) for i in range(256))
    colour_bits = b"".join(bytes(row) for row in reversed(rows))  # bottom-up
    mask_bits = b""
    for row in reversed(rows):
        bits = 0
        for x, index in enumerate(row):
            if index == CLEAR:
                bits |= 1 << (SIZE - 1 - x)
        mask_bits += struct.pack(">I", bits)  # 32 bits: already a 4-byte row
    header = struct.pack("<IiiHHIIiiII", 40, SIZE, SIZE * 2, 1, 8, 0,
                         len(colour_bits) + len(mask_bits), 0, 0, 256, 0)
    image = header + palette + colour_bits + mask_bits
    directory = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", SIZE, SIZE, 0, 0, 1, 8, len(image), 6 + 16)
    return directory + entry + image


def main():
    default = os.path.join(os.path.dirname(os.path.abspath(__file__)), "app.ico")
    target = sys.argv[1] if len(sys.argv) > 1 else default
    with open(target, "wb") as out:
        out.write(build_icon())


if __name__ == "__main__":
    main()
