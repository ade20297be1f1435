"""graflip-sprites' arrays read by an outside reader: PC-BASIC, a GW-BASIC
emulator whose GET/PUT arrays in SCREEN 1, 2, 7, 8 and 9 have QBasic's
layout.

    pcbasic_test.py GRAFLIP-SPRITES PCBASIC

For sheets of odd widths (7, 9, 17), with and without a colour key, the
sprites are made with --screen=1, --screen=2 and --screen=7, and with -16
for SCREEN 9 (the 16-colour arrays are alike in 7, 8, 9 and 12); the arrays
are read out of the .BSV file at the elements that the CONST lines of the
example program give, and those are checked against the file's own layout
(arrays back to back from element 0, each sprite followed by its mask).
A BASIC program then, in that screen:
  - draws each cell with PSET, pixel by pixel, in the palette entries of
    the sheet's colours (0 where it is transparent), GETs it and writes
    the array's words to a file; and likewise its mask (every bit of a
    pixel set where the background shows through). They must be the words
    of graflip-sprites' arrays, word for word; GET leaves a row's padding
    bits clear, where a mask of graflip-sprites has them set, so those are
    left out of the mask's words;
  - fills one array per sprite from DATA lines of the file's words
    (GW-BASIC's BLOAD cannot load into a variable, and its PUT takes a
    whole array), PUTs the sprite with PSET over a pattern: the box is the
    sprite's pixels, 0 where it is transparent; and, over the same pattern,
    the mask with AND and the sprite with OR: the sprite's pixels, the
    pattern where it is transparent;
and writes the screen round both, read back with POINT, into a file. Each
pixel must be the sheet's colour (through the palette file) or the pattern,
and the pixels round the boxes must be untouched.
"""
import os
import random
import re
import shutil
import struct
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from checks import Checks  # noqa: E402

sprites_program, pcbasic = sys.argv[1:3]

checks = Checks("sprites.pcbasic")
check = checks.check


KEY = (255, 0, 255)
# 16 colours of distinct 6-bit levels; a screen of C colours takes the
# first C, which the sprites then keep exactly.
COLOURS = [(0, 0, 0), (255, 255, 255), (252, 0, 0), (0, 168, 0), (0, 0, 252), (252, 252, 84),
           (84, 252, 252), (168, 84, 0), (168, 168, 168), (84, 84, 84), (252, 84, 252), (0, 84, 168),
           (128, 0, 64), (64, 128, 0), (200, 100, 40), (100, 200, 148)]
# Each screen: its colours, the option that asks for it, the bits of a
# pixel in one plane and its planes.
SCREENS = {1: (4, "--screen=1", 2, 1), 2: (2, "--screen=2", 1, 1), 7: (16, "--screen=7", 1, 4),
           9: (16, "-16", 1, 4)}


def write_ppm(path, width, height, pixels):
    with open(path, "wb") as f:
        f.write(b"P6\n%d %d\n255\n" % (width, height))
        for p in pixels:
            f.write(bytes(p))


def make_sheet(width, height, cells, keyed, colours, seed):
    """Cells in a row, of the first `colours` colours, each of them in the
    sheet; with a key, every cell has key pixels, at its edges (first and
    last columns) among them."""
    rng = random.Random(seed)
    grid = []
    for c in range(cells):
        cell = [[rng.choice(COLOURS[:colours]) for _ in range(width)] for _ in range(height)]
        if keyed:
            for y in range(height):
                for x in range(width):
                    if rng.random() < 0.3 or (x in (0, width - 1) and (x + y + c) % 2 == 0):
                        cell[y][x] = KEY
        grid.append(cell)
    opaque = [(c, y, x) for c in range(cells) for y in range(height) for x in range(width) if grid[c][y][x] != KEY]
    assert len(opaque) >= colours
    for i in range(colours):
        c, y, x = opaque[i]
        grid[c][y][x] = COLOURS[i]
    pixels = [grid[c][y][x] for y in range(height) for c in range(cells) for x in range(width)]
    return grid, pixels


def words(data):
    return list(struct.unpack(f"<{len(data) // 2}h", data))


