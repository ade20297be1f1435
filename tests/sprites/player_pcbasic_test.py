"""graflip-sprites' player of frames, its steps done by another BASIC:
PC-BASIC (a GW-BASIC emulator, from PYTHONPATH where it is not empty),
whose GET/PUT arrays in SCREEN 7 have QBasic's layout.

    player_pcbasic_test.py GRAFLIP GRAFLIP-PREVIEW GRAFLIP-SPRITES FIXTURES PYTHONPATH

The frames of tests/qb64/player_test.py's SCREEN 7 case (player_frames.py)
over the same picture of graflip --put. PC-BASIC runs none of the
player's QBasic (its labels, SELECT CASE, DO), and its BLOAD loads no
array, nor does its POKE write into one (2.0.8 leaves variables' memory
alone): so a program written here puts the words of the background's band
and of each frame's array and mask, read out of the files at the elements
that the player's CONST lines give, into arrays of their own from DATA
lines, and then does what the player does, on page 1 of SCREEN 7 while
page 0 is shown: the band PUT at its place, then for each frame the box
of the one before PUT back, the box GET (widened to whole bytes), the
mask PUT with AND and the frame with OR at PLAYX, PLAYY and the box's
offset, and PCOPY 1, 0. After
frames 1, 2 and the last it reads every pixel of page 0 with POINT: each
must be the colour number of the background (graflip-preview's screen of
the picture's files) or of the frame's pixel there (the sheet's entry).
"""
import os
import shutil
import struct
import sys
import tempfile

import player_frames as pf

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from checks import Checks  # noqa: E402
from pcbasic_run import run_pcbasic  # noqa: E402

graflip, preview, sprites_program, fixtures = sys.argv[1:5]
tool = os.path.abspath(sys.argv[5]) if len(sys.argv) > 5 and sys.argv[5] else ""

SHOWN = (1, 2, pf.FRAMES)

checks = Checks("sprites.player_pcbasic")
check = checks.check


def bsave_data(path):
    with open(path, "rb") as f:
        data = f.read()
    return data[7:7 + struct.unpack("<H", data[5:7])[0]]


