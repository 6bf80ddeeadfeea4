#!/usr/bin/env python3
"""Draws the pictures of the sample exams as 24-bit bitmap files.

usage: make_pictures.py OUTDIR

Every picture is drawn here from simple shapes, so the samples carry nothing made elsewhere.
"""
import math
import struct
import sys
from pathlib import Path

WHITE = (255, 255, 255)
BLACK = (0, 0, 0)
GRID = (190, 205, 225)
BLUE = (60, 110, 200)
FILL = (150, 190, 240)
RED = (188, 0, 45)


class Canvas:
    def __init__(self, width, height, background=WHITE):
        self.width, self.height = width, height
        self.pixels = [[background] * width for _ in range(height)]

    def dot(self, x, y, colour):
        x, y = int(round(x)), int(round(y))
        if 0 <= x < self.width and 0 <= y < self.height:
            self.pixels[y][x] = colour

    def rect(self, x0, y0, x1, y1, colour):
        for y in range(y0, y1):
            for x in range(x0, x1):
                self.dot(x, y, colour)

    def line(self, x0, y0, x1, y1, colour, thickness=1):
        steps = int(max(abs(x1 - x0), abs(y1 - y0))) * 2 + 1
        r = thickness / 2.0
        for i in range(steps + 1):
            t = i / steps
            cx, cy = x0 + (x1 - x0) * t, y0 + (y1 - y0) * t
            for dy in range(-int(r) - 1, int(r) + 2):
                for dx in range(-int(r) - 1, int(r) + 2):
                    if dx * dx + dy * dy <= r * r:
                        self.dot(cx + dx, cy + dy, colour)

    def disc(self, cx, cy, radius, colour):
        for y in range(int(cy - radius) - 1, int(cy + radius) + 2):
            for x in range(int(cx - radius) - 1, int(cx + radius) + 2):
                if (x - cx) ** 2 + (y - cy) ** 2 <= radius * radius:
                    self.dot(x, y, colour)

    def ring(self, cx, cy, radius, colour, thickness):
        for y in range(int(cy - radius) - 2, int(cy + radius) + 3):
            for x in range(int(cx - radius) - 2, int(cx + radius) + 3):
                d = math.hypot(x - cx, y - cy)
                if radius - thickness / 2 <= d <= radius + thickness / 2:
                    self.dot(x, y, colour)

    def triangle(self, a, b, c, colour):
        def side(p, q, r):
            return (r[0] - p[0]) * (q[1] - p[1]) - (r[1] - p[1]) * (q[0] - p[0])
        xs, ys = [a[0], b[0], c[0]], [a[1], b[1], c[1]]
        for y in range(int(min(ys)), int(max(ys)) + 1):
            for x in range(int(min(xs)), int(max(xs)) + 1):
                p = (x + 0.5, y + 0.5)
                s1, s2, s3 = side(a, b, p), side(b, c, p), side(c, a, p)
                if (s1 >= 0 and s2 >= 0 and s3 >= 0) or (s1 <= 0 and s2 <= 0 and s3 <= 0):
                    self.dot(x, y, colour)

    def grid(self, cell, colour):
        for x in range(0, self.width, cell):
            self.line(x, 0, x, self.height - 1, colour)
        for y in range(0, self.height, cell):
            self.line(0, y, self.width - 1, y, colour)

    def save(self, path):
        row = self.width * 3
        pad = (4 - row % 4) % 4
        image = bytearray()
        for y in range(self.height - 1, -1, -1):  # bottom-up, as bitmap files keep rows
            for (r, g, b) in self.pixels[y]:
                image += bytes((b, g, r))
            image += b"\0" * pad
        header = struct.pack("<IiiHHIIiiII", 40, self.width, self.height, 1, 24, 0,
                             len(image), 2835, 2835, 0, 0)
        offset = 14 + len(header)
        head = b"BM" + struct.pack("<IHHI", offset + len(image), 0, 0, offset)
        Path(path).write_bytes(head + header + image)


def right_triangle():
    """Legs of 3 and 4 grid cells: the hypotenuse is 5."""
    cell = 30
    c = Canvas(8 * cell, 6 * cell)
    c.grid(cell, GRID)
    a, b, d = (2 * cell, 5 * cell), (6 * cell, 5 * cell), (2 * cell, 2 * cell)
    c.triangle(a, b, d, FILL)
    for p, q in ((a, b), (b, d), (d, a)):
        c.line(p[0], p[1], q[0], q[1], BLUE, 3)
    c.line(a[0], a[1] - 12, a[0] + 12, a[1] - 12, BLACK, 2)  # the right-angle mark
    c.line(a[0] + 12, a[1] - 12, a[0] + 12, a[1], BLACK, 2)
    return c


def red_disc_flag():
    """A white field with a red disc in the middle."""
    c = Canvas(240, 160)
    c.disc(120, 80, 48, RED)
    c.line(0, 0, 239, 0, GRID)
    c.line(0, 159, 239, 159, GRID)
    c.line(0, 0, 0, 159, GRID)
    c.line(239, 0, 239, 159, GRID)
    return c


def shaded_square():
    """A square of 4 by 4 grid cells."""
    cell = 30
    c = Canvas(8 * cell, 6 * cell)
    c.grid(cell, GRID)
    c.rect(2 * cell + 1, 1 * cell + 1, 6 * cell, 5 * cell, FILL)
    for (x0, y0, x1, y1) in ((2, 1, 6, 1), (6, 1, 6, 5), (6, 5, 2, 5), (2, 5, 2, 1)):
        c.line(x0 * cell, y0 * cell, x1 * cell, y1 * cell, BLUE, 3)
    return c


def clock_at_three():
    """A clock face showing three o'clock."""
    c = Canvas(180, 180)
    cx = cy = 90
    c.disc(cx, cy, 80, (250, 247, 235))
    c.ring(cx, cy, 80, BLACK, 4)
    for hour in range(12):
        angle = math.radians(hour * 30)
        inner = 62 if hour % 3 else 54
        c.line(cx + inner * math.sin(angle), cy - inner * math.cos(angle),
               cx + 72 * math.sin(angle), cy - 72 * math.cos(angle), BLACK, 3)
    c.line(cx, cy, cx, cy - 64, BLACK, 3)  # minute hand at twelve
    c.line(cx, cy, cx + 42, cy, BLACK, 6)  # hour hand at three
    c.disc(cx, cy, 5, RED)
    return c


PICTURES = {
    "right-triangle.bmp": right_triangle,
    "red-disc-flag.bmp": red_disc_flag,
    "shaded-square.bmp": shaded_square,
    "clock-three.bmp": clock_at_three,
}


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    out = Path(sys.argv[1])
    out.mkdir(parents=True, exist_ok=True)
    for name, draw in PICTURES.items():
        draw().save(out / name)


if __name__ == "__main__":
    main()
