#!/usr/bin/env python3
"""Writes tolvek.ico: Tolvek's application icon, one 48 x 48 image with a
256-colour palette.

The picture is a small table: a blue heading row over a white grid of records,
with a pale key column, one highlighted record and a soft shadow. The bytes
are written directly (icon directory, BITMAPINFOHEADER, palette, 8-bit pixels
bottom-up, 1-bit transparency mask), so the script needs nothing beyond the
standard library and gives the same file on every run.

Usage: make_icon.py [OUTPUT]   (default: tolvek.ico beside this script)
"""

import os
import struct
import sys

SIZE = 48

# Colours of the picture; the palette starts with them.
TRANSPARENT = (0, 0, 0)  # behind the mask, never shown
OUTLINE = (0x1F, 0x3A, 0x5F)
HEADING = (0x2E, 0x6D, 0xB4)
HEADING_LIGHT = (0x5B, 0x93, 0xD3)
HEADING_TEXT = (0xF4, 0xF8, 0xFC)
SHEET = (0xFF, 0xFF, 0xFF)
KEY_COLUMN = (0xDC, 0xE8, 0xF5)
GRID = (0x9C, 0xB4, 0xCF)
HIGHLIGHT = (0xFF, 0xD9, 0x66)
HIGHLIGHT_KEY = (0xF2, 0xC2, 0x3C)
TEXT = (0x55, 0x66, 0x7A)
SHADOW = (0x8A, 0x8A, 0x8A)

NAMED = [TRANSPARENT, OUTLINE, HEADING, HEADING_LIGHT, HEADING_TEXT, SHEET,
         KEY_COLUMN, GRID, HIGHLIGHT, HIGHLIGHT_KEY, TEXT, SHADOW]


def palette():
    """The named colours, then a 6x6x6 colour cube, then a grey ramp: 256."""
    colours = list(NAMED)
    levels = (0x00, 0x33, 0x66, 0x99, 0xCC, 0xFF)
    for r in levels:
        for g in levels:
            for b in levels:
                colours.append((r, g, b))
    step = 0
    while len(colours) < 256:
        step += 1
        v = min(255, step * 7)
        colours.append((v, v, v))
    return colours[:256]


# The table's geometry, in pixels from the top left corner.
LEFT, TOP, RIGHT, BOTTOM = 3, 5, 42, 41     # outline, inclusive
HEADING_BOTTOM = 13                          # last row of the heading band
ROW_LINES = (20, 27, 34)                     # horizontal grid lines
COLUMN_LINES = (15, 28)                      # vertical grid lines
HIGHLIGHT_ROW = (21, 26)                     # the highlighted record's rows
SHADOW_OFFSET = 2


def draw():
    """Returns (pixels, opaque): rows of palette indices and of booleans."""
    index = {colour: i for i, colour in enumerate(NAMED)}
    px = [[index[TRANSPARENT]] * SIZE for _ in range(SIZE)]
    opaque = [[False] * SIZE for _ in range(SIZE)]

    def put(x, y, colour):
        px[y][x] = index[colour]
        opaque[y][x] = True

    # Shadow first: the table is drawn over it, offset down and to the right.
    for y in range(TOP + SHADOW_OFFSET, BOTTOM + SHADOW_OFFSET + 1):
        for x in range(LEFT + SHADOW_OFFSET, RIGHT + SHADOW_OFFSET + 1):
            put(x, y, SHADOW)

    for y in range(TOP, BOTTOM + 1):
        for x in range(LEFT, RIGHT + 1):
            on_edge = x in (LEFT, RIGHT) or y in (TOP, BOTTOM)
            if on_edge:
                colour = OUTLINE
            elif y <= HEADING_BOTTOM:
                colour = HEADING_LIGHT if y == TOP + 1 else HEADING
            elif y in ROW_LINES or x in COLUMN_LINES:
                colour = GRID
            elif HIGHLIGHT_ROW[0] <= y <= HIGHLIGHT_ROW[1]:
                colour = HIGHLIGHT_KEY if x < COLUMN_LINES[0] else HIGHLIGHT
            elif x < COLUMN_LINES[0]:
                colour = KEY_COLUMN
            else:
                colour = SHEET
            put(x, y, colour)

    # The heading's column separators and short "titles" in each column.
    for x in COLUMN_LINES:
        for y in range(TOP + 3, HEADING_BOTTOM):
            put(x, y, HEADING_LIGHT)
    starts = (LEFT,) + COLUMN_LINES
    ends = COLUMN_LINES + (RIGHT,)
    for start, end in zip(starts, ends):
        for x in range(start + 3, min(start + 3 + (end - start) // 2, end - 2)):
            for y in (TOP + 4, TOP + 5):
                put(x, y, HEADING_TEXT)

    # A stroke of "text" in each body cell, shorter in the key column.
    row_tops = (HEADING_BOTTOM + 1,) + tuple(line + 1 for line in ROW_LINES)
    for n, row_top in enumerate(row_tops):
        y = row_top + 3
        if y >= BOTTOM:
            continue
        for start, end in zip(starts, ends):
            length = (end - start) // 2 - (n + start) % 3
            for x in range(start + 3, min(start + 3 + length, end - 2)):
                put(x, y, OUTLINE if HIGHLIGHT_ROW[0] <= y <= HIGHLIGHT_ROW[1]
                    else TEXT)
    return px, opaque


def icon_bytes():
    px, opaque = draw()
    colours = palette()

    header = struct.pack(
        "<IiiHHIIiiII",
        40,            # biSize
        SIZE,          # biWidth
        SIZE * 2,      # biHeight: colour image and mask together
        1,             # biPlanes
        8,             # biBitCount
        0,             # biCompression: BI_RGB
        0,             # biSizeImage (may be 0 for BI_RGB)
        0, 0,          # pixels per metre
        256,           # biClrUsed
        0)             # biClrImportant
    table = b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in colours)

    # Rows are stored bottom-up; 48 bytes per colour row is already a multiple
    # of four, a mask row (48 bits = 6 bytes) is padded to 8.
    xor = b"".join(bytes(px[y]) for y in reversed(range(SIZE)))
    mask_rows = []
    for y in reversed(range(SIZE)):
        bits = 0
        for x in range(SIZE):
            if not opaque[y][x]:
                bits |= 1 << (SIZE - 1 - x)
        mask_rows.append(bits.to_bytes(SIZE // 8, "big") + b"\0\0")
    image = header + table + xor + b"".join(mask_rows)

    directory = struct.pack("<HHH", 0, 1, 1)  # reserved, type icon, one image
    entry = struct.pack(
        "<BBBBHHII",
        SIZE, SIZE,
        0,             # colour count: 0 means 256
        0,             # reserved
        1,             # planes
        8,             # bits per pixel
        len(image),
        len(directory) + 16)
    return directory + entry + image


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "tolvek.ico")
    with open(out, "wb") as f:
        f.write(icon_bytes())


if __name__ == "__main__":
    main()