def run_case(work, screen, width, height, cells, keyed, seed):
    colours, option, bits, planes = SCREENS[screen]
    name = f"{width}x{height}{'k' if keyed else ''}, SCREEN {screen}"
    folder = os.path.join(work, f"{width}x{height}{'k' if keyed else ''}-{screen}")
    os.mkdir(folder)
    grid, pixels = make_sheet(width, height, cells, keyed, colours, seed)
    write_ppm(os.path.join(folder, "sheet.ppm"), width * cells, height, pixels)
    command = [sprites_program, option, f"--cell={width}x{height}"] + (["--key=FF00FF"] if keyed else []) + \
        ["sheet.ppm", "SPR"]
    done = subprocess.run(command, cwd=folder, stdin=subprocess.DEVNULL, capture_output=True, timeout=60)
    if not check(done.returncode == 0, f"{name}: {' '.join(command)}: status {done.returncode} "
                                       f"{done.stderr.decode(errors='replace')}"):
        return

    with open(os.path.join(folder, "SPR.BSV"), "rb") as f:
        bsv = f.read()
    with open(os.path.join(folder, "SPR.plt"), "rb") as f:
        plt = f.read()
    with open(os.path.join(folder, "SPR.BAS"), "rb") as f:
        bas = f.read().decode("ascii")
    check(len(plt) == 1 + 3 * colours and plt[0] == colours - 1, f"{name}: a palette file of {len(plt)} bytes")
    palette = [tuple(plt[1 + 3 * i:4 + 3 * i]) for i in range(colours)]
    check(bsv[:5] == b"\xfd\x00\xa0\x00\x00" and struct.unpack("<H", bsv[5:7])[0] == len(bsv) - 7,
          f"{name}: a BSAVE header of A000:0000 and the data's length")
    data = bsv[7:]

    def level(rgb):
        return tuple(v >> 2 for v in rgb)

    # Every colour of the sheet kept exactly, each in an entry of its own.
    entry = {}
    for i, p in enumerate(palette):
        entry.setdefault(p, i)
    if not check(sorted(entry) == sorted({level(c) for c in COLOURS[:colours]}),
                 f"{name}: the palette {palette} is not the sheet's colours"):
        return

    # The file's own layout: arrays back to back, each its 4 header bytes and
    # the planes' rows of (bits x width + 7) / 8 bytes, padded to an even
    # size; sprite, then mask.
    plane_row = (bits * width + 7) // 8
    size = 4 + planes * plane_row * height
    size += size % 2
    per_sprite = 2 if keyed else 1
    check(len(data) == cells * per_sprite * size, f"{name}: {len(data)} bytes, not {cells} x {per_sprite} x {size}")
    consts = {m.group(1): int(m.group(2)) for m in re.finditer(r"\b(SPR\d+M?) = (\d+)", bas)}
    for c in range(cells):
        want_sprite = c * per_sprite * size // 2
        check(consts.get(f"SPR{c}") == want_sprite, f"{name}: SPR{c} = {consts.get(f'SPR{c}')}, want {want_sprite}")
        if keyed:
            check(consts.get(f"SPR{c}M") == want_sprite + size // 2,
                  f"{name}: SPR{c}M = {consts.get(f'SPR{c}M')}, want {want_sprite + size // 2}")
        else:
            check(f"SPR{c}M" not in consts, f"{name}: a mask index without a key")

    def array_at(element):
        a = data[2 * element:2 * element + size]
        check(struct.unpack("<HH", a[:4]) == (bits * width, height),
              f"{name}: the array at {element} is not {bits * width} bits x {height}")
        return a

    def without_padding(a):
        """The array with each row's padding bits clear, as GET leaves them."""
        a = bytearray(a)
        used = bits * width % 8
        if used:
            for r in range(planes * height):
                a[4 + r * plane_row + plane_row - 1] &= (0xFF << (8 - used)) & 0xFF
        return bytes(a)

    # What each cell is drawn with for GET: its palette entries, and its
    # mask's values, every bit of a pixel set where it is transparent.
    drawn = []
    for c in range(cells):
        values = [0 if p == KEY else entry[level(p)] for row in grid[c] for p in row]
        drawn.append([values] + ([[colours - 1 if p == KEY else 0 for row in grid[c] for p in row]] if keyed else []))

    # The BASIC program.
    lines = []

    def add(text):
        lines.append(f"{10 * (len(lines) + 1)} {text}")

    gap = 4
    x_of = [gap + c * (width + 2 * gap) for c in range(cells)]
    y_pset, y_masked = gap, height + 3 * gap
    bottom = y_masked + height + gap
    right = x_of[-1] + width + gap
    n_words = size // 2
    gx, gy = 3, 1  # where each cell is drawn for GET: not at a byte's start
    add(f"SCREEN {screen}")
    add(f"DIM S%({n_words}), M%({n_words}), G%({n_words})")
    add('OPEN "GET.TXT" FOR OUTPUT AS #1')
    add(f"FOR K = 1 TO {cells * per_sprite}")
    add(f"FOR Y = 0 TO {height - 1}: FOR X = 0 TO {width - 1}: READ V: PSET ({gx} + X, {gy} + Y), V: NEXT X, Y")
    add(f"FOR I = 0 TO {n_words}: G%(I) = 0: NEXT I")
    add(f"GET ({gx}, {gy})-({gx + width - 1}, {gy + height - 1}), G%")
    add(f"FOR I = 0 TO {n_words - 1}: PRINT #1, G%(I);: NEXT I: PRINT #1, \"\"")
    add("NEXT K")
    add("CLOSE #1")
    # The pattern, everywhere that is read back.
    add(f"FOR Y = 0 TO {bottom}: FOR X = 0 TO {right}: PSET (X, Y), (X + 3 * Y) MOD {colours}: NEXT X, Y")
    add(f"FOR K = 0 TO {cells - 1}")
    add(f"FOR I = 0 TO {n_words - 1}: READ S%(I): NEXT I")
    if keyed:
        add(f"FOR I = 0 TO {n_words - 1}: READ M%(I): NEXT I")
    add(f"READ X")
    add(f"PUT (X, {y_pset}), S%, PSET")
    if keyed:
        add(f"PUT (X, {y_masked}), M%, AND")
        add(f"PUT (X, {y_masked}), S%, OR")
    add("NEXT K")
    add('OPEN "SCREEN.TXT" FOR OUTPUT AS #1')
    add(f"FOR Y = 0 TO {bottom}: FOR X = 0 TO {right}: PRINT #1, HEX$(POINT(X, Y));: NEXT X: PRINT #1, \"\": NEXT Y")
    add("CLOSE #1")
    add("SYSTEM")

    def data_lines(values):
        for i in range(0, len(values), 16):
            add("DATA " + ", ".join(str(v) for v in values[i:i + 16]))

    for c in range(cells):
        for values in drawn[c]:
            data_lines(values)
    arrays = []  # each cell's sprite and mask, as graflip-sprites wrote them
    for c in range(cells):
        arrays.append([array_at(consts.get(f"SPR{c}", 0))] + ([array_at(consts.get(f"SPR{c}M", 0))] if keyed else []))
        data_lines(sum((words(a) for a in arrays[c]), []) + [x_of[c]])
    with open(os.path.join(folder, "T.BAS"), "w", newline="\r\n") as f:
        f.write("\n".join(lines) + "\n")

    # PC-BASIC keeps its settings under HOME: in the case's folder.
    env = dict(os.environ, HOME=folder, XDG_CONFIG_HOME=os.path.join(folder, ".config"),
               XDG_DATA_HOME=os.path.join(folder, ".local", "share"), XDG_STATE_HOME=os.path.join(folder, ".state"),
               XDG_CACHE_HOME=os.path.join(folder, ".cache"))
    done = subprocess.run(["timeout", "-k", "5", "120", pcbasic, "T.BAS", "-n", "--quit"], cwd=folder,
                          stdin=subprocess.DEVNULL, capture_output=True, env=env)
    shown = os.path.join(folder, "SCREEN.TXT")
    got_arrays = os.path.join(folder, "GET.TXT")
    if not check(done.returncode == 0 and os.path.exists(shown) and os.path.exists(got_arrays),
                 f"{name}: pcbasic status {done.returncode}: "
                 f"{(done.stdout + done.stderr).decode(errors='replace')[-1000:]}"):
        return

    # GET's arrays, word for word: the sprite's whole, the mask's but for
    # its padding bits.
    with open(got_arrays) as f:
        got = [[int(v) for v in line.split()] for line in f.read().rstrip("\x1a").splitlines() if line.strip()]
    for c in range(cells):
        for k, (what, a) in enumerate(zip(("sprite", "mask"), arrays[c])):
            want = words(a if what == "sprite" else without_padding(a))
            at = c * per_sprite + k
            have = got[at] if at < len(got) else None
            check(have == want, f"{name}: cell {c}'s {what}: GET gave {have}, graflip-sprites {want}")

    with open(shown) as f:
        # GW-BASIC ends a text file with Ctrl-Z.
        screen_rows = [[int(ch, 16) for ch in line.strip()] for line in f.read().rstrip("\x1a").splitlines() if line.strip()]

    wrong = []
    for y in range(bottom + 1):
        for x in range(right + 1):
            pattern = (x + 3 * y) % colours
            want = ("pattern", pattern)
            for c in range(cells):
                for top, masked in ((y_pset, False), (y_masked, True)):
                    if masked and not keyed:
                        continue
                    if x_of[c] <= x < x_of[c] + width and top <= y < top + height:
                        colour = grid[c][y - top][x - x_of[c]]
                        if colour == KEY:
                            want = ("pattern", pattern) if masked else ("entry", 0)
                        else:
                            want = ("colour", level(colour))
            got = screen_rows[y][x] if y < len(screen_rows) and x < len(screen_rows[y]) else None
            ok = got is not None and (got < colours and palette[got] == want[1] if want[0] == "colour" else got == want[1])
            if not ok:
                wrong.append(f"({x}, {y}): {got}, want {want}")
    check(not wrong, f"{name}: {len(wrong)} pixels wrong, first {wrong[:4]}")


work = tempfile.mkdtemp(prefix="sprites-pcbasic-")
cases = [(7, 5, 3, True), (9, 3, 2, True), (17, 4, 2, True), (9, 3, 2, False)]
for screen in SCREENS:
    for seed, (width, height, cells, keyed) in enumerate(cases):
        run_case(work, screen, width, height, cells, keyed, seed)

if checks.failed:
    print(f"kept: {work}")
else:
    shutil.rmtree(work, ignore_errors=True)
checks.finish()
