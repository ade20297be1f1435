"""graflip-sprites' SCREEN 13 arrays on an emulated VGA: DOSBox's
screenshot of sprites drawn as PUT draws them, against the sheets they were
made from, pixel for pixel.

    sprites_test.py HUEUP.COM VGAT.COM GRAFLIP-SPRITES SPRT.COM

Two sheets, made with -256: SHIPS, cells of 17 x 6 with a colour key (so
with masks), and ROCKS, cells of 9 x 4 without one, on SHIPS's palette
(--palette), in colours that it holds. On the DOS side: mode 13h, HUEUP
SHIPS.plt, a background of stripes (VGAT B), then SPRT draws each array at
the element that the CONST lines of the example program give: every
sprite with PSET, and each of SHIPS's with its mask AND and then itself OR.
VGAT W waits for the screenshot key (Ctrl-F5) and a key.

The screen must show each opaque pixel in its sheet's 6-bit colour,
widened as (v << 2) | (v >> 4) (as the dos.screens test finds DOSBox
does), colour 0 of the palette where a sprite drawn with PSET is
transparent, and the stripes where a masked one is, and round every sprite.
"""
import os
import random
import re
import struct
import subprocess
import sys

from PIL import Image

from dosbox import Dos, Failure

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from checks import Checks  # noqa: E402

hueup_com, vgat_com, sprites_program, sprt_com = sys.argv[1:5]
checks = Checks("dos.sprites")
check = checks.check

KEY = (255, 0, 255)


def expand(v):
    return (v << 2) | (v >> 4)


def shown(rgb):
    """An 8-bit colour as the VGA shows it: its top 6 bits, widened."""
    return tuple(expand(c >> 2) for c in rgb)


def write_ppm(path, width, height, rows):
    with open(path, "wb") as f:
        f.write(b"P6\n%d %d\n255\n" % (width, height))
        for row in rows:
            for p in row:
                f.write(bytes(p))


rng = random.Random(13)
# 60 colours of different 6-bit levels; ROCKS takes the first 20.
colours = []
while len(colours) < 60:
    c = tuple(rng.randrange(256) for _ in range(3))
    if c != KEY and all(tuple(v >> 2 for v in c) != tuple(v >> 2 for v in d) for d in colours):
        colours.append(c)


def make_sheet(width, height, cells, keyed, palette):
    """Cells in a row; the opaque pixels take the palette's colours in turn,
    so that each is used; with a key, about a third of the pixels are
    transparent, among them the first and last columns in turn."""
    sprites = []
    turn = 0
    for n in range(cells):
        cell = []
        for y in range(height):
            row = []
            for x in range(width):
                if keyed and (rng.random() < 0.3 or (x in (0, width - 1) and (x + y + n) % 2 == 0)):
                    row.append(KEY)
                else:
                    row.append(palette[turn % len(palette)])
                    turn += 1
            cell.append(row)
        sprites.append(cell)
    rows = [[p for cell in sprites for p in cell[y]] for y in range(height)]
    return sprites, rows


dos = Dos(hueup_com, vgat_com)
dos.put("SPRT.COM", open(sprt_com, "rb").read())


def make(name, width, height, cells, keyed, palette, options):
    sprites, rows = make_sheet(width, height, cells, keyed, palette)
    write_ppm(os.path.join(dos.c, f"{name}.ppm"), width * cells, height, rows)
    command = [sprites_program, "-256", f"--cell={width}x{height}"] + options + [f"{name}.ppm", name]
    done = subprocess.run(command, cwd=dos.c, stdin=subprocess.DEVNULL, capture_output=True, timeout=60)
    if done.returncode != 0:
        raise SystemExit(f"FAIL: {' '.join(command)}: status {done.returncode}\n{done.stderr.decode()}")
    with open(os.path.join(dos.c, f"{name}.BAS"), "rb") as f:
        program = f.read().decode("ascii")
    consts = {m.group(1): int(m.group(2)) for m in re.finditer(r"\b(SPR\d+M?) = (\d+)", program)}
    with open(os.path.join(dos.c, f"{name}.BSV"), "rb") as f:
        data = f.read()[7:]
    for n in range(cells):
        for key in [f"SPR{n}"] + ([f"SPR{n}M"] if keyed else []):
            e = consts.get(key)
            check(e is not None and struct.unpack("<HH", data[2 * e:2 * e + 4]) == (8 * width, height),
                  f"{name}: {key} = {e} is not where an array of {width} x {height} starts")
    return sprites, consts


ships, ship_consts = make("SHIPS", 17, 6, 3, True, colours, ["--key=FF00FF"])
rocks, rock_consts = make("ROCKS", 9, 4, 2, False, colours[:20], ["--palette=SHIPS.plt"])
with open(os.path.join(dos.c, "SHIPS.plt"), "rb") as f:
    plt = f.read()
palette = [tuple(expand(v) for v in plt[1 + 3 * i:4 + 3 * i]) for i in range(256)]



# The background: stripes of entries 0 to 15, 2 pixels wide and slanting.
def stripe(x, y):
    return (x // 2 + y) % 16


dos.put("BG.BSV", b"\xfd" + struct.pack("<HHH", 0xA000, 0, 64000) +
        bytes(stripe(x, y) for y in range(200) for x in range(320)))

want = Image.new("RGB", (320, 200))
for y in range(200):
    for x in range(320):
        want.putpixel((x, y), palette[stripe(x, y)])

dos.step("vgat m 13")
hueup = dos.hueup("SHIPS.plt")
dos.step("vgat b BG.BSV")


def draw(file, sprite, element, mask_element, x0, y0):
    if mask_element is None:
        dos.step(f"sprt {file} {element} {x0} {y0} P")
    else:
        dos.step(f"sprt {file} {mask_element} {x0} {y0} A", f"sprt {file} {element} {x0} {y0} O")
    for y, row in enumerate(sprite):
        for x, p in enumerate(row):
            if p != KEY:
                want.putpixel((x0 + x, y0 + y), shown(p))
            elif mask_element is None:
                want.putpixel((x0 + x, y0 + y), palette[0])


for n, sprite in enumerate(ships):
    draw("SHIPS.BSV", sprite, ship_consts[f"SPR{n}"], None, 10 + 30 * n, 10)
    draw("SHIPS.BSV", sprite, ship_consts[f"SPR{n}"], ship_consts[f"SPR{n}M"], 10 + 30 * n, 30)
for n, sprite in enumerate(rocks):
    draw("ROCKS.BSV", sprite, rock_consts[f"SPR{n}"], None, 10 + 30 * n, 50)
dos.step("vgat w READY1")


try:
    taken = dos.screenshots(1)
except Failure as failure:
    raise SystemExit(f"FAIL: {failure}\nthe DOS folder is kept: {dos.c}")

out, level = dos.result(hueup)
check(out == "" and level == 0, f"HUEUP SHIPS.plt: errorlevel {level}, output {out!r}")
got = Image.open(taken[0]).convert("RGB")
if check(got.size == want.size, f"DOSBox's screen is {got.size}, not 320 x 200"):
    wrong = [(x, y) for y in range(200) for x in range(320) if got.getpixel((x, y)) != want.getpixel((x, y))]
    if wrong:
        x, y = wrong[0]
        check(False, f"{len(wrong)} pixels differ, the first at ({x}, {y}): DOSBox {got.getpixel((x, y))}, "
                     f"want {want.getpixel((x, y))} ({taken[0]})")
    else:
        check(True, "the sprites on the screen")

if checks.failed:
    print(f"kept: {dos.root}")
else:
    dos.remove()
checks.finish()
