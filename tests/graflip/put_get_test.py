"""graflip --put's arrays against those that another BASIC's own GET makes
of the same picture, drawn with PSET where the bands stand:

    put_get_test.py pcbasic GRAFLIP FIXTURES PYTHONPATH   SCREEN 1, 2, 7, 8 and 9
    put_get_test.py qb64 GRAFLIP FIXTURES QB64PE          SCREEN 11, 12 and 13

PC-BASIC (a GW-BASIC emulator, from PYTHONPATH where it is not empty) has
no SCREEN 11, 12 or 13; QB64 Phoenix Edition has them all, but its GET in
SCREEN 1 packs a row wrongly where the width is not a multiple of 4, so
each BASIC takes the screens it gets right.

For each case a fixture (a PCX file from a real encoder) is converted with
graflip --put --screen=N, and its pixels' colour numbers are read here from
the PCX, the reading held against netpbm's pcxtoppm: the numbers and its
colours must stand for one another, pixel for pixel. The band files must
stand where the BSAVE files of graflip without --put put the picture,
centred: their headers' offsets are checked against the place worked out
here. Then a BASIC program, in that screen, PSETs the picture's rows at
their places on the screen and GETs them, and the words GET wrote must be
the band files' words:
  - rows: the picture's first, middle and last row, and the first of each
    band, each drawn alone and got as an array of one row, against that
    row of its band (the width word, a height of 1, the row's bytes);
  - whole: the whole picture drawn, each band got whole, against its file's
    array, word for word.
PC-BASIC is slow at PSET, so a large picture is checked by its rows, a
small one whole; QB64 checks every picture whole.
"""
import concurrent.futures
import os
import shutil
import struct
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from pcbasic_run import run_pcbasic  # noqa: E402

kind = sys.argv[1]
graflip, fixtures = (os.path.abspath(a) for a in sys.argv[2:4])
tool = os.path.abspath(sys.argv[4]) if sys.argv[4] else ""

# SCREEN: bits a pixel in a plane, planes, width, rows, bytes a row, banks, segment
SCREENS = {
    1: (2, 1, 320, 200, 80, 2, 0xB800),
    2: (1, 1, 640, 200, 80, 2, 0xB800),
    7: (1, 4, 320, 200, 40, 1, 0xA000),
    8: (1, 4, 640, 200, 80, 1, 0xA000),
    9: (1, 4, 640, 350, 80, 1, 0xA000),
    11: (1, 1, 640, 480, 80, 1, 0xA000),
    12: (1, 4, 640, 480, 80, 1, 0xA000),
    13: (8, 1, 320, 200, 320, 1, 0xA000),
}

# (screen, fixture, "rows" or "whole"): each screen at its full size, its
# rows (more than one band in SCREEN 9 and 12), and a small picture of an
# odd width whole.
CASES = {
    "pcbasic": [
        (1, "c4-320x200.pcx", "rows"), (1, "c4-9x5.pcx", "whole"),
        (2, "c2-640x200.pcx", "rows"), (2, "c2-17x5-pil.pcx", "whole"),
        (7, "c16-320x200.pcx", "rows"), (7, "c16-9x5.pcx", "whole"),
        (8, "c16-640x200.pcx", "rows"), (8, "c16-17x1.pcx", "whole"),
        (9, "c16-640x350.pcx", "rows"), (9, "c16-13x37.pcx", "whole"),
    ],
    "qb64": [
        (11, "c2-640x480.pcx", "whole"), (11, "c2-9x5.pcx", "whole"),
        (12, "c16-640x480.pcx", "whole"), (12, "c16-13x37.pcx", "whole"),
        (13, "c256-320x200-im.pcx", "whole"), (13, "c256-13x5-pil.pcx", "whole"),
    ],
}[kind]


