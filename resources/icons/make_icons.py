#!/usr/bin/env python3
"""Draws the program's icons and writes them as .ico files.

Standard library only. The .ico files are committed, so the build needs no
more than windres; run this again after a change to the drawing:

    python3 make_icons.py            # rewrite the .ico files beside this script
    python3 make_icons.py --check    # fail if the committed files are stale
"""
import argparse
import math
import os
import struct
import sys

# 3x5 glyphs, one string per row; scaled up to the pane they sit in.
GLYPHS = {
    "-": ["...", "...", "###", "...", "..."],
    "0": ["###", "#.#", "#.#", "#.#", "###"],
    "1": [".#.", "##.", ".#.", ".#.", "###"],
    "2": ["###", "..#", "###", "#..", "###"],
    "3": ["###", "..#", "###", "..#", "###"],
    "E": ["###", "#..", "###", "#..", "###"],
}

BLACK = (0, 0, 0)
WHITE = (255, 255, 255)
YELLOW = (255, 255, 0)
RED = (255, 0, 0)
CYAN = (0, 255, 255)
AQUAMARINE = (127, 255, 212)
LIGHT_GREY = (192, 192, 192)
MID_GREY = (128, 128, 128)
DARK_GREY = (64, 64, 64)

# The 16 colours of a 4-bit icon: the standard VGA order.
VGA16 = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0),
    (0, 0, 128), (128, 0, 128), (0, 128, 128), (192, 192, 192),
    (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0),
    (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255),
]


class Canvas:
    """RGBA pixels, top row first."""

    def __init__(self, w, h, fill=(0, 0, 0, 0)):
        self.w, self.h = w, h
        self.px = [[fill] * w for _ in range(h)]

    def rect(self, x0, y0, x1, y1, rgb):
        """Fills x0..x1, y0..y1 inclusive, opaque."""
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                self.px[y][x] = rgb + (255,)

    def text(self, s, scale, gap, x_left, x_right, y_top, y_bottom, rgb):
        """Draws s centred in the box with the 3x5 glyphs at the given scale."""
        width = len(s) * 3 * scale + (len(s) - 1) * gap
        height = 5 * scale
        x = x_left + (x_right - x_left + 1 - width) // 2
        y = y_top + (y_bottom - y_top + 1 - height) // 2
        for ch in s:
            for gy, row in enumerate(GLYPHS[ch]):
                for gx, cell in enumerate(row):
                    if cell == "#":
                        self.rect(x + gx * scale, y + gy * scale,
                                  x + gx * scale + scale - 1, y + gy * scale + scale - 1, rgb)
            x += 3 * scale + gap


def draw_window_64(title_rgb, upper_text):
    """A small window: title bar with three squares, a dark and a light pane."""
    c = Canvas(64, 64)
    c.rect(0, 0, 63, 63, DARK_GREY)            # outline
    c.rect(1, 1, 62, 10, title_rgb)            # title bar
    for x in (38, 46, 54):                     # its three boxes at the right end
        c.rect(x, 2, x + 7, 9, DARK_GREY)
        c.rect(x + 1, 3, x + 6, 8, YELLOW)
    c.rect(1, 11, 62, 62, MID_GREY)            # window frame
    c.rect(3, 12, 60, 35, BLACK)               # upper pane
    c.rect(3, 38, 60, 61, LIGHT_GREY)          # lower pane
    c.text(upper_text, 3, 2, 3, 60, 12, 35, YELLOW)
    c.text("1101", 3, 2, 3, 60, 38, 61, RED)
    return c


def draw_small_32():
    c = Canvas(32, 32)
    c.rect(0, 0, 31, 31, MID_GREY)
    c.rect(1, 1, 30, 30, LIGHT_GREY)           # frame
    c.rect(2, 2, 29, 14, BLACK)                # upper pane
    c.rect(2, 17, 29, 29, WHITE)               # lower pane
    c.text("-123", 2, 1, 2, 29, 2, 14, YELLOW)
    c.text("101", 2, 2, 2, 29, 17, 29, RED)
    return c


# Union flag on a 60 x 30 grid.
UJ_BLUE = (1, 33, 105)
UJ_RED = (200, 16, 46)


def union_flag_colour(u, v):
    du, dv = u - 30.0, v - 15.0
    if abs(du) < 3 or abs(dv) < 3:
        return UJ_RED
    if abs(du) < 5 or abs(dv) < 5:
        return WHITE
    if (du < 0) == (dv < 0):                   # upper hoist or lower fly: the diagonal 0,0 - 60,30
        side = u - 2 * v
        red_side = side < 0 if du < 0 else side > 0
    else:                                      # the diagonal 60,0 - 0,30
        side = u + 2 * v - 60
        red_side = side < 0 if du > 0 else side > 0
    dist = abs(side) / math.sqrt(5)
    if dist < 2 and red_side:
        return UJ_RED
    if dist < 3:
        return WHITE
    return UJ_BLUE


