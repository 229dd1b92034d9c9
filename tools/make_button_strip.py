#!/usr/bin/env python3
"""Draws the shared button image strip (bitmap 1351): 123 pictures of 16 x 15 pixels side
by side, the normal pictures in the top 15 rows and their greyed forms in the 15 rows
below, 16 colours, magenta (0xFF00FF) transparent. Writes a 4-bit BMP file.

Run it after changing a picture and commit the file it writes:
    python3 tools/make_button_strip.py resources/images/button_strip.bmp
"""
import struct
import sys

W, H, COUNT = 16, 15, 123

# The 16-colour table (the usual VGA colours); index 13 is the transparent magenta.
PALETTE = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0), (0, 0, 128), (128, 0, 128), (0, 128, 128),
    (192, 192, 192), (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0), (0, 0, 255),
    (255, 0, 255), (0, 255, 255), (255, 255, 255),
]
BLACK, MAROON, GREEN, OLIVE, NAVY, PURPLE, TEAL, SILVER, GREY, RED, LIME, YELLOW, BLUE, CLEAR, AQUA, WHITE = range(16)


def blank():
    return [[CLEAR] * W for _ in range(H)]


def rect(p, l, t, r, b, c):
    for y in range(max(t, 0), min(b, H)):
        for x in range(max(l, 0), min(r, W)):
            p[y][x] = c


def frame(p, l, t, r, b, c):
    for x in range(l, r):
        p[t][x] = c
        p[b - 1][x] = c
    for y in range(t, b):
        p[y][l] = c
        p[y][r - 1] = c


def disc(p, cx, cy, rad, c):
    for y in range(H):
        for x in range(W):
            if (x - cx) ** 2 + (y - cy) ** 2 <= rad * rad:
                p[y][x] = c


def calendar(p):
    rect(p, 1, 2, 15, 14, WHITE)
    frame(p, 1, 2, 15, 14, BLACK)
    rect(p, 2, 3, 14, 5, RED)
    for y in (7, 9, 11):
        for x in (3, 6, 9, 12):
            p[y][x] = BLACK
    p[1][4] = p[1][11] = BLACK


def open_folder(p):
    rect(p, 1, 3, 6, 5, OLIVE)
    rect(p, 1, 4, 13, 13, YELLOW)
    frame(p, 1, 4, 13, 13, OLIVE)
    for y in range(8, 13):
        for x in range(3 + (12 - y), 15 - (y - 8) // 2):
            p[y][x] = YELLOW
    rect(p, 4, 7, 15, 8, OLIVE)


def framed_picture(p):
    rect(p, 0, 1, 16, 14, OLIVE)
    rect(p, 2, 3, 14, 12, AQUA)
    disc(p, 10, 5, 1, YELLOW)
    for x in range(2, 14):
        for y in range(max(3, 11 - abs(x - 6)), 12):
            p[y][x] = GREEN


def document(p, c=BLACK):
    rect(p, 3, 1, 12, 14, WHITE)
    frame(p, 3, 1, 12, 14, c)
    for y in (4, 6, 8, 10):
        rect(p, 5, y, 10, y + 1, GREY)


SPECIAL = {7: calendar, 13: open_folder, 120: framed_picture, 4: document}

SHAPES = ["square", "disc", "diamond", "triangle", "cross", "bars", "ring", "frame"]
COLOURS = [NAVY, MAROON, GREEN, TEAL, PURPLE, OLIVE, BLUE, RED]


def generic(p, i):
    """A mark of its own for each place: shape and colour vary with the index."""
    shape = SHAPES[i % len(SHAPES)]
    c = COLOURS[(i // len(SHAPES)) % len(COLOURS)]
    if shape == "square":
        rect(p, 3, 2, 13, 12, c)
    elif shape == "disc":
        disc(p, 7.5, 7, 5, c)
    elif shape == "diamond":
        for y in range(H):
            for x in range(W):
                if abs(x - 7.5) + abs(y - 7) <= 6:
                    p[y][x] = c
    elif shape == "triangle":
        for y in range(2, 13):
            half = (y - 2) * 6 // 10
            rect(p, 8 - half - 1, y, 8 + half + 1, y + 1, c)
    elif shape == "cross":
        rect(p, 6, 1, 10, 14, c)
        rect(p, 2, 5, 14, 9, c)
    elif shape == "bars":
        for k in range(3):
            rect(p, 2 + 4 * k, 11 - 3 * k, 5 + 4 * k, 13, c)
    elif shape == "ring":
        disc(p, 7.5, 7, 6, c)
        disc(p, 7.5, 7, 3, CLEAR)
    else:
        frame(p, 2, 2, 14, 13, c)
        frame(p, 3, 3, 13, 12, c)
    # Places from 64 on carry a small yellow box as well, so no two places look alike.
    row = i // 64
    if row:
        rect(p, 12, 11, 15, 14, YELLOW)
        frame(p, 12, 11, 15, 14, BLACK)


def greyed(p):
    """The greyed form: the outline in shadow grey with a white copy one pixel down right."""
    g = blank()
    for y in range(H):
        for x in range(W):
            if p[y][x] != CLEAR and y + 1 < H and x + 1 < W:
                g[y + 1][x + 1] = WHITE
    for y in range(H):
        for x in range(W):
            if p[y][x] != CLEAR:
                g[y][x] = GREY if p[y][x] not in (WHITE, YELLOW, SILVER, AQUA, LIME) else SILVER
    return g


def main(path):
    width, height = W * COUNT, 2 * H
    pixels = [[CLEAR] * width for _ in range(height)]
    for i in range(COUNT):
        p = blank()
        SPECIAL.get(i, lambda q: generic(q, i))(p)
        g = greyed(p)
        for y in range(H):
            for x in range(W):
                pixels[y][i * W + x] = p[y][x]
                pixels[H + y][i * W + x] = g[y][x]
    row_bytes = ((width * 4 + 31) // 32) * 4
    bits = bytearray()
    for y in reversed(range(height)):  # bottom row first
        row = bytearray(row_bytes)
        for x in range(width):
            if x % 2 == 0:
                row[x // 2] |= pixels[y][x] << 4
            else:
                row[x // 2] |= pixels[y][x]
        bits += row
    table = b"".join(struct.pack("<BBBB", b, g, r, 0) for (r, g, b) in PALETTE)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 4, 0, len(bits), 3780, 3780, 16, 16)
    offset = 14 + len(info) + len(table)
    header = struct.pack("<2sIHHI", b"BM", offset + len(bits), 0, 0, offset)
    with open(path, "wb") as f:
        f.write(header + info + table + bits)


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "resources/images/button_strip.bmp")