class Picture:
    """A PCX file's pixels as colour numbers, row by row."""

    def __init__(self, path):
        with open(path, "rb") as f:
            data = f.read()
        self.bits, = struct.unpack_from("B", data, 3)
        xmin, ymin, xmax, ymax = struct.unpack_from("<4h", data, 4)
        self.planes, = struct.unpack_from("B", data, 65)
        self.bytes_per_line, = struct.unpack_from("<H", data, 66)
        self.width, self.height = (xmax - xmin) % 65536 + 1, (ymax - ymin) % 65536 + 1
        end = len(data) - 769 if self.bits == 8 else len(data)
        line = self.bytes_per_line * self.planes
        decoded, at = bytearray(), 128
        while len(decoded) < line * self.height and at < end:
            if data[at] >= 0xC0:
                decoded += bytes([data[at + 1]]) * (data[at] & 0x3F)
                at += 2
            else:
                decoded.append(data[at])
                at += 1
        per_byte = 8 // self.bits
        self.rows = []
        for y in range(self.height):
            row = []
            for x in range(self.width):
                value = 0
                for p in range(self.planes):
                    byte = decoded[y * line + p * self.bytes_per_line + x // per_byte]
                    value |= (byte >> (8 - self.bits * (x % per_byte + 1)) & (1 << self.bits) - 1) << (p * self.bits)
                row.append(value)
            self.rows.append(row)


def netpbm_agrees(path, picture):
    """Why pcxtoppm's pixels do not stand for the colour numbers one for one,
    or None where they do."""
    done = subprocess.run(["pcxtoppm", path], capture_output=True, timeout=60)
    if done.returncode != 0:
        return f"pcxtoppm: status {done.returncode}: {done.stderr.decode(errors='replace')}"
    ppm = done.stdout
    fields, at = [], 0
    while len(fields) < 4:
        while ppm[at:at + 1].isspace():
            at += 1
        start = at
        while not ppm[at:at + 1].isspace():
            at += 1
        fields.append(ppm[start:at])
    width, height = int(fields[1]), int(fields[2])
    if (width, height) != (picture.width, picture.height):
        return f"pcxtoppm: {width} x {height}"
    rgb = ppm[at + 1:]
    colour_of, number_of = {}, {}
    for y in range(height):
        for x in range(width):
            number, colour = picture.rows[y][x], rgb[3 * (y * width + x):3 * (y * width + x) + 3]
            if colour_of.setdefault(number, colour) != colour or number_of.setdefault(colour, number) != number:
                return f"pcxtoppm: ({x}, {y}) is {tuple(colour)}, colour number {number}"
    return None


def words(data):
    return [w for (w,) in struct.iter_unpack("<H", data)]


def place(screen, x, y):
    """The display memory offset of pixel x, y's byte."""
    bits, _, _, _, row_bytes, banks, _ = SCREENS[screen]
    return (y % banks) * 0x2000 + (y // banks) * row_bytes + x * bits // 8


def bands_of(folder, name, screen, picture):
    """The band files' arrays and places, each checked against the centred
    place; or a fault."""
    bits, planes, width, rows, row_bytes, banks, segment = SCREENS[screen]
    kept = min(picture.bytes_per_line, row_bytes)
    x = (row_bytes - kept + 1) // 2 * (8 // bits)
    top = (rows - picture.height) // 2
    bands, first = [], 0
    for k in range(1, 10):
        path = os.path.join(folder, f"OUT.PU{k}")
        if not os.path.exists(path):
            break
        with open(path, "rb") as f:
            data = f.read()
        marker, seg, offset, length = struct.unpack_from("<BHHH", data)
        array = data[7:]
        if (marker, seg, length) != (0xFD, segment, len(array)) or length % 2 or length > 65534:
            return f"{name}: OUT.PU{k}'s header {marker:#x} {seg:#x} {length}, for {len(array)} bytes"
        height = words(array[2:4])[0]
        if offset != place(screen, x, top + first):
            return f"{name}: OUT.PU{k} is at offset {offset:#x}, not {place(screen, x, top + first):#x}"
        bands.append((first, height, array))
        first += height
    if first != picture.height:
        return f"{name}: the bands hold {first} rows of the picture's {picture.height}"
    return bands, x, top


def row_bytes_of(screen, array):
    """The bytes of one row of an array, every plane."""
    _, planes, *_ = SCREENS[screen]
    return planes * ((words(array[:2])[0] + 7) // 8)


def gets_of(screen, bands, picture, how):
    """The arrays to GET: (first row, rows, the words graflip wrote for them)."""
    if how == "whole":
        return [(first, height, words(array)) for first, height, array in bands]
    gets = []
    for r in sorted({0, picture.height // 2, picture.height - 1} | {first for first, _, _ in bands}):
        first, height, array = next(b for b in bands if b[0] <= r < b[0] + b[1])
        n = row_bytes_of(screen, array)
        row = array[:2] + struct.pack("<H", 1) + array[4 + (r - first) * n:4 + (r - first + 1) * n]
        gets.append((r, 1, words(row + b"\0" * (len(row) % 2))))
    return gets


def drawn_rows(picture, gets):
    return sorted({r for first, height, _ in gets for r in range(first, first + height)})


def pcbasic_program(screen, picture, x, top, gets):
    lines = []

    def add(text):
        lines.append(f"{10 * (len(lines) + 1)} {text}")

    most = max(len(w) for _, _, w in gets)
    add("DEFINT A-Z")
    add(f"SCREEN {screen}")
    add(f"DIM G%({most})")
    rows = drawn_rows(picture, gets)
    add(f"FOR K = 1 TO {len(rows)}: READ Y")
    add(f"FOR X = 0 TO {picture.width - 1}: READ V: PSET ({x} + X, {top} + Y), V: NEXT X")
    add("NEXT K")
    add('OPEN "GET.TXT" FOR OUTPUT AS #1')
    add(f"FOR K = 1 TO {len(gets)}: READ Y, H, N")
    add(f"FOR I = 0 TO {most}: G%(I) = 0: NEXT I")
    add(f"GET ({x}, {top} + Y)-({x + picture.width - 1}, {top} + Y + H - 1), G%")
    add("FOR I = 0 TO N - 1: PRINT #1, G%(I);: NEXT I: PRINT #1, \"\"")
    add("NEXT K")
    add("CLOSE #1")
    add("SYSTEM")
    for r in rows:
        values = [r] + picture.rows[r]
        for i in range(0, len(values), 20):
            add("DATA " + ",".join(str(v) for v in values[i:i + 20]))
    for first, height, want in gets:
        add(f"DATA {first},{height},{len(want)}")
    return "".join(line + "\r\n" for line in lines)


def qb64_program(screen, picture, x, top, gets):
    most = max(len(w) for _, _, w in gets)
    lines = ["DEFINT A-Z", f"SCREEN {screen}", f"DIM G%({most})", "DIM row AS STRING",
             'OPEN "PIX.BIN" FOR BINARY AS #1', f"row = SPACE$({picture.width})",
             f"FOR y = 0 TO {picture.height - 1}", "GET #1, , row",
             f"FOR x = 0 TO {picture.width - 1}: PSET ({x} + x, {top} + y), ASC(row, x + 1): NEXT x",
             "NEXT y", "CLOSE #1", 'OPEN "GET.TXT" FOR OUTPUT AS #2']
    for first, height, want in gets:
        lines += [f"FOR i = 0 TO {most}: G%(i) = 0: NEXT i",
                  f"GET ({x}, {top + first})-({x + picture.width - 1}, {top + first + height - 1}), G%(0)",
                  f"FOR i = 0 TO {len(want) - 1}: PRINT #2, G%(i);: NEXT i: PRINT #2, \"\""]
    lines += ["CLOSE #2"]
    return "\n".join(lines) + "\n"


def read_gets(path):
    with open(path) as f:
        # GW-BASIC ends a text file with Ctrl-Z.
        return [[int(v) & 0xFFFF for v in line.split()] for line in f.read().rstrip("\x1a").splitlines() if line.strip()]


def gets_in_pcbasic(folder, program):
    done = run_pcbasic(folder, program, 200, tool)
    path = os.path.join(folder, "GET.TXT")
    if done.returncode != 0 or not os.path.exists(path):
        return f"pcbasic status {done.returncode}: {(done.stdout + done.stderr).decode(errors='replace')[-1000:]}"
    return read_gets(path)


def run_qb64(folder, program, picture):
    sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "qb64"))
    from qb64 import Failure, Qb64
    pixels = bytes(v for row in picture.rows for v in row)
    try:
        run = Qb64(tool).run(program, files={"PIX.BIN": pixels}, keep=True)
    except Failure as f:
        return str(f)
    try:
        if run.error:
            return f"QB64: runtime error {run.error}"
        return read_gets(os.path.join(run.files, "GET.TXT"))
    finally:
        shutil.rmtree(run.files, ignore_errors=True)


def run_case(work, screen, fixture, how):
    """Answers a list of what was wrong, empty when every array is GET's."""
    name = f"{os.path.splitext(fixture)[0]} on SCREEN {screen}"
    folder = os.path.join(work, f"{screen}-{os.path.splitext(fixture)[0]}")
    os.mkdir(folder)
    shutil.copy(os.path.join(fixtures, fixture), os.path.join(folder, "PIC.PCX"))
    command = [graflip, "--put", f"--screen={screen}", "PIC", "OUT"]
    done = subprocess.run(command, cwd=folder, stdin=subprocess.DEVNULL, capture_output=True, timeout=60)
    if done.returncode != 0:
        return [f"{name}: {' '.join(command)}: status {done.returncode}: {done.stderr.decode(errors='replace')}"]
    picture = Picture(os.path.join(folder, "PIC.PCX"))
    why = netpbm_agrees(os.path.join(folder, "PIC.PCX"), picture)
    if why:
        return [f"{name}: {why}"]
    found = bands_of(folder, name, screen, picture)
    if isinstance(found, str):
        return [found]
    bands, x, top = found
    gets = gets_of(screen, bands, picture, how)
    if kind == "pcbasic":
        got = gets_in_pcbasic(folder, pcbasic_program(screen, picture, x, top, gets))
    else:
        got = run_qb64(folder, qb64_program(screen, picture, x, top, gets), picture)
    if isinstance(got, str):
        return [f"{name}: {got}"]
    wrong = []
    for k, (first, height, want) in enumerate(gets):
        have = got[k] if k < len(got) else None
        if have != want:
            at = next((i for i in range(len(want)) if not have or i >= len(have) or have[i] != want[i]), None)
            wrong.append(f"{name}: rows {first} to {first + height - 1}: GET's word {at} is "
                         f"{have[at] if have and at is not None and at < len(have) else None}, graflip's "
                         f"{want[at] if at is not None else None} ({len(have or [])} and {len(want)} words)")
    return wrong


work = tempfile.mkdtemp(prefix=f"graflip-put-{kind}-")
with concurrent.futures.ThreadPoolExecutor(max_workers=4) as pool:
    results = list(pool.map(lambda case: run_case(work, *case), CASES))
failures = [f for result in results for f in result]
for f in failures:
    print(f"FAIL: {f}")
print(f"graflip.put_get.{kind}: {len(CASES) - sum(1 for r in results if r)} passed, "
      f"{sum(1 for r in results if r)} failed")
if failures:
    print(f"kept: {work}")
    sys.exit(1)
shutil.rmtree(work, ignore_errors=True)