def array_words(data, element):
    """The words of the SCREEN 7 array at `element` of `data`."""
    width, height = struct.unpack("<HH", data[2 * element:2 * element + 4])
    size = 4 + 4 * ((width + 7) // 8) * height
    size += size % 2
    return list(struct.unpack(f"<{size // 2}h", data[2 * element:2 * element + size])), width, height


def program(band, band_at, frames, consts):
    lines = []

    def add(text):
        lines.append(f"{10 * (len(lines) + 1)} {text}")

    words = [band] + [w for f in frames for w in (f["frame"], f["mask"])]
    names = ["B%"] + [n for k in range(len(frames)) for n in (f"F{k}%", f"M{k}%")]
    # The box under a frame, widened to whole bytes as the player saves it.
    under = max(2 + 2 * ((f["width"] + 14) // 8) * f["height"] for f in frames)
    add("SCREEN 7, , 1, 0")
    add("DIM " + ", ".join(f"{n}({len(w) - 1})" for n, w in zip(names, words)) + f", U%({under - 1})")
    for n, w in zip(names, words):
        add(f"FOR I = 0 TO {len(w) - 1}: READ {n}(I): NEXT I")
    add(f"PUT ({band_at[0]}, {band_at[1]}), B%, PSET")
    for k, f in enumerate(frames):
        x, y = consts["PLAYX"] + f["x"], consts["PLAYY"] + f["y"]
        if k > 0:
            add("PUT (SX, UY), U%, PSET")
        add(f"UX = {x}: UY = {y}: SX = UX - UX MOD 8")
        add(f"GET (SX, UY)-(((UX + {f['width'] + 7}) \\ 8) * 8 - 1, UY + {f['height'] - 1}), U%")
        add(f"PUT (UX, UY), M{k}%, AND")
        add(f"PUT (UX, UY), F{k}%, OR")
        add("PCOPY 1, 0")
        if k + 1 in SHOWN:
            add(f'SCREEN , , 0, 0: OPEN "S{k + 1}.TXT" FOR OUTPUT AS #1')
            add('FOR Y = 0 TO 199: FOR X = 0 TO 319: PRINT #1, HEX$(POINT(X, Y));: NEXT X: PRINT #1, "": NEXT Y')
            add("CLOSE #1: SCREEN , , 1, 0")
    add("SYSTEM")
    for w in words:
        for i in range(0, len(w), 16):
            add("DATA " + ", ".join(str(v) for v in w[i:i + 16]))
    return "\r\n".join(lines) + "\r\n"


def play_in_pcbasic(folder, text):
    done = run_pcbasic(folder, text, 250, tool)
    return done.returncode == 0, (done.stdout + done.stderr).decode(errors="replace")[-1000:]


folder = tempfile.mkdtemp(prefix="graflip-pcbasic-player-")
try:
    palette = pf.make_background(graflip, fixtures, "c16-100x37-at-100-50.pcx", 7, folder)
    background, width, height = pf.preview_screen(preview, folder, "BACK", 7)
    sheet = pf.make_sheet(os.path.join(folder, "walk.png"), palette, seed=7)
    pf.run_tool([sprites_program, "--screen=7", "--frames", f"--cell={pf.CELL_W}x{pf.CELL_H}",
                 f"--count={pf.FRAMES}", "--key=FF00FF", "--background=BACK", "walk.png", "WALK"], folder)
    with open(os.path.join(folder, "WALK.BAS"), "rb") as f:
        consts = pf.program_consts(f.read().decode("ascii"))
    data = bsave_data(os.path.join(folder, "WALK.BSV"))
    frames = []
    for k in range(pf.FRAMES):
        frame, w, h = array_words(data, consts[f"FRM{k}"])
        mask, mw, mh = array_words(data, consts[f"FRM{k}M"])
        check((w, h) == (mw, mh) == pf.BOXES[k][2:], f"frame {k}: {w} x {h}, its mask {mw} x {mh}")
        frames.append({"frame": frame, "mask": mask, "x": consts[f"FRM{k}X"], "y": consts[f"FRM{k}Y"],
                       "width": w, "height": h})
    band_file = os.path.join(folder, "BACK.PU1")
    check(not os.path.exists(os.path.join(folder, "BACK.PU2")), "the background is one band")
    with open(band_file, "rb") as f:
        offset = struct.unpack("<H", f.read(5)[3:5])[0]
    band, _, _ = array_words(bsave_data(band_file), 0)
    ok, said = play_in_pcbasic(folder, program(band, (offset % 40 * 8, offset // 40), frames, consts))
    if check(ok, f"pcbasic: {said}"):
        for k in SHOWN:
            path = os.path.join(folder, f"S{k}.TXT")
            if not check(os.path.exists(path), f"frame {k}: no screen read back; pcbasic said {said}"):
                continue
            with open(path) as f:
                rows = [[int(c, 16) for c in line.strip()] for line in f.read().rstrip("\x1a").splitlines()
                        if line.strip()]
            want = pf.composite(background, width, sheet, k - 1, consts)
            wrong = [(x, y) for y in range(height) for x in range(width)
                     if y >= len(rows) or x >= len(rows[y]) or rows[y][x] != want[y * width + x][0]]
            print(f"SCREEN 7, frame {k}, page 0 after PCOPY: {len(wrong)} of {width * height} pixels differ")
            check(not wrong, f"frame {k}: {len(wrong)} pixels differ, the first at {wrong[:4]}")
except (pf.Failure, OSError, KeyError, ValueError) as f:
    check(False, f"{type(f).__name__}: {f}")

if checks.failed:
    print(f"kept: {folder}")
else:
    shutil.rmtree(folder, ignore_errors=True)
checks.finish()
