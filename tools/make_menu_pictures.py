#!/usr/bin/env python3
"""Writes the menus' own picture strip (bitmap 105): the pictures of the commands that have no
toolbar button and stand only for the pictures of items that menus are given at run time (the
record types' forms, option items; see values/drawing/menu_picture_codes.cpp). Each such command
shows the picture of the shared button strip (bitmap 1351) whose number stands for it, the
picture the forms organiser shows beside a form of that number.

    python3 tools/make_menu_pictures.py

reads resources/images/button_strip.bmp and the toolbar 105 of resources/menus/main_frame.vrc
(the command ids in the order of their pictures) and writes resources/images/menu_pictures.bmp,
16 x 15 pictures side by side, 24-bit, silver (192, 192, 192) transparent like the toolbar's.
Run it after changing the strip or the toolbar and commit the file it writes.
"""
import os
import re
import struct
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
STRIP = os.path.join(ROOT, "resources", "images", "button_strip.bmp")
SCRIPT = os.path.join(ROOT, "resources", "menus", "main_frame.vrc")
OUT = os.path.join(ROOT, "resources", "images", "menu_pictures.bmp")

W, H = 16, 15
MASK = (192, 192, 192)
MAGENTA = (255, 0, 255)

# Command -> the number of its picture in the button strip (the picture code).
PICTURE_OF = {
    33262: 38, 34460: 39, 35268: 40, 35278: 41, 35269: 42, 33265: 43, 33257: 45, 33248: 54,
    35267: 82, 35270: 83, 33261: 84, 35273: 87, 33258: 98, 35274: 100, 35271: 101, 35275: 102,
    33259: 103, 35272: 104, 35279: 105, 35277: 119, 35263: 122,
}


def read_strip(path):
    """The strip's pixels as rows of (r, g, b), top row first (4-bit and 8-bit BMP files)."""
    data = open(path, "rb").read()
    offset = struct.unpack_from("<I", data, 10)[0]
    size, width, height, _, bits = struct.unpack_from("<IiiHH", data, 14)
    colours = struct.unpack_from("<I", data, 14 + 32)[0] or (1 << bits)
    table = [struct.unpack_from("<BBBx", data, 14 + size + 4 * i) for i in range(colours)]
    palette = [(r, g, b) for b, g, r in table]
    stride = (width * bits + 31) // 32 * 4
    rows = []
    for y in range(abs(height)):
        line = offset + (abs(height) - 1 - y if height > 0 else y) * stride
        row = []
        for x in range(width):
            if bits == 4:
                byte = data[line + x // 2]
                index = byte >> 4 if x % 2 == 0 else byte & 15
            else:
                index = data[line + x]
            row.append(palette[index])
        rows.append(row)
    return rows


def toolbar_commands(resource_id):
    text = open(SCRIPT, encoding="utf-8").read()
    block = re.search(r"toolbar %d, 16, 15 \{(.*?)\}" % resource_id, text, re.S)
    if not block:
        sys.exit("no toolbar %d in %s" % (resource_id, SCRIPT))
    return [int(n) for n in re.findall(r"button (\d+)", block.group(1))]


def flattened(pixel):
    if pixel == MAGENTA:
        return MASK
    # A silver of the picture itself must not become see-through.
    return (193, 192, 192) if pixel == MASK else pixel


def main():
    strip = read_strip(STRIP)
    commands = toolbar_commands(105)
    total = W * len(commands)
    row_bytes = (total * 3 + 3) & ~3
    bits = bytearray()
    for y in reversed(range(H)):  # bottom row first
        row = bytearray()
        for command in commands:
            picture = PICTURE_OF[command]
            for x in range(W):
                r, g, b = flattened(strip[y][picture * W + x])
                row += bytes((b, g, r))
        row += bytes(row_bytes - len(row))
        bits += row
    info = struct.pack("<IiiHHIIiiII", 40, total, H, 1, 24, 0, len(bits), 2835, 2835, 0, 0)
    header = struct.pack("<2sIHHI", b"BM", 14 + len(info) + len(bits), 0, 0, 14 + len(info))
    with open(OUT, "wb") as f:
        f.write(header + info + bits)


if __name__ == "__main__":
    main()
