#!/usr/bin/env python3
"""Draws the program's picture strips: PNG files with an alpha channel that
hold square pictures side by side, the strip's height being the picture size.

  application pictures: 42 a strip, sizes 16, 24, 32, 48
  command pictures:     26 a strip, sizes 16, 24, 32, 48, and 25 at 64
  kinds: 0 normal, 1 disabled (grey; application pictures also faint),
         2 alternate (a copy of the normal pictures)

Run it from the top of the tree; it rewrites QORThemes/wx/images/*.png.
Only the standard library is used, so anyone can redraw the strips.
"""
import math
import os
import struct
import zlib

OUT = os.path.join("QORThemes", "wx", "images")
SAMPLES = 4  # per pixel and axis


# --- shapes in a unit square (x right, y down); each knows whether it holds a point
def rrect(x0, y0, x1, y1, r, colour):
    def inside(x, y):
        if x < x0 or x > x1 or y < y0 or y > y1:
            return False
        cx = min(max(x, x0 + r), x1 - r)
        cy = min(max(y, y0 + r), y1 - r)
        return (x - cx) ** 2 + (y - cy) ** 2 <= r * r
    return inside, colour


def circle(cx, cy, r, colour):
    return (lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r), colour


def ring(cx, cy, r, w, colour):
    return (lambda x, y: abs(math.hypot(x - cx, y - cy) - r) <= w / 2), colour


def line(x0, y0, x1, y1, w, colour):
    dx, dy = x1 - x0, y1 - y0
    length2 = dx * dx + dy * dy or 1e-9
    def inside(x, y):
        t = max(0.0, min(1.0, ((x - x0) * dx + (y - y0) * dy) / length2))
        return math.hypot(x - x0 - t * dx, y - y0 - t * dy) <= w / 2
    return inside, colour


def tri(a, b, c, colour):
    def side(p, q, x, y):
        return (q[0] - p[0]) * (y - p[1]) - (q[1] - p[1]) * (x - p[0])
    def inside(x, y):
        s1, s2, s3 = side(a, b, x, y), side(b, c, x, y), side(c, a, x, y)
        return (s1 >= 0 and s2 >= 0 and s3 >= 0) or (s1 <= 0 and s2 <= 0 and s3 <= 0)
    return inside, colour


INK = (40, 48, 64)
PAPER = (250, 250, 246)
BLUE = (46, 110, 200)
LIGHT_BLUE = (150, 196, 240)
GREEN = (52, 150, 80)
RED = (200, 52, 48)
ORANGE = (236, 140, 30)
YELLOW = (244, 196, 64)
PURPLE = (130, 80, 180)
GREY = (140, 146, 156)


def page(x0, y0, x1, y1):
    return [rrect(x0, y0, x1, y1, 0.04, INK), rrect(x0 + 0.05, y0 + 0.05, x1 - 0.05, y1 - 0.05, 0.02, PAPER)] + [
        line(x0 + 0.13, y, x1 - 0.13, y, 0.05, GREY) for y in (y0 + 0.22, y0 + 0.38, y0 + 0.54) if y < y1 - 0.12]


def magnifier(cx, cy, r):
    return [line(cx + r * 0.7, cy + r * 0.7, cx + r * 1.7, cy + r * 1.7, r * 0.55, INK),
            circle(cx, cy, r, LIGHT_BLUE), ring(cx, cy, r, r * 0.35, BLUE)]


def folder(x0, y0, x1, y1):
    return [rrect(x0, y0, x0 + (x1 - x0) * 0.45, y0 + 0.2, 0.05, (200, 150, 40)),
            rrect(x0, y0 + 0.1, x1, y1, 0.06, YELLOW)]


def globe(cx, cy, r):
    return [circle(cx, cy, r, BLUE), ring(cx, cy, r * 0.5, r * 0.12, LIGHT_BLUE),
            line(cx - r, cy, cx + r, cy, r * 0.12, LIGHT_BLUE), line(cx, cy - r, cx, cy + r, r * 0.12, LIGHT_BLUE)]


def letter_i(cx, cy, r, background):
    return [circle(cx, cy, r, background), circle(cx, cy - r * 0.45, r * 0.14, PAPER),
            line(cx, cy - r * 0.1, cx, cy + r * 0.55, r * 0.22, PAPER)]


def printer(x0, y0, x1, y1):
    return [rrect(x0 + 0.18, y0, x1 - 0.18, y0 + 0.4, 0.02, PAPER), rrect(x0, y0 + 0.25, x1, y1 - 0.15, 0.06, GREY),
            rrect(x0 + 0.18, y1 - 0.3, x1 - 0.18, y1, 0.02, PAPER)]


