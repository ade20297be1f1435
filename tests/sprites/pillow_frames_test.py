"""graflip-sprites' frames of animated GIFs held against Pillow's decoding
of the same files, which gifsicle and ImageMagick wrote
(tests/fixtures/frames, README there):

    pillow_frames_test.py GRAFLIP-SPRITES GIF_FRAMES_DUMP FRAMES_FOLDER

For each GIF:
  - every frame as graflip-sprites composites it (gif_frames_dump, before
    the colours are reduced) is Pillow's frame, from ImageSequence with
    .convert("RGBA"): the same pixels transparent (alpha below one half),
    the same red, green and blue in every other; and the same delays;
  - graflip-sprites -256 writes a frame's array, read at the elements the
    example program's CONST lines give, as that frame cropped to the box
    of its pixels that show, the box at the offset its CONST lines give:
    each pixel of the box masked where Pillow's is transparent, else of
    Pillow's colour at 6 bits through the palette file; and the DATA
    table gives each frame's delay as Pillow reads it, under 2 hundredths
    played as 10, in milliseconds and in TIMER ticks (18.2 a second, the
    nearest, at least one).
Pillow paints the canvas a frame leaves uncovered, where a GIF has no
transparent colour, in colour 0, where browsers leave it transparent as
graflip-sprites does; every GIF here has a transparent colour.
"""
import os
import re
import struct
import subprocess
import sys
import tempfile

from PIL import Image, ImageSequence

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from checks import Checks  # noqa: E402

sprites_program, dump_program, folder = sys.argv[1:4]
checks = Checks("sprites.pillow")
check = checks.check


def pillow_frames(path):
    with Image.open(path) as im:
        return [(f.convert("RGBA").tobytes(), f.info.get("duration", 0)) for f in ImageSequence.Iterator(im)]


def plays_ms(duration):
    hundredths = duration // 10
    return 10 * (10 if hundredths < 2 else hundredths)


def ticks(ms):
    return max(1, (ms * 91 + 2500) // 5000)


def same_pixel(ours, theirs):
    if (ours[3] < 128) != (theirs[3] < 128):
        return False
    return ours[3] < 128 or ours[:3] == theirs[:3]


def box_of(rgba, width, height):
    shown = [(i % width, i // width) for i in range(width * height) if rgba[4 * i + 3] >= 128]
    if not shown:
        return 0, 0, 1, 1
    xs = [x for x, _ in shown]
    ys = [y for _, y in shown]
    return min(xs), min(ys), max(xs) - min(xs) + 1, max(ys) - min(ys) + 1


def composited(name, path, frames):
    with tempfile.TemporaryDirectory() as out:
        run = subprocess.run([dump_program, path, out], capture_output=True, text=True, timeout=60)
        if not check(run.returncode == 0, f"{name}: gif_frames_dump: {run.stderr.strip()}"):
            return
        lines = run.stdout.split("\n")
        width, height = (int(v) for v in lines[0].split())
        delays = [int(v) for v in lines[1:] if v]
        check(len(delays) == len(frames), f"{name}: {len(delays)} frames, Pillow {len(frames)}")
        for n, (theirs, duration) in enumerate(frames[: len(delays)]):
            with open(os.path.join(out, f"{n}.rgba"), "rb") as f:
                ours = f.read()
            differ = [i for i in range(width * height) if not same_pixel(ours[4 * i:4 * i + 4], theirs[4 * i:4 * i + 4])]
            check(not differ, f"{name}: frame {n}: {len(differ)} pixels differ from Pillow's, the first at "
                  f"{differ[0] % width if differ else 0}, {differ[0] // width if differ else 0}")
            check(delays[n] * 10 == duration, f"{name}: frame {n}: delay {delays[n] * 10} ms, Pillow {duration}")


def bsave_data(path):
    with open(path, "rb") as f:
        data = f.read()
    length = struct.unpack_from("<H", data, 5)[0]
    return data[7:7 + length]


def screen_13_array(data, element):
    at = 2 * element
    bits, height = struct.unpack_from("<HH", data, at)
    width = bits // 8
    return width, height, data[at + 4:at + 4 + width * height]


def written(name, path, frames, width, height):
    with tempfile.TemporaryDirectory() as out:
        run = subprocess.run([sprites_program, "-256", path, os.path.join(out, "OUT")], capture_output=True,
                             text=True, timeout=60)
        if not check(run.returncode == 0, f"{name}: graflip-sprites: {run.stderr.strip()}"):
            return
        with open(os.path.join(out, "OUT.BAS"), newline="") as f:
            program = f.read()
        consts = {k: int(v) for k, v in re.findall(r"\b(FRM\w*) = (\d+)", program)}
        delays = [(int(t), int(ms)) for t, ms in re.findall(r"^DATA (\d+), (\d+)", program, re.M)]
        data = bsave_data(os.path.join(out, "OUT.BSV"))
        with open(os.path.join(out, "OUT.plt"), "rb") as f:
            palette = f.read()[1:]
        check(consts.get("FRMN") == len(frames), f"{name}: FRMN {consts.get('FRMN')}, Pillow {len(frames)} frames")
        check((consts.get("FRMW"), consts.get("FRMH")) == (width, height), f"{name}: FRMW, FRMH")
        check(len(delays) == len(frames), f"{name}: {len(delays)} DATA lines of delays")
        for n, (theirs, duration) in enumerate(frames):
            x, y, w, h = box_of(theirs, width, height)
            check((consts.get(f"FRM{n}X"), consts.get(f"FRM{n}Y")) == (x, y),
                  f"{name}: frame {n} at {consts.get(f'FRM{n}X')}, {consts.get(f'FRM{n}Y')}, its box at {x}, {y}")
            aw, ah, pixels = screen_13_array(data, consts[f"FRM{n}"])
            # Without a mask (no frame has a pixel that does not show), every
            # pixel of the box must show.
            mw, mh, mask = (screen_13_array(data, consts[f"FRM{n}M"]) if f"FRM{n}M" in consts
                            else (aw, ah, bytes(aw * ah)))
            if not check((aw, ah, mw, mh) == (w, h, w, h), f"{name}: frame {n}: arrays of {aw} x {ah} and "
                         f"{mw} x {mh}, its box {w} x {h}"):
                continue
            wrong = 0
            for by in range(h):
                for bx in range(w):
                    i = by * w + bx
                    p = theirs[4 * ((y + by) * width + x + bx):][:4]
                    if p[3] < 128:
                        wrong += mask[i] != 0xFF or pixels[i] != 0
                    else:
                        level = tuple(palette[3 * pixels[i]:3 * pixels[i] + 3])
                        wrong += mask[i] != 0 or level != tuple(c >> 2 for c in p[:3])
            check(wrong == 0, f"{name}: frame {n}: {wrong} pixels of its array differ from Pillow's frame")
            ms = plays_ms(duration)
            check(n < len(delays) and delays[n] == (ticks(ms), ms),
                  f"{name}: frame {n}: DATA {delays[n] if n < len(delays) else None}, Pillow's {duration} ms "
                  f"plays {ms} ms")


for gif in sorted(f for f in os.listdir(folder) if f.endswith(".gif")):
    path = os.path.join(folder, gif)
    frames = pillow_frames(path)
    with Image.open(path) as im:
        width, height = im.size
    composited(gif, path, frames)
    written(gif, path, frames, width, height)

checks.finish()
