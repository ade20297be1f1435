"""The QB64 harness (qb64.py) against programs whose screens are known.

    screens_test.py QB64PE

Each of SCREEN 1, 2, 7, 8, 9, 11, 12 and 13 gets a program that PSETs a
few pixels, the corners among them, in known colours, the screen's last
colour among them, and sets one colour the screen's way (6-bit red, green
and blue in 11, 12 and 13; a colour number of the CGA's or EGA's in the
others); the harness must read back its size, those pixels, colour 0
everywhere else, and that colour. Then the harness's own work: the visible
page against the active one (SCREEN 7, , 1, 0 and PCOPY), a loop stopped
after a number of rounds, END and SYSTEM in the middle of a program and
in a one-line IF, and a runtime error named at the program's own line.
"""
import os
import sys

from qb64 import Failure, Qb64

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from checks import Checks  # noqa: E402

qb64 = Qb64(sys.argv[1])
checks = Checks("qb64.screens")
check = checks.check


def run(what, program, **options):
    try:
        return qb64.run(program, **options)
    except Failure as f:
        check(False, f"{what}: {f}")
        return None


# SCREEN: size, its last colour, a PALETTE statement and the colour it sets
SCREENS = {
    1: (320, 200, 3, "PALETTE 2, 14", (255, 255, 85)),
    2: (640, 200, 1, "PALETTE 1, 12", (255, 85, 85)),
    7: (320, 200, 15, "PALETTE 5, 2", (0, 170, 0)),
    8: (640, 200, 15, "PALETTE 5, 9", (85, 85, 255)),
    9: (640, 350, 15, "PALETTE 5, 20", (170, 85, 0)),
    11: (640, 480, 1, "PALETTE 1, 21 + 256 * 42 + 65536 * 63", (85, 170, 255)),
    12: (640, 480, 15, "PALETTE 5, 21 + 256 * 42 + 65536 * 63", (85, 170, 255)),
    13: (320, 200, 255, "PALETTE 200, 63 + 256 * 0 + 65536 * 21", (255, 0, 85)),
}

for screen, (width, height, last, palette, rgb) in SCREENS.items():
    what = f"SCREEN {screen}"
    attribute = int(palette.split()[1].rstrip(","))
    pixels = {(0, 0): last, (width - 1, 0): 1, (0, height - 1): 1, (width - 1, height - 1): last,
              (width // 2 + 1, height // 3): attribute}
    program = "\n".join([f"SCREEN {screen}", palette] +
                        [f"PSET ({x}, {y}), {c}" for (x, y), c in pixels.items()])
    done = run(what, program)
    if done is None:
        continue
    shown = done.screen
    if not check(shown is not None and (shown.width, shown.height) == (width, height),
                 f"{what}: {shown and (shown.width, shown.height)}, not {width} x {height}; {done.output}"):
        continue
    wrong = [(x, y, shown.pixel(x, y)) for y in range(height) for x in range(width)
             if shown.pixel(x, y) != pixels.get((x, y), 0)]
    check(not wrong, f"{what}: {len(wrong)} pixels wrong (x, y, colour), the first {wrong[:5]}")
    check(shown.palette[attribute] == rgb, f"{what}: {palette} made {shown.palette[attribute]}, not {rgb}")
    check(shown.palette[0] == (0, 0, 0), f"{what}: colour 0 is {shown.palette[0]}")

# Drawn on page 1 while page 0 shows: the visible page stays empty until
# PCOPY, the active one has the drawing all along.
PAGES = """SCREEN 7, , 1, 0
PSET (5, 6), 9
PALETTE 9, 4
{copy}
"""
for copy, visible in (("", 0), ("PCOPY 1, 0", 9)):
    for page, want in (("active", 9), ("visible", visible)):
        what = f"SCREEN 7, , 1, 0{', ' + copy if copy else ''}: the {page} page"
        done = run(what, PAGES.format(copy=copy), page=page)
        if done and check(done.screen is not None, f"{what}: no screen; {done.output}"):
            check(done.screen.colours() == ({want: 1, 0: 320 * 200 - 1} if want else {0: 320 * 200}) and
                  done.screen.pixel(5, 6) == want, f"{what}: colours {done.screen.colours()}, want {want} at (5, 6)")
            if want:
                check(done.screen.rgb(5, 6) == (170, 0, 0), f"{what}: colour 9 is {done.screen.rgb(5, 6)}")

# A player that never ends, stopped at the start of its loop's line 4 the
# 25th time: 24 rounds have drawn their pixel. The line has a line number,
# which a GOTO jumps to.
LOOP = """10 SCREEN 13
20 X = 0
30 T = TIMER
40 PSET (X, 0), 1
50 X = X + 1
60 IF TIMER - T < 1000 THEN GOTO 40
70 PRINT "not stopped"
"""
done = run("the player", LOOP, stop_at=(4, 25))
if done and check(done.screen is not None, f"the player: no screen; {done.output}"):
    check(done.screen.colours() == {1: 24, 0: 320 * 200 - 24} and done.screen.pixel(23, 0) == 1,
          f"the player stopped at line 4 the 25th time: {done.screen.colours()}")

# END and SYSTEM, in a one-line IF and on a line of their own, with END IF
# and END SUB beside them: the screen is saved where the program ends, at
# the first that runs (line 7), and not at the one passed over (line 3).
ENDS = """SCREEN 13
DECLARE SUB dot (c%)
IF 1 = 2 THEN {end} ELSE dot 3
IF 1 = 1 THEN
    dot 4
END IF
{last}
dot 5
SUB dot (c%)
PSET (0, 0), c%
END SUB
"""
for end, last in (("END", "END"), ("SYSTEM", "IF POINT(0, 0) = 4 THEN SYSTEM: PRINT \"after\"")):
    what = f"{end} in line 3, {last} in line 7"
    done = run(what, ENDS.format(end=end, last=last))
    if done and check(done.screen is not None, f"{what}: no screen; {done.output}"):
        check(done.screen.pixel(0, 0) == 4, f"{what}: the screen's (0, 0) is {done.screen.pixel(0, 0)}, not 4")

# A runtime error names the line of the program, END replaced before it.
ERROR = """SCREEN 12
IF 1 = 2 THEN END
PSET (1, 1), 2
OPEN "NOFILE.DAT" FOR INPUT AS #1
"""
done = run("a runtime error", ERROR, seconds=30)
if done:
    check(done.error == (4, "File not found") and done.screen is None,
          f"a runtime error: {done.error}, screen {done.screen}; {done.output}")

checks.finish()