def window(x0, y0, x1, y1, pane=False):
    shapes = [rrect(x0, y0, x1, y1, 0.05, INK), rrect(x0 + 0.05, y0 + 0.2, x1 - 0.05, y1 - 0.05, 0.02, PAPER),
              rrect(x0 + 0.05, y0 + 0.05, x1 - 0.05, y0 + 0.18, 0.02, BLUE)]
    if pane:
        shapes.append(rrect(x0 + 0.05, y1 - 0.3, x1 - 0.05, y1 - 0.05, 0.02, LIGHT_BLUE))
    return shapes


def arrow(up, colour):
    tip, base = (0.12, 0.5) if up else (0.88, 0.5)
    return [line(0.5, 0.3 if up else 0.15, 0.5, 0.85 if up else 0.7, 0.2, colour),
            tri((0.5, tip), (0.18, base), (0.82, base), colour)]


def pencil(colour):
    return [line(0.25, 0.75, 0.78, 0.22, 0.22, colour), tri((0.12, 0.88), (0.18, 0.64), (0.36, 0.82), INK)]


def box_sign(plus):
    shapes = [rrect(0.12, 0.12, 0.88, 0.88, 0.08, INK), rrect(0.18, 0.18, 0.82, 0.82, 0.05, PAPER),
              line(0.3, 0.5, 0.7, 0.5, 0.12, BLUE)]
    if plus:
        shapes.append(line(0.5, 0.3, 0.5, 0.7, 0.12, BLUE))
    return shapes


COMMAND_PICTURES = [
    page(0.1, 0.05, 0.7, 0.85) + magnifier(0.6, 0.55, 0.2),                     # find in files
    page(0.05, 0.05, 0.6, 0.75) + page(0.38, 0.25, 0.95, 0.95),                  # find duplicates
    folder(0.05, 0.15, 0.95, 0.85),                                              # browse folder
    globe(0.5, 0.5, 0.42),                                                       # browse remote folder
    letter_i(0.5, 0.5, 0.44, GREEN),                                             # help online
    letter_i(0.5, 0.5, 0.44, BLUE),                                              # about
    [rrect(0.1, 0.1, 0.9, 0.9, 0.08, BLUE), rrect(0.25, 0.1, 0.75, 0.4, 0.02, PAPER),
     rrect(0.28, 0.58, 0.72, 0.9, 0.02, GREY)],                                  # save results
    printer(0.08, 0.1, 0.92, 0.9),                                               # print
    printer(0.02, 0.05, 0.72, 0.75) + magnifier(0.66, 0.64, 0.18),               # print preview
    [circle(0.5, 0.32, 0.2, ORANGE), rrect(0.16, 0.56, 0.84, 1.1, 0.3, BLUE)],   # account manager
    globe(0.42, 0.42, 0.36) + folder(0.5, 0.55, 0.98, 0.95),                     # remote browser
    window(0.06, 0.1, 0.94, 0.9),                                                # project frame
    window(0.06, 0.1, 0.94, 0.9, pane=True),                                     # output window
    [tri((0.5, 0.05), (0.1, 0.75), (0.9, 0.75), YELLOW), tri((0.5, 0.95), (0.1, 0.25), (0.9, 0.25), YELLOW)],
    box_sign(True),                                                              # expand all
    box_sign(False),                                                             # collapse all
    page(0.12, 0.05, 0.78, 0.9) + [line(0.45, 0.45, 0.9, 0.9, 0.13, RED), line(0.9, 0.45, 0.45, 0.9, 0.13, RED)],
    [rrect(0.06, 0.12, 0.94, 0.7, 0.12, BLUE), tri((0.25, 0.6), (0.5, 0.6), (0.22, 0.9), BLUE),
     line(0.22, 0.32, 0.78, 0.32, 0.08, PAPER), line(0.22, 0.5, 0.6, 0.5, 0.08, PAPER)],  # messages
    arrow(False, GREEN),                                                         # move down
    arrow(True, GREEN),                                                          # move up
    pencil(ORANGE),                                                              # open in the editor
    pencil(PURPLE),                                                              # open in the editor studio
    [rrect(0.06, 0.1, 0.48, 0.9, 0.05, BLUE), rrect(0.52, 0.1, 0.94, 0.9, 0.05, ORANGE),
     line(0.14, 0.35, 0.4, 0.35, 0.07, PAPER), line(0.6, 0.35, 0.86, 0.35, 0.07, PAPER),
     line(0.14, 0.6, 0.4, 0.6, 0.07, PAPER), line(0.6, 0.6, 0.86, 0.6, 0.07, PAPER)],  # compare
    [rrect(0.15, 0.05, 0.85, 0.4, 0.03, PAPER)] + [
        rrect(x, 0.45, x + 0.1, 0.95, 0.02, RED) for x in (0.16, 0.31, 0.46, 0.61, 0.76)],  # shred
    page(0.04, 0.05, 0.5, 0.7) + page(0.28, 0.3, 0.72, 0.95) + [rrect(0.76, 0.05, 0.96, 0.95, 0.03, BLUE)],
    [rrect(0.1, 0.1, 0.9, 0.9, 0.06, INK), rrect(0.16, 0.16, 0.84, 0.84, 0.04, PAPER),
     line(0.3, 0.3, 0.7, 0.7, 0.09, BLUE), tri((0.26, 0.26), (0.5, 0.28), (0.28, 0.5), BLUE),
     tri((0.74, 0.74), (0.5, 0.72), (0.72, 0.5), BLUE)],                          # maximise output
]
assert len(COMMAND_PICTURES) == 26


