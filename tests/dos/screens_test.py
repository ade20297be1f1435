"""graflip's files on an emulated VGA: DOSBox's screenshots against
graflip-preview's PNG of the same files, pixel for pixel.

    screens_test.py HUEUP.COM VGAT.COM GRAFLIP GRAFLIP-PREVIEW FIXTURES

Needs an X display (dos_test.sh runs it under Xvfb). The DOS side does what
the example programs do: SCREEN 12 is mode 12h, every attribute black
(PALETTE i%, 0), each plane selected in the map mask and its file loaded,
then HUEUP NAME.plt; SCREEN 13 is mode 13h, HUEUP, then the image file;
SCREEN 11 (graflip --screen=11, 2 colours) is mode 11h, HUEUP, then the
image file, as its example program does too.
VGAT W then waits for a key; meanwhile the screenshot key (Ctrl-F5) goes to
DOSBox's window, and DOSBox writes the screen at the mode's own size.

DOSBox widens a 6-bit DAC value v to 8 bits as (v << 2) | (v >> 4), as
graflip-preview does: the ramp case shows all 64 levels on the screen and
checks that, so the pictures are compared at 8 bits, exactly.
"""
import os
import shutil
import struct
import subprocess
import sys
import tempfile

from PIL import Image

from dosbox import Dos, Failure, check_same_screen

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from checks import Checks  # noqa: E402

hueup_com, vgat_com, graflip, preview, fixtures = sys.argv[1:6]
checks = Checks("dos.screens")
check = checks.check

SIXTEEN = ["c16-640x480.pcx", "c16-13x37.pcx", "c16-100x37-at-100-50.pcx"]
TWO_FIFTY_SIX = ["c256-320x200-im.pcx", "c256-17x3-pil.pcx"]
ELEVEN = ["c2-640x480.pcx", "c2-100x37.pcx", "c2-17x5-pil.pcx"]
RESTORED = {"c16-640x480.pcx", "c256-320x200-im.pcx"}


def expand(v):
    return (v << 2) | (v >> 4)


work = tempfile.mkdtemp(prefix="hueup-screens-")
converted = os.path.join(work, "converted")
unlit = os.path.join(work, "no-palette")      # the same files without .plt
os.mkdir(converted)
os.mkdir(unlit)


def run(command, folder):
    done = subprocess.run(command, cwd=folder, stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                          stderr=subprocess.STDOUT, timeout=60)
    if done.returncode != 0:
        raise SystemExit(f"FAIL: {' '.join(command)} in {folder}: status {done.returncode}\n"
                         f"{done.stdout.decode('latin-1')}")


dos = Dos(hueup_com, vgat_com)
# (what, the PNG it must equal), in the order of the screenshots
shots = []
# (tag, what) of every HUEUP run, each to end with errorlevel 0, silent
hueup_runs = []
# (screenshot, fixture, palette file) of the SCREEN 11 pictures
elevens = []


def screenshot(what, want):
    shots.append((what, want))
    dos.step(f"vgat w READY{len(shots)}")


for index, fixture in enumerate(SIXTEEN + TWO_FIFTY_SIX + ELEVEN, 1):
    name = f"F{index}"
    shutil.copy(os.path.join(fixtures, fixture), os.path.join(converted, name + ".PCX"))
    run([graflip] + (["--screen=11"] if fixture in ELEVEN else []) + [name, name], converted)
    run([preview, name, name + ".png"], converted)
    images = [f for f in os.listdir(converted) if f.startswith(name + ".") and f[-4:].upper() in
              (".SV1", ".SV2", ".SV3", ".SV4", ".BSV")]
    for f in images + [name + ".plt"]:
        shutil.copy(os.path.join(converted, f), os.path.join(dos.c, f))
    for f in images:
        shutil.copy(os.path.join(converted, f), os.path.join(unlit, f))
    if fixture in SIXTEEN:
        dos.step("vgat m 12", "vgat k", f"vgat p {name}")
        t = dos.hueup(f"{name}.plt")
    else:
        dos.step("vgat m 11" if fixture in ELEVEN else "vgat m 13")
        t = dos.hueup(f"{name}.plt")
        dos.step(f"vgat b {name}.BSV")
    hueup_runs.append((t, f"HUEUP {name}.plt"))
    screenshot(f"{fixture} with HUEUP {name}.plt", os.path.join(converted, name + ".png"))
    if fixture in ELEVEN:
        elevens.append((len(shots), fixture, os.path.join(converted, name + ".plt")))
    if fixture in RESTORED:
        # HUEUP alone: the picture stays, in the mode's default colours,
        # which graflip-preview shows where there is no palette file.
        run([preview, name, name + ".png"], unlit)
        hueup_runs.append((dos.hueup(), f"HUEUP after {fixture}"))
        screenshot(f"{fixture} after HUEUP alone", os.path.join(unlit, name + ".png"))

