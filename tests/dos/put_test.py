"""graflip's program of PUT arrays on an emulated VGA, on every screen:
DOSBox's screenshot of what its statements do, against graflip-preview's
PNG of the same conversion, pixel for pixel.

    put_test.py HUEUP.COM VGAT.COM GRAFLIP GRAFLIP-PREVIEW PUTT.COM FIXTURES

Needs an X display (dos_test.sh runs it under Xvfb). Each fixture is
converted with graflip --put --screen=N, answering y for its GRAFLIP.BAS.
QBasic itself is not here, so the tests' PUTT.COM does the program's steps
in their order, as read from the program: the mode of its SCREEN (VGAT M),
its colour lines' reads of the attribute controller and writes to the DAC
(PUTT C, for the palette file the program OPENs), then for each band its
BLOAD into one buffer and its PUT (x, y), PSET at the place the program
gives (PUTT P). VGAT W then waits while the screenshot is taken.

DOSBox widens the DAC's 6 bits as graflip-preview does (tests/dos/
screens_test.py checks that), so the screens are compared at 8 bits.
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile

from dosbox import Dos, Failure, check_same_screen

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from checks import Checks  # noqa: E402

hueup_com, vgat_com, graflip, preview, putt_com, fixtures = sys.argv[1:7]
checks = Checks("dos.put")
check = checks.check

# SCREEN: its BIOS mode, and a fixture whose colours no card of old shows
# (so that the program loads its palette file); some smaller than the
# screen, so that the bands stand in from its edges.
CASES = [
    (1, "04", "c4-100x37.pcx"),
    (2, "06", "c2-640x200.pcx"),
    (7, "0D", "c16-320x200.pcx"),
    (8, "0E", "c16-640x200.pcx"),
    (9, "10", "c16-640x350.pcx"),
    (11, "11", "c2-100x37.pcx"),
    (12, "12", "c16-333x479.pcx"),
    (13, "13", "c256-300x150-im.pcx"),
]

work = tempfile.mkdtemp(prefix="graflip-put-")


def run(command, folder, stdin=b""):
    done = subprocess.run(command, cwd=folder, input=stdin, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                          timeout=60)
    if done.returncode != 0:
        raise SystemExit(f"FAIL: {' '.join(command)} in {folder}: status {done.returncode}\n"
                         f"{done.stdout.decode('latin-1')}")


dos = Dos(hueup_com, vgat_com)
dos.put("PUTT.COM", open(putt_com, "rb").read())
shots = []   # (what, the PNG it must equal)
tags = []    # (tag, what) of each PUTT step, to end with errorlevel 0, silent

for index, (screen, mode, fixture) in enumerate(CASES, 1):
    folder = os.path.join(work, f"S{screen}")
    os.mkdir(folder)
    name = f"P{index}"
    shutil.copy(os.path.join(fixtures, fixture), os.path.join(folder, name + ".PCX"))
    run([graflip, "--put", f"--screen={screen}", name, name], folder, stdin=b"y")
    run([preview, f"--screen={screen}", name, "WANT.png"], folder)
    with open(os.path.join(folder, "GRAFLIP.BAS"), "rb") as f:
        program = f.read().decode("ascii")
    what = f"SCREEN {screen}, {fixture}"
    check(f"\r\nSCREEN {screen}\r\n" in program, f"{what}: the program sets no SCREEN {screen}")
    opened = re.findall(r'OPEN "([^"]+)" FOR BINARY', program)
    loads = re.findall(r'BLOAD "([^"]+)", VARPTR\(BAND%\(0\)\)\r\nDEF SEG\r\nPUT \((\d+), (\d+)\), BAND%\(0\), PSET',
                       program)
    if not check(opened == [f"{name}.plt"] and loads, f"{what}: the program opens {opened}, loads {loads}"):
        continue
    for f in [opened[0]] + [file for file, _, _ in loads]:
        shutil.copy(os.path.join(folder, f), os.path.join(dos.c, f))
    dos.step(f"vgat m {mode}")
    steps = [f"putt c {opened[0]}"] + [f"putt p {file} {x} {y}" for file, x, y in loads]
    for step in steps:
        t = dos.tag()
        dos.step(f"{step} >{t}.TXT", f"call lvl {t}.LVL")
        tags.append((t, f"{what}: {step}"))
    shots.append((f"{what} in {len(loads)} band{'s' if len(loads) > 1 else ''}", os.path.join(folder, "WANT.png")))
    dos.step(f"vgat w READY{len(shots)}")


try:
    taken = dos.screenshots(len(shots))
except Failure as failure:
    raise SystemExit(f"FAIL: {failure}\nthe DOS folder is kept: {dos.c}")

for tag, what in tags:
    out, level = dos.result(tag)
    check(out == "" and level == 0, f"{what}: errorlevel {level}, output {out!r}")

for (what, want), got in zip(shots, taken):
    check_same_screen(check, what, got, want)

if checks.failed:
    print(f"kept: {work}, {dos.root}")
else:
    shutil.rmtree(work, ignore_errors=True)
    dos.remove()
checks.finish()
