"""graflip-preview's pictures of graflip-sprites' player, read by Pillow:

    pillow_apng_test.py GRAFLIP GRAFLIP-PREVIEW GRAFLIP-SPRITES FIXTURES

  - SCREEN 13 over a picture of graflip --put: the frames of an animated
    GIF that Pillow writes, each of its own delay (70, 130, 250 and 40
    ms), on the key colour (--key), in colours of the picture's palette;
  - SCREEN 7 over a colour (--background=RRGGBB, one of the frames' own):
    the cells of player_frames.py's sheet as frames, 120 ms each.

graflip-preview --animate writes an APNG of the player's first loop:
Pillow must read one frame for each (n_frames), each frame's delay (its
info["duration"]) the frame's in hundredths of a second, and each frame's
pixels, as 6-bit levels, the background (graflip-preview's screen of the
picture's files, or the colour) with that frame's opaque pixels at the
player's place (PLAYX, PLAYY), as the source has them. graflip-preview
without --animate shows the frames as a strip: each box at its offset in
a cell of the boxes' union, 4 pixels apart and from the edges, on colour
0 where they are transparent.
"""
import os
import random
import shutil
import sys
import tempfile

from PIL import Image

import player_frames as pf

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from checks import Checks  # noqa: E402

graflip, preview, sprites_program, fixtures = sys.argv[1:5]
checks = Checks("sprites.apng")
check = checks.check