# The ramp: every DAC level 0 to 63 in every component, pixel x of each row
# showing colour x.
ramp = [(i & 63, (7 * i) & 63, 63 - (i & 63)) for i in range(256)]
dos.put("RAMP.plt", bytes([255]) + b"".join(bytes(e) for e in ramp))
dos.put("RAMP.BSV", b"\xfd" + struct.pack("<HHH", 0xA000, 0, 64000) + bytes(x & 255 for _ in range(200) for x in range(320)))
for f in ("RAMP.plt", "RAMP.BSV"):
    shutil.copy(os.path.join(dos.c, f), os.path.join(converted, f))
run([preview, "RAMP", "RAMP.png"], converted)
dos.step("vgat m 13")
hueup_runs.append((dos.hueup("RAMP"), "HUEUP RAMP"))
dos.step("vgat b RAMP.BSV")
screenshot("the DAC ramp", os.path.join(converted, "RAMP.png"))
ramp_shot = len(shots)


try:
    taken = dos.screenshots(len(shots))
except Failure as failure:
    raise SystemExit(f"FAIL: {failure}\nthe DOS folder is kept: {dos.c}")

for tag, what in hueup_runs:
    out, level = dos.result(tag)
    check(out == "" and level == 0, f"{what}: errorlevel {level}, output {out!r}")

for (what, want), got in zip(shots, taken):
    check_same_screen(check, what, got, want)

# SCREEN 11 held against the picture too: netpbm's decode of the fixture,
# centred (the top rows above, a spare row below; the larger half of the
# spare bytes of the 80 on the left), in the palette file's colours as the
# DAC shows them; colour 0 round it.
for shot, fixture, palette_file in elevens:
    shown = Image.open(taken[shot - 1]).convert("RGB")
    ref = Image.open(os.path.join(fixtures, fixture[:-4] + ".ref.png")).convert("RGB")
    with open(os.path.join(fixtures, fixture), "rb") as f:
        bytes_per_line, = struct.unpack_from("<H", f.read(128), 66)
    with open(palette_file, "rb") as f:
        plt = f.read()
    background = tuple(expand(v) for v in plt[1:4])
    top, left = (480 - ref.size[1]) // 2, (80 - bytes_per_line + 1) // 2 * 8
    wrong = []
    for y in range(shown.size[1]):
        for x in range(shown.size[0]):
            inside = 0 <= x - left < ref.size[0] and 0 <= y - top < ref.size[1]
            want = tuple(expand(v >> 2) for v in ref.getpixel((x - left, y - top))) if inside else background
            if shown.getpixel((x, y)) != want:
                wrong.append(f"({x}, {y}): {shown.getpixel((x, y))}, want {want}")
    check(shown.size == (640, 480) and not wrong,
          f"{fixture} in mode 11h: {shown.size}, {len(wrong)} pixels off the picture, the first {wrong[:3]}")

# How DOSBox widens the DAC's 6 bits, read off the ramp.
shown = Image.open(taken[ramp_shot - 1]).convert("RGB")
wrong = {}
for x in range(256):
    for v, c in zip(ramp[x], shown.getpixel((x, 0))):
        if c != expand(v):
            wrong[v] = c
check(not wrong, f"DOSBox shows 6-bit levels as {sorted(wrong.items())[:8]}, not (v << 2) | (v >> 4)")

if checks.failed:
    print(f"kept: {work}, {dos.root}")
else:
    shutil.rmtree(work, ignore_errors=True)
    dos.remove()
checks.finish()
