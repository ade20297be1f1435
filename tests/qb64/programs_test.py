"""The programs graflip and graflip-sprites write, run in QB64 (qb64.py)
as they are, with the files they were written beside.

    programs_test.py QB64PE GRAFLIP GRAFLIP-PREVIEW GRAFLIP-SPRITES FIXTURES

  - graflip --put's program on every screen: a fixture converted with
    --put --screen=N (some smaller than the screen, so that the bands
    stand in from its edges, some of several bands). Every pixel must
    show graflip-preview's colour of the same files, as 6 bits a
    component (QB64 widens the DAC's 6 bits as v * 255 / 63, the preview
    as v << 2 | v >> 4: both have the same top 6 bits).
  - graflip-sprites' program for SCREEN 1, 7, 12 and 13, stopped at its
    key wait: its stripes, and its sprites where they stand in the sheet
    that graflip-preview makes of the same files (both 4 pixels apart and
    from the edges), each opaque pixel in that sheet's colour, which must
    be its own sheet's; stripes where a masked sprite is transparent.
  - graflip's programs of old: SCREEN 13's puts the picture's colour
    numbers on the screen (QB64 runs no HUEUP, so its colours stay
    QB64's own), and SCREEN 12's planes program runs to its END, its
    files found (QB64 shows no plane BLOAD).

It prints, for each program, the pixels that differ, and fails where any
do.
"""
import os
import random
import shutil
import subprocess
import sys
import tempfile

from PIL import Image

from qb64 import Failure, Qb64

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from checks import Checks  # noqa: E402

qb64_path, graflip, preview, sprites_program, fixtures = sys.argv[1:6]
qb64 = Qb64(qb64_path)
table = []
checks = Checks("qb64.programs")
check = checks.check


def level(rgb):
    return tuple(v >> 2 for v in rgb)


def run_tool(command, folder, stdin=None):
    done = subprocess.run(command, cwd=folder, input=stdin, capture_output=True, timeout=120)
    if done.returncode != 0:
        raise Failure(f"{' '.join(command)}: status {done.returncode}\n{done.stdout.decode()}{done.stderr.decode()}")
    return done


def folder_files(folder, but=()):
    return {f: open(os.path.join(folder, f), "rb").read() for f in os.listdir(folder)
            if os.path.isfile(os.path.join(folder, f)) and f not in but}


def run_program(what, folder, program, **options):
    with open(os.path.join(folder, program), "rb") as f:
        text = f.read().decode("latin-1")
    try:
        done = qb64.run(text, files=folder_files(folder, but=(program,)), **options)
    except Failure as f:
        check(False, f"{what}: {f}")
        return None
    if not check(done.error is None and done.screen is not None,
                 f"{what}: runtime error {done.error}; it printed {done.output[-500:]!r}"):
        return None
    return done.screen


# SCREEN and a fixture; some smaller than the screen, some of several
# bands (SCREEN 9's, 12's and 13's).
PUT_CASES = [
    (1, "c4-320x200.pcx"), (1, "c4-100x37.pcx"),
    (2, "c2-640x200.pcx"),
    (7, "c16-320x200.pcx"), (7, "c16-100x37-at-100-50.pcx"),
    (8, "c16-640x200.pcx"),
    (9, "c16-640x350.pcx"),
    (11, "c2-640x480.pcx"), (11, "c2-17x5-pil.pcx"),
    (12, "c16-640x480.pcx"), (12, "c16-333x479.pcx"),
    (13, "c256-319x200-im.pcx"), (13, "c256-300x150-im.pcx"),
]

for screen, fixture in PUT_CASES:
    what = f"SCREEN {screen} --put of {fixture}"
    folder = tempfile.mkdtemp(prefix="graflip-qb64-put-")
    try:
        shutil.copy(os.path.join(fixtures, fixture), os.path.join(folder, "PIC.PCX"))
        run_tool([graflip, "--put", f"--screen={screen}", "PIC", "PIC"], folder, stdin=b"y")
        run_tool([preview, f"--screen={screen}", "PIC", "WANT.png"], folder)
        want = Image.open(os.path.join(folder, "WANT.png")).convert("RGB")
        for f in ("WANT.png", "PIC.PCX"):
            os.remove(os.path.join(folder, f))
        bands = len([f for f in os.listdir(folder) if f.startswith("PIC.PU")])
        shown = run_program(what, folder, "GRAFLIP.BAS")
        if shown is None or not check((shown.width, shown.height) == want.size,
                                      f"{what}: {shown.width} x {shown.height}, not {want.size}"):
            continue
        wrong = [(x, y) for y in range(shown.height) for x in range(shown.width)
                 if level(shown.rgb(x, y)) != level(want.getpixel((x, y)))]
        table.append((screen, f"graflip --put, {fixture}, {bands} band{'s' if bands > 1 else ''}", len(wrong)))
        check(not wrong, f"{what}: {len(wrong)} pixels differ, the first at {wrong[:3]}")
    except Failure as f:
        check(False, f"{what}: {f}")
    finally:
        shutil.rmtree(folder, ignore_errors=True)

# graflip-sprites' program. The sheet: cells of W x H, colours picked from
# COLOURS at random; with a key, some pixels transparent.
KEY = (255, 0, 255)
rng = random.Random(64)