def draw_flag_en(size):
    """The flag fills the width and about two thirds of the height."""
    fh = round(size * 2 / 3)
    if (size - fh) % 2:
        fh -= 1
    top = (size - fh) // 2
    radius = max(1.0, fh / 8)                  # rounded corners
    feather = 0.9                              # soft edge, in pixels
    n = 4                                      # samples per pixel and axis
    c = Canvas(size, size)
    for py in range(top, top + fh):
        for px in range(size):
            acc = [0.0, 0.0, 0.0]
            alpha = 0.0
            for sy in range(n):
                for sx in range(n):
                    x = px + (sx + 0.5) / n
                    y = py - top + (sy + 0.5) / n
                    # distance inside the rounded rectangle 0..size x 0..fh
                    qx = max(radius - x, x - (size - radius), 0.0)
                    qy = max(radius - y, y - (fh - radius), 0.0)
                    inside = radius - math.hypot(qx, qy) if qx or qy else min(x, y, size - x, fh - y)
                    a = min(1.0, max(0.0, inside / feather))
                    if a <= 0:
                        continue
                    rgb = union_flag_colour(x * 60.0 / size, y * 30.0 / fh)
                    t = y / fh                 # sheen: lighter towards the top
                    s = 0.30 * max(0.0, 1.0 - t / 0.55) ** 1.5 - 0.10 * max(0.0, t - 0.6) / 0.4
                    rgb = [ch + (255 - ch) * s if s > 0 else ch * (1 + s) for ch in rgb]
                    for i in range(3):
                        acc[i] += rgb[i] * a
                    alpha += a
            if alpha > 0:
                rgb = tuple(min(255, round(acc[i] / alpha)) for i in range(3))
                c.px[py][px] = rgb + (min(255, round(alpha / (n * n) * 255)),)
    return c


RO_RED = (206, 17, 38)
RO_YELLOW = (252, 209, 22)
RO_BLUE = (0, 43, 127)
NEAR_BLACK = (8, 8, 8)


def draw_flag_ro(scale):
    """16 x 11 at scale 1: a near-black first column, then stripes of 5."""
    c = Canvas(16 * scale, 11 * scale)
    h = 11 * scale - 1
    c.rect(0, 0, scale - 1, h, NEAR_BLACK)
    for i, rgb in enumerate((RO_RED, RO_YELLOW, RO_BLUE)):
        x0 = (1 + 5 * i) * scale
        c.rect(x0, 0, x0 + 5 * scale - 1, h, rgb)
    return c


# ---- .ico writing -----------------------------------------------------------

def _rows_bottom_up(c):
    return list(reversed(c.px))


def _pad4(b):
    return b + b"\0" * (-len(b) % 4)


def _and_mask(c):
    out = b""
    for row in _rows_bottom_up(c):
        bits = bytearray((c.w + 7) // 8)
        for x, p in enumerate(row):
            if p[3] == 0:
                bits[x // 8] |= 0x80 >> (x % 8)
        out += _pad4(bytes(bits))
    return out


def encode_image(c, bpp, palette=None):
    """One icon image: BITMAPINFOHEADER (height doubled), palette, XOR and AND bitmaps."""
    if bpp in (4, 8):
        index = {rgb: i for i, rgb in enumerate(palette)}
        pal = b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in palette)
        pal += b"\0" * (4 * (1 << bpp) - len(pal))
    else:
        pal = b""
    xor = b""
    for row in _rows_bottom_up(c):
        if bpp == 32:
            line = b"".join(struct.pack("<BBBB", p[2], p[1], p[0], p[3]) for p in row)
        elif bpp == 24:
            line = b"".join(struct.pack("<BBB", p[2], p[1], p[0]) for p in row)
        elif bpp == 8:
            line = bytes(index[p[:3]] for p in row)
        else:
            idx = [index[p[:3]] for p in row]
            idx += [0] * (len(idx) % 2)
            line = bytes((idx[i] << 4) | idx[i + 1] for i in range(0, len(idx), 2))
        xor += _pad4(line)
    mask = _and_mask(c)
    header = struct.pack("<IiiHHIIiiII", 40, c.w, 2 * c.h, 1, bpp, 0,
                         len(xor) + len(mask), 0, 0, 0, 0)
    return header + pal + xor + mask


def opaque_pixels(c):
    for row in c.px:
        for p in row:
            if p[3] != 255:
                raise ValueError("an indexed or 24-bit image must be fully opaque")


def palette_of(c, limit):
    seen = []
    for row in c.px:
        for p in row:
            if p[:3] not in seen:
                seen.append(p[:3])
    if len(seen) > limit:
        raise ValueError("too many colours")
    return sorted(seen)


def write_ico(images):
    """images: list of (canvas, bpp, palette or None), in directory order."""
    blobs = [encode_image(c, bpp, pal) for c, bpp, pal in images]
    out = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for (c, bpp, _), blob in zip(images, blobs):
        colours = 16 if bpp == 4 else 0
        out += struct.pack("<BBBBHHII", c.w % 256, c.h % 256, colours, 0, 1, bpp, len(blob), offset)
        offset += len(blob)
    return out + b"".join(blobs)


def build_all():
    files = {}
    for name, title, upper in (("tessora.ico", CYAN, "-123"), ("app_alt.ico", AQUAMARINE, "-1E3")):
        c = draw_window_64(title, upper)
        opaque_pixels(c)
        files[name] = write_ico([(c, 8, palette_of(c, 256))])
    files["flag_en.ico"] = write_ico([(draw_flag_en(s), 32, None) for s in (48, 24, 16, 32)])
    ro = [draw_flag_ro(2), draw_flag_ro(1)]
    for c in ro:
        opaque_pixels(c)
    files["flag_ro.ico"] = write_ico([(c, 24, None) for c in ro])
    small = draw_small_32()
    opaque_pixels(small)
    files["small.ico"] = write_ico([(small, 4, VGA16)])
    return files


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--check", action="store_true", help="compare with the files on disk")
    ap.add_argument("--out-dir", default=os.path.dirname(os.path.abspath(__file__)))
    args = ap.parse_args()
    stale = []
    for name, data in build_all().items():
        path = os.path.join(args.out_dir, name)
        if args.check:
            try:
                with open(path, "rb") as f:
                    same = f.read() == data
            except FileNotFoundError:
                same = False
            if not same:
                stale.append(path)
        else:
            with open(path, "wb") as f:
                f.write(data)
    if stale:
        print("icons out of date with make_icons.py (run it and commit the result):", file=sys.stderr)
        for p in stale:
            print("  " + p, file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
