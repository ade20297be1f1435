"""graflip-sprites' 16-colour arrays read by an outside reader: PC-BASIC, a
GW-BASIC emulator whose GET/PUT arrays in SCREEN 7, 8 and 9 have QBasic's
layout.

    pcbasic_test.py GRAFLIP-SPRITES PCBASIC

For sheets of odd widths (7, 9, 17), with and without a colour key, the
sprites are made with -16; the arrays are read out of the .BSV file at the
elements that the CONST lines of the example program give, and those are
checked against the file's own layout (arrays back to back from element 0,
each sprite followed by its mask). GW-BASIC's BLOAD cannot load into a
variable and its PUT takes a whole array, so a BASIC program fills one
array per sprite from DATA lines of the file's words and, in SCREEN 7 and
SCREEN 9:
  - PUTs the sprite with PSET over a pattern: the box is the sprite's
    pixels, 0 where it is transparent;
  - over the same pattern, PUTs the mask with AND and the sprite with OR:
    the sprite's pixels, the pattern where it is transparent;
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

sprites_program, pcbasic = sys.argv[1:3]

failures = []
passed = 0


def check(ok, what):
    global passed
    if ok:
        passed += 1
    else:
        failures.append(what)
        print(f"FAIL: {what}")
    return ok


KEY = (255, 0, 255)
# 15 colours of distinct 6-bit levels, and the key: 16 in all, so that the
# sprites keep every colour exactly.
COLOURS = [(0, 0, 0), (255, 255, 255), (252, 0, 0), (0, 168, 0), (0, 0, 252), (252, 252, 84),
           (84, 252, 252), (168, 84, 0), (168, 168, 168), (84, 84, 84), (252, 84, 252), (0, 84, 168),
           (128, 0, 64), (64, 128, 0), (200, 100, 40)]


def write_ppm(path, width, height, pixels):
    with open(path, "wb") as f:
        f.write(b"P6\n%d %d\n255\n" % (width, height))
        for p in pixels:
            f.write(bytes(p))


def make_sheet(width, height, cells, keyed, seed):
    """Cells in a row; with a key, every cell has key pixels, at its edges
    (first and last columns) among them."""
    rng = random.Random(seed)
    grid = []
    for c in range(cells):
        cell = [[rng.choice(COLOURS) for _ in range(width)] for _ in range(height)]
        if keyed:
            for y in range(height):
                for x in range(width):
                    if rng.random() < 0.3 or (x in (0, width - 1) and (x + y + c) % 2 == 0):
                        cell[y][x] = KEY
        grid.append(cell)
    pixels = [grid[c][y][x] for y in range(height) for c in range(cells) for x in range(width)]
    return grid, pixels


def words(data):
    return list(struct.unpack(f"<{len(data) // 2}h", data))


def run_case(work, screen, width, height, cells, keyed, seed):
    name = f"{width}x{height}{'k' if keyed else ''}"
    folder = os.path.join(work, f"{name}-{screen}")
    os.mkdir(folder)
    grid, pixels = make_sheet(width, height, cells, keyed, seed)
    write_ppm(os.path.join(folder, "sheet.ppm"), width * cells, height, pixels)
    command = [sprites_program, "-16", f"--cell={width}x{height}"] + (["--key=FF00FF"] if keyed else []) + \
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
    palette = [tuple(plt[1 + 3 * i:4 + 3 * i]) for i in range(16)]
    check(bsv[:5] == b"\xfd\x00\xa0\x00\x00" and struct.unpack("<H", bsv[5:7])[0] == len(bsv) - 7,
          f"{name}: a BSAVE header of A000:0000 and the data's length")
    data = bsv[7:]

    # The file's own layout: arrays back to back, each its 4 header bytes and
    # 4 planes of (width + 7) / 8 bytes a row; sprite, then mask.
    row = 4 * ((width + 7) // 8)
    size = 4 + row * height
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
        check(struct.unpack("<HH", a[:4]) == (width, height), f"{name}: the array at {element} is not {width} x {height}")
        return words(a)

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
    add(f"SCREEN {screen}")
    add(f"DIM S%({n_words}), M%({n_words})")
    # The pattern, everywhere that is read back.
    add(f"FOR Y = 0 TO {bottom}: FOR X = 0 TO {right}: PSET (X, Y), (X + 3 * Y) MOD 16: NEXT X, Y")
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
    for c in range(cells):
        values = array_at(consts.get(f"SPR{c}", 0))
        if keyed:
            values += array_at(consts.get(f"SPR{c}M", 0))
        values.append(x_of[c])
        for i in range(0, len(values), 12):
            add("DATA " + ", ".join(str(v) for v in values[i:i + 12]))
    with open(os.path.join(folder, "T.BAS"), "w", newline="\r\n") as f:
        f.write("\n".join(lines) + "\n")

    # PC-BASIC keeps its settings under HOME: in the case's folder.
    env = dict(os.environ, HOME=folder, XDG_CONFIG_HOME=os.path.join(folder, ".config"),
               XDG_DATA_HOME=os.path.join(folder, ".local", "share"), XDG_STATE_HOME=os.path.join(folder, ".state"),
               XDG_CACHE_HOME=os.path.join(folder, ".cache"))
    done = subprocess.run(["timeout", "-k", "5", "120", pcbasic, "T.BAS", "-n", "--quit"], cwd=folder,
                          stdin=subprocess.DEVNULL, capture_output=True, env=env)
    shown = os.path.join(folder, "SCREEN.TXT")
    if not check(done.returncode == 0 and os.path.exists(shown),
                 f"{name}, SCREEN {screen}: pcbasic status {done.returncode}: "
                 f"{(done.stdout + done.stderr).decode(errors='replace')[-1000:]}"):
        return
    with open(shown) as f:
        # GW-BASIC ends a text file with Ctrl-Z.
        screen_rows = [[int(ch, 16) for ch in line.strip()] for line in f.read().rstrip("\x1a").splitlines() if line.strip()]

    def level(rgb):
        return tuple(v >> 2 for v in rgb)

    wrong = []
    for y in range(bottom + 1):
        for x in range(right + 1):
            pattern = (x + 3 * y) % 16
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
            ok = got is not None and (palette[got] == want[1] if want[0] == "colour" else got == want[1])
            if not ok:
                wrong.append(f"({x}, {y}): {got}, want {want}")
    check(not wrong, f"{name}, SCREEN {screen}: {len(wrong)} pixels wrong, first {wrong[:4]}")


work = tempfile.mkdtemp(prefix="sprites-pcbasic-")
cases = [(7, 5, 3, True), (9, 3, 2, True), (17, 4, 2, True), (9, 3, 2, False)]
for screen in (7, 9):
    for seed, (width, height, cells, keyed) in enumerate(cases):
        run_case(work, screen, width, height, cells, keyed, seed)

print(f"sprites.pcbasic: {passed} passed, {len(failures)} failed")
if failures:
    print(f"kept: {work}")
    sys.exit(1)
shutil.rmtree(work, ignore_errors=True)
