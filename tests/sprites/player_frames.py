"""What the tests of graflip-sprites' player share (player_pcbasic_test.py,
pillow_apng_test.py, tests/qb64/player_test.py): frames over a background
made with the programs, and the screens that the player must show.

A background is a fixture converted by graflip --put; its palette file
gives the frames' colours: each opaque pixel of a frame is an entry's
colour whose 6-bit levels no other entry has, so that graflip-sprites keeps
it in that entry and the screen's colour number tells it. The sheet (by
Pillow) has FRAMES cells of CELL_W x CELL_H, each with its opaque pixels in
a box of its own and holes of the key colour in it: a large box, a smaller
one at another offset (so that what the one before covered must be put
back), a box of one pixel, and the whole cell.
"""
import os
import random
import re
import subprocess

from PIL import Image

KEY = (255, 0, 255)
CELL_W, CELL_H = 12, 10
# Each frame's box in its cell: x, y, width, height.
BOXES = [(1, 2, 9, 7), (3, 1, 4, 3), (6, 8, 1, 1), (0, 0, 12, 10)]
FRAMES = len(BOXES)


class Failure(Exception):
    pass


def run_tool(command, folder, stdin=None):
    done = subprocess.run(command, cwd=folder, input=stdin, capture_output=True, timeout=120)
    if done.returncode != 0:
        raise Failure(f"{' '.join(command)}: status {done.returncode}\n{done.stdout.decode()}{done.stderr.decode()}")
    return done.stdout.decode()


def level(rgb):
    return tuple(v >> 2 for v in rgb[:3])


def palette_of(path):
    """A palette file's entries as the VGA shows them, 8 bits a component."""
    with open(path, "rb") as f:
        plt = f.read()
    return [tuple((v << 2) | (v >> 4) for v in plt[1 + 3 * i:4 + 3 * i]) for i in range(plt[0] + 1)]


def make_background(graflip, fixtures, fixture, screen, folder, name="BACK"):
    """The fixture as graflip --put's picture NAME for the screen."""
    with open(os.path.join(fixtures, fixture), "rb") as f, open(os.path.join(folder, name + ".PCX"), "wb") as out:
        out.write(f.read())
    run_tool([graflip, "--put", f"--screen={screen}", name, name], folder, stdin=b"n")
    os.remove(os.path.join(folder, name + ".PCX"))
    return palette_of(os.path.join(folder, name + ".plt"))


def make_sheet(path, palette, seed):
    """The sheet, in colours of the palette; answers each frame's pixels:
    {(x, y) in the cell: (colour number, rgb)} for its opaque ones."""
    rng = random.Random(seed)
    levels = [level(c) for c in palette]
    usable = [i for i, c in enumerate(levels) if levels.count(c) == 1]
    sheet = Image.new("RGB", (CELL_W * FRAMES, CELL_H), KEY)
    frames = []
    for n, (bx, by, bw, bh) in enumerate(BOXES):
        pixels = {}
        for y in range(by, by + bh):
            for x in range(bx, bx + bw):
                # The box's corners opaque, so that it is the box; holes inside.
                corner = x in (bx, bx + bw - 1) and y in (by, by + bh - 1)
                if corner or rng.random() < 0.75:
                    entry = rng.choice(usable)
                    pixels[(x, y)] = (entry, palette[entry])
                    sheet.putpixel((n * CELL_W + x, y), palette[entry])
        frames.append(pixels)
    sheet.save(path)
    return frames


def program_consts(text):
    """The CONST lines' names and values."""
    consts = {}
    for line in text.splitlines():
        if line.startswith("CONST "):
            consts.update({k: int(v) for k, v in re.findall(r"\b(\w+) = (\d+)", line.split("'")[0])})
    return consts


def composite(background, width, frames, n, consts):
    """The screen while frame n shows: a copy of `background` (a list of
    (colour number, rgb), row by row) with frame n's opaque pixels at the
    frame's place."""
    screen = list(background)
    x0, y0 = consts["PLAYX"], consts["PLAYY"]
    for (x, y), pixel in frames[n].items():
        screen[(y0 + y) * width + x0 + x] = pixel
    return screen


def preview_screen(preview, folder, name, screen):
    """graflip-preview's screen of NAME's files, as (colour number, rgb)
    row by row, with its size."""
    png = os.path.join(folder, name + "-WANT.png")
    run_tool([preview, f"--screen={screen}", name, png], folder)
    im = Image.open(png)
    os.remove(png)
    rgb = im.convert("RGB")
    pixels = [(im.getpixel((x, y)), rgb.getpixel((x, y))) for y in range(im.height) for x in range(im.width)]
    return pixels, im.width, im.height