def sheet_colours(count):
    """COUNT colours of different 6-bit levels, each one that a level gives
    exactly (so that rounding to a level keeps it), none of the CGA's or
    EGA's own sets, so that the program loads its palette file."""
    colours = []
    while len(colours) < count:
        c = tuple((v << 2) | (v >> 4) for v in (rng.randrange(64) for _ in range(3)))
        if c != KEY and all(level(c) != level(d) for d in colours):
            colours.append(c)
    return colours


SPRITE_CASES = [
    # screen, cells, cell width, height, keyed, colours
    (1, 5, 12, 7, False, 4),
    (7, 6, 9, 5, True, 15),
    (12, 4, 21, 6, True, 16),
    (13, 7, 10, 9, True, 200),
]

for screen, cells, width, height, keyed, count in SPRITE_CASES:
    what = f"SCREEN {screen} graflip-sprites"
    folder = tempfile.mkdtemp(prefix="graflip-qb64-sprites-")
    try:
        colours = sheet_colours(count)
        sheet = Image.new("RGB", (width * cells, height))
        for y in range(height):
            for x in range(width * cells):
                sheet.putpixel((x, y), KEY if keyed and rng.random() < 0.25 else rng.choice(colours))
        sheet.save(os.path.join(folder, "sheet.png"))
        option = f"--screen={screen}"
        run_tool([sprites_program, option, f"--cell={width}x{height}", f"--count={cells}"] +
                 (["--key=FF00FF"] if keyed else []) + ["sheet.png", "SHIPS"], folder)
        os.remove(os.path.join(folder, "sheet.png"))
        run_tool([preview, option, "SHIPS", "PREVIEW.png"], folder)
        previewed = Image.open(os.path.join(folder, "PREVIEW.png")).convert("RGB")
        os.remove(os.path.join(folder, "PREVIEW.png"))
        with open(os.path.join(folder, "SHIPS.BAS"), "rb") as f:
            lines = f.read().decode("ascii").split("\r\n")
        wait = next(n for n, line in enumerate(lines, 1) if line == 'DO: LOOP WHILE INKEY$ = ""')
        shown = run_program(what, folder, "SHIPS.BAS", stop_at=(wait, 1))
        if shown is None:
            continue
        with open(os.path.join(folder, "SHIPS.plt"), "rb") as f:
            plt = f.read()
        palette = [tuple(plt[1 + 3 * i:4 + 3 * i]) for i in range(plt[0] + 1)]
        # The screen the program draws: stripes of 8 rows, colour (b \ 8)
        # MOD colours, then the grid of sprites.
        screen_w, screen_h = shown.width, shown.height
        want = [[palette[(y // 8) % len(palette)] for x in range(screen_w)] for y in range(screen_h)]
        gap = 4 if width + 8 <= screen_w and height + 8 <= screen_h else 0
        across = max(1, (screen_w - gap) // (width + gap))
        wrong_sheet = 0
        for n in range(cells):
            left, top = gap + (n % across) * (width + gap), gap + (n // across) * (height + gap)
            for y in range(height):
                for x in range(width):
                    p = sheet.getpixel((n * width + x, y))
                    if p == KEY:
                        continue
                    shown_there = level(previewed.getpixel((left + x, top + y)))
                    if shown_there != level(p):
                        wrong_sheet += 1
                    want[top + y][left + x] = shown_there
        wrong = [(x, y) for y in range(screen_h) for x in range(screen_w)
                 if level(shown.rgb(x, y)) != want[y][x]]
        check(not wrong_sheet, f"{what}: graflip-preview's sheet has {wrong_sheet} pixels not of the sheet's colours")
        table.append((screen, "graflip-sprites", len(wrong)))
        check(not wrong, f"{what}: {len(wrong)} pixels differ, the first at {wrong[:3]}")
    except Failure as f:
        check(False, f"{what}: {f}")
    finally:
        shutil.rmtree(folder, ignore_errors=True)

# graflip's programs of old, as they are.
for screen, fixture in ((13, "c256-300x150-im.pcx"), (12, "c16-640x480.pcx")):
    what = f"SCREEN {screen} GRAFLIP.BAS of old"
    folder = tempfile.mkdtemp(prefix="graflip-qb64-old-")
    try:
        shutil.copy(os.path.join(fixtures, fixture), os.path.join(folder, "PIC.PCX"))
        run_tool([graflip, "PIC", "PIC"], folder, stdin=b"y")
        shown = run_program(what, folder, "GRAFLIP.BAS")
        if shown is None:
            continue
        if screen == 13:
            with open(os.path.join(folder, "PIC.BSV"), "rb") as f:
                # The file ends at the picture's last row: the rest is 0.
                numbers = f.read()[7:7 + 64000].ljust(64000, b"\0")
            wrong = [i for i in range(64000) if shown.pixels[i] != numbers[i]]
            table.append((screen, "GRAFLIP.BAS of old (colour numbers)", len(wrong)))
            check(not wrong, f"{what}: {len(wrong)} colour numbers differ from PIC.BSV's")
    except Failure as f:
        check(False, f"{what}: {f}")
    finally:
        shutil.rmtree(folder, ignore_errors=True)

print("screen  program                                         pixels that differ")
for screen, program, wrong in table:
    print(f"{screen:>6}  {program:<46}  {wrong}")
checks.finish()
