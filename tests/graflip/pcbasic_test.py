"""graflip's files for SCREEN 1, 2, 7, 8 and 9 read by an outside reader:
PC-BASIC, a GW-BASIC emulator with those screens' display memory, the EGA's
map mask among it.

    pcbasic_test.py GRAFLIP FIXTURES

For each case a fixture (a PCX file from a real encoder) is converted with
graflip --screen=N, and a BASIC program does what a program of the user's
does with the files: SCREEN N, DEF SEG to the screen's memory (B800 for
SCREEN 1 and 2, A000 for the others), and BLOAD of the one file, or of the
four plane files each with its plane selected in the sequencer's map mask
(OUT &H3C4, 2: OUT &H3C5, plane bit). Then it reads every pixel of the
screen with POINT into a file, one row a line in hexadecimal (printed
straight to the file: a BASIC string would hold only 255 of them).

Each pixel must be the picture's at its centred place, in the colour
netpbm's pcxtoppm decodes (the .ref.png beside the fixture) as the VGA
shows it through graflip's palette file, 6 bits a component; every other
pixel must be colour 0.

PC-BASIC is slow at POINT (some 100 microseconds each), so the cases run
in a few processes at once, and PC-BASIC runs without the two sleep(0)
calls its event cycle makes after every statement, which only let other
threads in and cost more than the statement itself.
"""
import concurrent.futures
import os
import shutil
import struct
import subprocess
import sys
import tempfile

from PIL import Image

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from pcbasic_run import run_pcbasic  # noqa: E402

graflip, fixtures = (os.path.abspath(a) for a in sys.argv[1:3])

# SCREEN: bits a pixel in a plane, planes, width, rows, bytes a row, segment
SCREENS = {
    1: (2, 1, 320, 200, 80, 0xB800),
    2: (1, 1, 640, 200, 80, 0xB800),
    7: (1, 4, 320, 200, 40, 0xA000),
    8: (1, 4, 640, 200, 80, 0xA000),
    9: (1, 4, 640, 350, 80, 0xA000),
}

# Each screen at its full size, and a small picture with an odd number of
# rows (its first row in the odd bank of the CGA's) or of bytes a line.
CASES = [
    (1, "c4-320x200.pcx"), (1, "c4-9x5.pcx"),
    (2, "c2-640x200.pcx"), (2, "c2-17x5-pil.pcx"),
    (7, "c16-320x200.pcx"), (7, "c16-9x5.pcx"),
    (8, "c16-640x200.pcx"), (8, "c16-17x1.pcx"),
    (9, "c16-640x350.pcx"), (9, "c16-13x37.pcx"),
]

# POINTs a line of BASIC: 320 and 640 are multiples of it.
ACROSS = 10


def basic_program(screen, images):
    bits, planes, width, rows, row_bytes, segment = SCREENS[screen]
    lines = ["DEFINT A-Z", f"SCREEN {screen}", f"DEF SEG = &H{segment:X}"]
    if planes == 1:
        lines.append(f'BLOAD "{images[0]}", 0')
    else:
        lines.append("OUT &H3C4, 2")
        for k, name in enumerate(images):
            lines.append(f'OUT &H3C5, {1 << k}: BLOAD "{name}", 0')
        lines.append("OUT &H3C5, 15")
    points = ";".join(f"HEX$(POINT(X + {i}, Y))" for i in range(ACROSS))
    lines += ['OPEN "SCREEN.TXT" FOR OUTPUT AS #1',
              f"FOR Y = 0 TO {rows - 1}: FOR X = 0 TO {width - 1} STEP {ACROSS}",
              f"PRINT #1, {points};",
              'NEXT X: PRINT #1, "": NEXT Y',
              "CLOSE #1",
              "SYSTEM"]
    return "".join(f"{10 * (n + 1)} {line}\r\n" for n, line in enumerate(lines))


