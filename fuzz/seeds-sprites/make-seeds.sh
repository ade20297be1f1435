#!/usr/bin/env bash
# Makes the seeds of graflip-sprites' fuzzer (fuzz_sprites.cpp has the
# layout: a byte that says how many options follow and how the names are
# given, the options from its table, the --palette files, then the sheet):
# small sheets of each kind of picture with the options they are made for,
# so that even a minute of fuzzing reaches masks, gaps, keys, given
# palettes, both screens and a set split over several files. The sheets
# are written by Pillow; the two PCX files are test fixtures, written by
# netpbm and ImageMagick. Needs Pillow on /usr/bin/python3 (apt-get install
# -y python3-pil); running it twice gives the same bytes.
set -euo pipefail
cd "$(dirname "$0")"
/usr/bin/python3 - <<'PY'
import io
import struct
from PIL import Image

FOLDER, LONG_NAME, EARLIER_SET, DASHES = 8, 16, 32, 64
SIDES = [1, 2, 3, 4, 5, 7, 8, 9, 15, 16, 17, 32, 33, 201, 641, 0]
GAPS = [0, 1, 2, 3, 5, 8, 16, 32768]

def mode16(): return b"\x00"
def mode256(): return b"\x01"
def cell(w, h):
    if w in SIDES and h in SIDES:
        return bytes([2, SIDES.index(w) | SIDES.index(h) << 4])
    return bytes([3, w - 1, h - 1])
def gap(n): return bytes([4, GAPS.index(n)])
def count(n): return bytes([5, n])
def key(r, g, b): return bytes([6, r, g, b])
def palette(data): return b"\x07" + struct.pack("<H", len(data))
def the_sheet(): return b"\x07\xff\xff"
def frames(): return b"\x82"
def delay(ms): return b"\x83" + struct.pack("<H", ms)

def seed(name, options, sheet, palettes=(), flags=0):
    out = bytes([len(options) | flags]) + b"".join(options) + b"".join(palettes) + sheet
    with open(name, "wb") as f:
        f.write(out)

def encoded(im, kind, **params):
    b = io.BytesIO()
    im.save(b, kind, **params)
    return b.getvalue()

def sheet(cells_across, cells_down, w, h, gap_px=0, mode="RGBA", empty_last=False, background=(0, 0, 0, 0)):
    width = cells_across * w + (cells_across - 1) * gap_px
    height = cells_down * h + (cells_down - 1) * gap_px
    im = Image.new("RGBA", (width, height), background)
    n = cells_across * cells_down
    for c in range(n - 1 if empty_last else n):
        x0, y0 = (c % cells_across) * (w + gap_px), (c // cells_across) * (h + gap_px)
        for y in range(h):
            for x in range(w):
                if (x + y + c) % 3:
                    im.putpixel((x0 + x, y0 + y), ((c * 40 + x * 9) % 256, (c * 70 + y * 11) % 256, (c * 13) % 256, 255))
    return im.convert(mode) if mode != "RGBA" else im

def plt(colours):
    return bytes([colours - 1]) + bytes((i * 5 + c * 17) % 64 for i in range(colours) for c in range(3))

def fixture(name):
    with open("../../tests/fixtures/" + name, "rb") as f:
        return f.read()

seed("png-masked-cells", [cell(8, 8)], encoded(sheet(2, 2, 8, 8, empty_last=True), "PNG"))
seed("gif-cells-apart", [cell(5, 7), gap(1), mode16()],
     encoded(sheet(3, 1, 5, 7, gap_px=1).convert("RGB").quantize(16), "GIF", transparency=0),
     flags=FOLDER | LONG_NAME)
seed("bmp-key-count", [cell(4, 4), key(255, 0, 255), count(3)],
     encoded(sheet(4, 1, 4, 4, mode="RGB", background=(255, 0, 255, 255)), "BMP"), flags=EARLIER_SET)
seed("png-256-whole-sheet", [mode256()], encoded(sheet(1, 1, 16, 12, mode="RGB"), "PNG"), flags=DASHES)
seed("png-on-a-palette-file", [cell(3, 3), palette(plt(16))], encoded(sheet(3, 3, 3, 3), "PNG"),
     palettes=[plt(16)])
seed("png-on-a-pcx-palette", [palette(fixture("c256-13x5-im.pcx")), cell(2, 5)],
     encoded(sheet(2, 1, 2, 5), "PNG"), palettes=[fixture("c256-13x5-im.pcx")], flags=FOLDER)
seed("tga-one-pixel-cells", [cell(1, 1), count(4)], encoded(sheet(2, 2, 1, 1, mode="RGB"), "TGA"))
seed("pcx-sheet-on-its-own-palette", [cell(13, 5), the_sheet()], fixture("c16-13x5-at-minus5-minus3.pcx"))
seed("jpeg-too-large-for-screen-13", [mode256()], encoded(Image.new("RGB", (330, 8), (90, 30, 60)), "JPEG"))
# An animated GIF: frames of different boxes on a transparent canvas, each
# cleared after it shows; and a sheet's cells as frames.
walk = []
for n in range(4):
    im = Image.new("RGBA", (12, 10), (0, 0, 0, 0))
    im.paste((40 + 50 * n, 200 - 40 * n, 90, 255), (n, 1 + n % 2, n + 4 + n % 3, 9))
    walk.append(im)
seed("gif-animated-frames", [mode256()],
     encoded(walk[0], "GIF", save_all=True, append_images=walk[1:], duration=[80, 0, 120, 10], disposal=2,
             transparency=0), flags=FOLDER)
seed("png-cells-as-frames", [cell(4, 4), frames(), delay(250)], encoded(sheet(3, 1, 4, 4), "PNG"))
# 64 masked sprites of 32 x 32 at a byte a pixel: more than one file holds.
# Each a colour of its own with a clear corner, so that the PNG stays small.
many = Image.new("RGBA", (256, 256), (0, 0, 0, 0))
for c in range(64):
    x0, y0 = c % 8 * 32, c // 8 * 32
    many.paste((c * 4, 255 - c * 4, c * 2, 255), (x0 + 4, y0, x0 + 32, y0 + 32))
seed("png-set-over-two-files", [mode256(), cell(32, 32)], encoded(many, "PNG", optimize=True), flags=EARLIER_SET)
PY