def hue(index):
    h = (index * 47) % 360 / 60.0
    x = 1 - abs(h % 2 - 1)
    r, g, b = [(1, x, 0), (x, 1, 0), (0, 1, x), (0, x, 1), (x, 0, 1), (1, 0, x)][int(h) % 6]
    return tuple(int(60 + 160 * c) for c in (r, g, b))


def application_picture(index):
    if index == 28:  # the program's own icon
        return [rrect(0.04, 0.04, 0.96, 0.96, 0.2, BLUE)] + page(0.16, 0.12, 0.66, 0.82) + magnifier(0.6, 0.56, 0.2)
    colour = hue(index)
    kind = index % 6
    if kind == 0:
        return [circle(0.5, 0.5, 0.42, colour), circle(0.5, 0.5, 0.16, PAPER)]
    if kind == 1:
        return [rrect(0.1, 0.1, 0.9, 0.9, 0.15, colour), line(0.3, 0.5, 0.7, 0.5, 0.12, PAPER)]
    if kind == 2:
        return [tri((0.5, 0.08), (0.08, 0.9), (0.92, 0.9), colour), circle(0.5, 0.62, 0.1, PAPER)]
    if kind == 3:
        return [ring(0.5, 0.5, 0.34, 0.16, colour), circle(0.5, 0.5, 0.1, colour)]
    if kind == 4:
        return [tri((0.5, 0.05), (0.05, 0.5), (0.95, 0.5), colour), tri((0.5, 0.95), (0.05, 0.5), (0.95, 0.5), colour)]
    return [rrect(0.1, 0.25, 0.9, 0.75, 0.25, colour), line(0.3, 0.5, 0.7, 0.5, 0.1, PAPER)]


def render(shapes, size):
    pixels = []
    step = 1.0 / (size * SAMPLES)
    for py in range(size):
        for px in range(size):
            total = [0, 0, 0, 0]
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    x = (px * SAMPLES + sx + 0.5) * step
                    y = (py * SAMPLES + sy + 0.5) * step
                    for inside, colour in reversed(shapes):
                        if inside(x, y):
                            total[0] += colour[0]; total[1] += colour[1]; total[2] += colour[2]; total[3] += 1
                            break
            n = total[3]
            pixels.append((total[0] // n, total[1] // n, total[2] // n, n * 255 // SAMPLES ** 2) if n else (0, 0, 0, 0))
    return pixels


def disabled(pixel, faint):
    r, g, b, a = pixel
    grey = (r * 30 + g * 59 + b * 11) // 100
    grey = 96 + grey * 128 // 255
    return (grey, grey, grey, a * 77 // 255 if faint else a)


def write_png(path, width, height, rows):
    raw = b"".join(b"\0" + bytes(v for p in row for v in p) for row in rows)
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def write_strips(prefix, pictures, sizes, faint_disabled):
    for size_index, (size, count) in enumerate(sizes):
        drawn = [render(pictures[i], size) for i in range(count)]
        for kind in (0, 1, 2):
            rows = []
            for y in range(size):
                row = []
                for picture in drawn:
                    for pixel in picture[y * size:(y + 1) * size]:
                        row.append(disabled(pixel, faint_disabled) if kind == 1 else pixel)
                rows.append(row)
            write_png(os.path.join(OUT, f"{prefix}_{kind}_{size_index}.png"), size * count, size, rows)


def main():
    os.makedirs(OUT, exist_ok=True)
    write_strips("app", [application_picture(i) for i in range(42)], [(s, 42) for s in (16, 24, 32, 48)], True)
    write_strips("cmd", COMMAND_PICTURES, [(16, 26), (24, 26), (32, 26), (48, 26), (64, 25)], False)


if __name__ == "__main__":
    main()