def check_animation(what, folder, background, width, frames, delays, consts):
    """frames: each frame's opaque pixels, {(x, y) in the frame: rgb}."""
    pf.run_tool([preview, "--animate", "WALK", "anim.png"], folder)
    apng = Image.open(os.path.join(folder, "anim.png"))
    if not check(getattr(apng, "n_frames", 1) == len(frames),
                 f"{what}: Pillow reads {getattr(apng, 'n_frames', 1)} frames, not {len(frames)}"):
        return
    for n in range(len(frames)):
        apng.seek(n)
        check(apng.info.get("duration") == delays[n],
              f"{what}: frame {n}'s delay is {apng.info.get('duration')} ms, not {delays[n]}")
        shown = apng.convert("RGB")
        want = [rgb for _, rgb in background]
        for (x, y), rgb in frames[n].items():
            want[(consts["PLAYY"] + y) * width + consts["PLAYX"] + x] = rgb
        wrong = [(i % width, i // width) for i in range(len(want))
                 if pf.level(shown.getpixel((i % width, i // width))) != pf.level(want[i])]
        print(f"{what}, APNG frame {n}: {len(wrong)} pixels differ")
        check(not wrong, f"{what}: APNG frame {n}: {len(wrong)} pixels differ, the first at {wrong[:4]}")


# SCREEN 13 over a picture, the frames of a GIF.
folder = tempfile.mkdtemp(prefix="graflip-apng-")
try:
    palette = pf.make_background(graflip, fixtures, "c256-300x150-im.pcx", 13, folder)
    background, width, height = pf.preview_screen(preview, folder, "BACK", 13)
    levels = [pf.level(c) for c in palette]
    usable = [c for c in palette if levels.count(pf.level(c)) == 1][:40]
    rng = random.Random(13)
    canvas = (20, 16)
    delays = [70, 130, 250, 40]
    gif_palette = [pf.KEY] + usable
    frames, images = [], []
    for n, (bx, by, bw, bh) in enumerate([(2, 3, 9, 7), (10, 0, 10, 16), (0, 15, 1, 1), (4, 4, 6, 6)]):
        image = Image.new("P", canvas, 0)
        image.putpalette([v for c in gif_palette for v in c])
        pixels = {}
        for y in range(by, by + bh):
            for x in range(bx, bx + bw):
                if x in (bx, bx + bw - 1) and y in (by, by + bh - 1) or rng.random() < 0.7:
                    entry = rng.randrange(1, len(gif_palette))
                    image.putpixel((x, y), entry)
                    pixels[(x, y)] = gif_palette[entry]
        frames.append(pixels)
        images.append(image)
    images[0].save(os.path.join(folder, "walk.gif"), save_all=True, append_images=images[1:], duration=delays,
                   loop=0)
    pf.run_tool([sprites_program, "--screen=13", "--key=FF00FF", "--background=BACK", "walk.gif", "WALK"], folder)
    with open(os.path.join(folder, "WALK.BAS"), "rb") as f:
        consts = pf.program_consts(f.read().decode("ascii"))
    check_animation("SCREEN 13 over BACK", folder, background, width, frames, delays, consts)
except (pf.Failure, OSError, KeyError, ValueError) as f:
    check(False, f"SCREEN 13: {type(f).__name__}: {f}")
finally:
    shutil.rmtree(folder, ignore_errors=True)

# SCREEN 7 over a colour, the cells of a sheet.
folder = tempfile.mkdtemp(prefix="graflip-apng-")
try:
    ega = [tuple((v << 2) | (v >> 4) for v in c) for c in
           [(0, 0, 0), (0, 0, 42), (0, 42, 0), (0, 42, 42), (42, 0, 0), (42, 0, 42), (42, 21, 0), (42, 42, 42),
            (21, 21, 21), (21, 21, 63), (21, 63, 21), (21, 63, 63), (63, 21, 21), (63, 21, 63), (63, 63, 21),
            (60, 30, 10)]]
    sheet = pf.make_sheet(os.path.join(folder, "walk.png"), ega, seed=70)
    used = sorted({rgb for frame in sheet for _, rgb in frame.values()})
    colour = used[len(used) // 2]
    pf.run_tool([sprites_program, "--screen=7", "--frames", f"--cell={pf.CELL_W}x{pf.CELL_H}",
                 f"--count={pf.FRAMES}", "--key=FF00FF", "--delay=120",
                 "--background=" + "".join(f"{v:02X}" for v in colour), "walk.png", "WALK"], folder)
    with open(os.path.join(folder, "WALK.BAS"), "rb") as f:
        consts = pf.program_consts(f.read().decode("ascii"))
    frames = [{at: rgb for at, (_, rgb) in frame.items()} for frame in sheet]
    check_animation("SCREEN 7 over a colour", folder, [(None, colour)] * (320 * 200), 320, frames,
                    [120] * pf.FRAMES, consts)

    # The strip.
    pf.run_tool([preview, "WALK", "strip.png"], folder)
    strip = Image.open(os.path.join(folder, "strip.png")).convert("RGB")
    left, top = min(b[0] for b in pf.BOXES), min(b[1] for b in pf.BOXES)
    cell_w = max(b[0] + b[2] for b in pf.BOXES) - left
    cell_h = max(b[1] + b[3] for b in pf.BOXES) - top
    size = (4 + pf.FRAMES * (cell_w + 4), cell_h + 8)
    if check(strip.size == size, f"the strip is {strip.size}, not {size}"):
        with open(os.path.join(folder, "WALK.plt"), "rb") as f:
            zero = tuple(f.read()[1:4])
        want = {(x, y): zero for x in range(size[0]) for y in range(size[1])}
        for n, frame in enumerate(frames):
            for (x, y), rgb in frame.items():
                want[(4 + n * (cell_w + 4) + x - left, 4 + y - top)] = pf.level(rgb)
        wrong = [at for at, rgb in want.items() if pf.level(strip.getpixel(at)) != rgb]
        print(f"the strip of {pf.FRAMES} frames: {len(wrong)} pixels differ")
        check(not wrong, f"the strip: {len(wrong)} pixels differ, the first at {sorted(wrong)[:4]}")
except (pf.Failure, OSError, KeyError, ValueError) as f:
    check(False, f"SCREEN 7: {type(f).__name__}: {f}")
finally:
    shutil.rmtree(folder, ignore_errors=True)

checks.finish()
