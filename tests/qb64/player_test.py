"""graflip-sprites' player of frames (sprites/player_program.h), run in
QB64 (qb64.py) as it is written, with its files and its background's:

    player_test.py QB64PE GRAFLIP GRAFLIP-PREVIEW GRAFLIP-SPRITES FIXTURES

On SCREEN 7 and 9, which have two pages, and 1 and 13, which have one (in
SCREEN 1 QB64's GET packs a row right only in whole bytes), a sheet of
four frames (tests/sprites/player_frames.py) over a picture of graflip
--put (SCREEN 9's screen is found from the picture's bands, without
--screen). The player is stopped once it shows frame k, for k = 1, 2 and
the last (at the first line after WaitFrame:, reached the k-th time), and
the screen saved must be the background with frame k at the player's
place (PLAYX, PLAYY and the box's offset), every pixel, in its colours as
6-bit levels: the background as graflip-preview shows the picture's
files, the frame's pixels as the sheet has them, so that what the frame
before covered is seen to be put back. On SCREEN 7 and 9 the page saved
is the one shown, and so is the page at frame k's last PUT, half drawn
on page 1: it must still show frame k - 1 (nothing at all before the
first PCOPY). --move and --wait-retrace are in two of the runs, so that
their lines are QB64's too.

It prints a table of screen, k, page and the pixels that differ, and fails
where any do.
"""
import os
import shutil
import sys
import tempfile

here = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(here, "..", "sprites"))
sys.path.insert(0, os.path.join(here, "..", "support"))

import player_frames as pf  # noqa: E402
from checks import Checks  # noqa: E402
from qb64 import Failure, Qb64  # noqa: E402

qb64_path, graflip, preview, sprites_program, fixtures = sys.argv[1:6]
qb64 = Qb64(qb64_path)
table = []
checks = Checks("qb64.player")
check = checks.check


# screen, the background's fixture, --screen given, more options
CASES = [
    (1, "c4-100x37.pcx", True, []),
    (7, "c16-100x37-at-100-50.pcx", True, []),
    (9, "c16-640x350.pcx", False, ["--move"]),
    (13, "c256-300x150-im.pcx", True, ["--wait-retrace"]),
]

for screen, fixture, named, more in CASES:
    what = f"SCREEN {screen}"
    folder = tempfile.mkdtemp(prefix="graflip-qb64-player-")
    try:
        palette = pf.make_background(graflip, fixtures, fixture, screen, folder)
        background, width, height = pf.preview_screen(preview, folder, "BACK", screen)
        frames = pf.make_sheet(os.path.join(folder, "walk.png"), palette, seed=screen)
        pf.run_tool([sprites_program] + ([f"--screen={screen}"] if named else []) +
                    ["--frames", f"--cell={pf.CELL_W}x{pf.CELL_H}", f"--count={pf.FRAMES}", "--key=FF00FF",
                     "--delay=60", "--background=BACK"] + more + ["walk.png", "WALK"], folder)
        os.remove(os.path.join(folder, "walk.png"))
        with open(os.path.join(folder, "WALK.BAS"), "rb") as f:
            text = f.read().decode("ascii")
        lines = text.split("\r\n")
        consts = pf.program_consts(text)
        two_pages = lines[lines.index("DEFINT A-Z") + 1] == f"SCREEN {screen}, , 1, 0"
        check(two_pages == (screen in (7, 9)), f"{what}: {'two pages' if two_pages else 'one page'}")
        for n, (x, y, _, _) in enumerate(pf.BOXES):
            check((consts.get(f"FRM{n}X"), consts.get(f"FRM{n}Y")) == (x, y), f"{what}: frame {n}'s offset")
        shown_at = lines.index("WaitFrame:") + 2
        last_put = max(n for n, line in enumerate(lines, 1) if line.endswith("(BOXE(f)), OR"))
        files = {name: open(os.path.join(folder, name), "rb").read() for name in os.listdir(folder)}
        del files["WALK.BAS"]
        blank = [(0, palette[0])] * (width * height)
        for k in (1, 2, pf.FRAMES):
            stops = [("shown", shown_at, "visible" if two_pages else "active",
                      pf.composite(background, width, frames, k - 1, consts))]
            if two_pages:
                stops.append(("half drawn", last_put, "visible",
                              blank if k == 1 else pf.composite(background, width, frames, k - 2, consts)))
            for stop, line, page, want in stops:
                name = f"{what}, frame {k}, {stop}, {page} page"
                try:
                    done = qb64.run(text, files=files, stop_at=(line, k), page=page)
                except Failure as f:
                    check(False, f"{name}: {f}")
                    continue
                shot = done.screen
                if not check(done.error is None and shot is not None and (shot.width, shot.height) == (width, height),
                             f"{name}: error {done.error}, {done.output[-300:]!r}"):
                    continue
                wrong = [(i % width, i // width) for i in range(width * height)
                         if pf.level(shot.rgb(i % width, i // width)) != pf.level(want[i][1])]
                table.append((screen, k, f"{stop} ({page} page)", len(wrong)))
                check(not wrong, f"{name}: {len(wrong)} pixels differ, the first at {wrong[:4]}")
    except (Failure, pf.Failure, OSError, ValueError) as f:
        check(False, f"{what}: {f}")
    finally:
        shutil.rmtree(folder, ignore_errors=True)

print("screen  frame  when                      pixels that differ")
for screen, k, when, wrong in table:
    print(f"{screen:>6}  {k:>5}  {when:<24}  {wrong}")
checks.finish()