def run_case(work, screen, fixture):
    """Answers a list of what was wrong, empty when the screen is right."""
    bits, planes, width, rows, row_bytes, segment = SCREENS[screen]
    name = f"{os.path.splitext(fixture)[0]} on SCREEN {screen}"
    folder = os.path.join(work, f"{screen}-{os.path.splitext(fixture)[0]}")
    os.mkdir(folder)
    shutil.copy(os.path.join(fixtures, fixture), os.path.join(folder, "PIC.PCX"))
    command = [graflip, f"--screen={screen}", "PIC", "OUT"]
    done = subprocess.run(command, cwd=folder, stdin=subprocess.DEVNULL, capture_output=True, timeout=60)
    if done.returncode != 0:
        return [f"{name}: {' '.join(command)}: status {done.returncode}: {done.stderr.decode(errors='replace')}"]
    images = ["OUT.BSV"] if planes == 1 else [f"OUT.SV{k}" for k in range(1, 5)]
    done = run_pcbasic(folder, basic_program(screen, images), 200)
    shown_path = os.path.join(folder, "SCREEN.TXT")
    if done.returncode != 0 or not os.path.exists(shown_path):
        said = (done.stdout + done.stderr).decode(errors="replace")
        return [f"{name}: pcbasic status {done.returncode}: {said[-1000:]}"]
    with open(shown_path) as f:
        # GW-BASIC ends a text file with Ctrl-Z.
        shown = [line.strip() for line in f.read().rstrip("\x1a").splitlines()]
    if len(shown) != rows or any(len(line) != width for line in shown):
        return [f"{name}: PC-BASIC wrote {len(shown)} rows, not {rows} of {width} pixels"]

    with open(os.path.join(folder, "PIC.PCX"), "rb") as f:
        header = f.read(128)
    xmin, ymin, xmax, ymax = struct.unpack_from("<4h", header, 4)
    bytes_per_line, = struct.unpack_from("<H", header, 66)
    w, h = (xmax - xmin) % 65536 + 1, (ymax - ymin) % 65536 + 1
    ref = Image.open(os.path.join(fixtures, os.path.splitext(fixture)[0] + ".ref.png")).convert("RGB")
    if ref.size != (w, h):
        return [f"{name}: the reference is {ref.size}, the header says {w} x {h}"]
    with open(os.path.join(folder, "OUT.plt"), "rb") as f:
        plt = f.read()
    palette = [tuple(plt[1 + 3 * i:4 + 3 * i]) for i in range(len(plt) // 3)]

    # Centred: the top rows above, an odd spare row below; the left margin
    # the larger half of the spare bytes of a screen row.
    top = (rows - h) // 2
    kept = min(bytes_per_line, row_bytes)
    left = (row_bytes - kept + 1) // 2 * (8 // bits)
    across = min(w, kept * 8 // bits)
    wrong = []
    for y in range(rows):
        for x in range(width):
            got = int(shown[y][x], 16)
            px, py = x - left, y - top
            if 0 <= px < across and 0 <= py < h:
                want = tuple(v >> 2 for v in ref.getpixel((px, py)))
                ok = got < len(palette) and palette[got] == want
            else:
                want, ok = "colour 0", got == 0
            if not ok:
                wrong.append(f"({x}, {y}): colour {got}, want {want}")
    return [f"{name}: {len(wrong)} pixels wrong, the first {wrong[:4]}"] if wrong else []


work = tempfile.mkdtemp(prefix="graflip-pcbasic-")
with concurrent.futures.ThreadPoolExecutor(max_workers=4) as pool:
    results = list(pool.map(lambda case: run_case(work, *case), CASES))
failures = [f for result in results for f in result]
for f in failures:
    print(f"FAIL: {f}")
print(f"graflip.pcbasic: {len(CASES) - sum(1 for r in results if r)} passed, {sum(1 for r in results if r)} failed")
if failures:
    print(f"kept: {work}")
    sys.exit(1)
shutil.rmtree(work, ignore_errors=True)
