"""QB64 Phoenix Edition for the tests of the BASIC programs graflip writes:
a program is compiled by qb64pe and run under Xvfb, in a folder of its own
with the files it needs, and the screen it drew is read back.

    qb64 = Qb64(os.environ["GRAFLIP_QB64"])
    run = qb64.run(program, files={"PIC.BSV": data}, stop_at=None, page="active")
    run.screen.pixel(x, y), run.screen.rgb(x, y), run.error, run.output

The program runs as a copy with lines added that save the screen, every
pixel's colour number by POINT and each colour number's RGB by
_PALETTECOLOR, into a file, and then end it by SYSTEM: QB64's END, and the
end of the program, print "Press any key to continue" and wait for a key
that never comes. So the copy saves the screen
  - where the program ends: at each END and SYSTEM statement (not END IF,
    END SUB and the like), which becomes the saving and SYSTEM, and after
    its last line (QB64 runs the lines after a SUB as the main program's
    too);
  - or, with stop_at=(LINE, TIMES), at the start of line LINE (counted
    from 1, after its line number if it has one) once it is reached for
    the TIMES-th time: a player that loops for ever is stopped after that
    many frames.
The copy's lines keep their numbers, so that a runtime error names the
program's own line.

Which page: QB64 keeps each page of a screen as an image. SCREEN sets
_DEST and _SOURCE (what PSET draws on and what POINT reads) to the active
page, and the function _DISPLAY gives the page that is shown, which
SCREEN , , , VPAGE changes and PCOPY copies onto, and which the window
shows as it is (while the program has not taken over the display with the
statement _DISPLAY).
page="active" reads _DEST, as QBasic's POINT reads the active page;
page="visible" reads _DISPLAY, what the user sees. The pages of a screen
share one palette, as on the VGA. (_SAVEIMAGE without a handle saves the
shown page too, but as RGB; POINT keeps the colour numbers.)

Under Xvfb no key ever comes: INKEY$ is always "", and SLEEP without a
time, INPUT and a loop that waits for a key wait for ever; stop_at their
line. TIMER, SLEEP N, _LIMIT and WAIT &H3DA, 8 (about 60 a second) keep
real time.

A runtime error is printed ("Runtime error: Line: N (in main module)",
its message, "Continue?") and waits in a message box; the run is ended
there, and run.error holds the line and the message. A run is bounded in
time; a program that neither ends nor reaches stop_at fails the run with
what it printed.

qb64pe compiles in its own tree, in a temporary folder whose choice is not
safe against another qb64pe started at the same moment: compiles are one
at a time (a lock file beside qb64pe), runs are not.
"""
import fcntl
import os
import re
import shutil
import signal
import subprocess
import tempfile
import threading
import time

SHOT = "GRAFLIP.SHOT"

# The lines added at the end of the copy. graflip.shot writes the page:
# a line "WIDTH HEIGHT BYTES-A-PIXEL", then for an 8-bit page a byte a
# pixel, row by row, and the page's 256 colours as red, green, blue.
SAVING = """
CALL graflip.shot: SYSTEM
SUB graflip.at (times AS LONG)
STATIC reached AS LONG
reached = reached + 1
IF reached >= times THEN CALL graflip.shot: SYSTEM
END SUB
SUB graflip.shot
DIM page AS LONG, was AS LONG, f AS LONG, x AS LONG, y AS LONG, w AS LONG, h AS LONG, i AS LONG
DIM c AS _UNSIGNED LONG, row AS STRING, head AS STRING
was = _SOURCE
page = {page}
w = _WIDTH(page): h = _HEIGHT(page)
f = FREEFILE
OPEN "{path}" FOR OUTPUT AS #f: CLOSE #f
OPEN "{path}" FOR BINARY AS #f
head = LTRIM$(STR$(w)) + STR$(h) + STR$(_PIXELSIZE(page)) + CHR$(10)
PUT #f, , head
IF _PIXELSIZE(page) = 1 THEN
    _SOURCE page
    row = SPACE$(w)
    FOR y = 0 TO h - 1
        FOR x = 0 TO w - 1
            MID$(row, x + 1, 1) = CHR$(POINT(x, y))
        NEXT
        PUT #f, , row
    NEXT
    row = SPACE$(768)
    FOR i = 0 TO 255
        c = _PALETTECOLOR(i, page)
        MID$(row, 3 * i + 1, 3) = CHR$(_RED32(c)) + CHR$(_GREEN32(c)) + CHR$(_BLUE32(c))
    NEXT
    PUT #f, , row
    _SOURCE was
END IF
CLOSE #f
END SUB
"""

PAGES = {"active": "_DEST", "visible": "_DISPLAY"}

# A bare END or SYSTEM statement: not END IF and the like, nor a name that
# holds the word.
BARE_END = re.compile(r"(?<![\w.$%&!#])(?:END|SYSTEM)(?=[ \t]*(?:$|:|'|ELSE\b))", re.I)
LINE_NUMBER = re.compile(r"[ \t]*\d+[ \t]*")
RUNTIME_ERROR = re.compile(r"Runtime error: Line: (\d+) \(in ([^)]*)\)\r?\n([^\r\n]*)")


class Failure(Exception):
    pass


class Screen:
    """A page as POINT read it: its size, the colour number of each pixel
    (row by row) and the page's 256 colours as (r, g, b) of 8 bits."""

    def __init__(self, width, height, pixels, palette):
        self.width, self.height, self.pixels, self.palette = width, height, pixels, palette

    def pixel(self, x, y):
        return self.pixels[y * self.width + x]

    def rgb(self, x, y):
        return self.palette[self.pixel(x, y)]

    def colours(self):
        """{colour number: pixels of it}"""
        counts = {}
        for p in self.pixels:
            counts[p] = counts.get(p, 0) + 1
        return counts


class Run:
    """One run: its screen (None where it saved none), its runtime error
    as (line, message) or None, what it printed, its folder (where kept)
    and its exit status."""

    def __init__(self, screen, error, output, files, status):
        self.screen, self.error, self.output, self.files, self.status = screen, error, output, files, status


def _code_of(line):
    """The line with its strings, comments and DATA blanked out, of the
    same length, so that a match in it is a match in the line."""
    out, i, quoted = [], 0, False
    while i < len(line):
        c = line[i]
        if quoted:
            quoted = c != '"'
            out.append(" ")
        elif c == '"':
            quoted = True
            out.append(" ")
        elif c == "'" or re.match(r"(?:REM|DATA)\b", line[i:], re.I) and \
                re.fullmatch(r"[\d \t]*|.*:[ \t]*", line[:i]):
            out.append(" " * (len(line) - i))
            break
        else:
            out.append(c)
        i += 1
    return "".join(out)


def saving_copy(program, path, stop_at=None, page="active"):
    """The program's text with the saving lines added (see above); the
    screen goes to PATH."""
    if page not in PAGES:
        raise ValueError(f"page is one of {sorted(PAGES)}, not {page!r}")
    lines = program.replace("\r\n", "\n").rstrip("\x1a").split("\n")
    saving = "CALL graflip.shot: SYSTEM"
    for n, line in enumerate(lines):
        code = _code_of(line)
        # From the last one, so that the places found stay where they are.
        for found in reversed(list(BARE_END.finditer(code))):
            line = line[:found.start()] + saving + line[found.end():]
        lines[n] = line
    if stop_at is not None:
        number, times = stop_at
        if not 1 <= number <= len(lines):
            raise ValueError(f"stop_at: the program has no line {number}")
        line = lines[number - 1]
        label = LINE_NUMBER.match(line)
        at = label.end() if label else 0
        if label and not label.group().endswith((" ", "\t")):
            line = line[:at] + " " + line[at:]
            at += 1
        lines[number - 1] = f"{line[:at]}CALL graflip.at({int(times)}): {line[at:]}"
    return "\n".join(lines) + SAVING.format(page=PAGES[page], path=path)


class Qb64:
    def __init__(self, qb64pe, seconds=60):
        self.qb64pe = os.path.abspath(qb64pe)
        self.seconds = seconds
        if not os.access(self.qb64pe, os.X_OK):
            raise Failure(f"{self.qb64pe} is not a program")

    def compile(self, source, exe):
        """qb64pe -x: SOURCE, a .BAS file, to the program EXE; raises
        Failure with what it printed where it fails."""
        lock_path = os.path.join(os.path.dirname(self.qb64pe), ".graflip-compile.lock")
        with open(lock_path, "a") as lock:
            fcntl.flock(lock, fcntl.LOCK_EX)
            done = subprocess.run(["timeout", "-k", "5", "300", self.qb64pe, "-x", "-m", os.path.abspath(source),
                                   "-o", os.path.abspath(exe)],
                                  stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
        said = done.stdout.decode("latin-1")
        if done.returncode != 0 or not os.path.exists(exe):
            # The progress bar's lines say nothing.
            said = "\n".join(line for line in said.splitlines() if not line.startswith("["))
            raise Failure(f"qb64pe did not compile {source} (status {done.returncode}):\n{said[-3000:]}")

    def run(self, program, files=None, stop_at=None, page="active", seconds=None, keep=False):
        """Compiles the saving copy of PROGRAM (a BASIC program's text) and
        runs it in a folder with FILES ({name: bytes or str}); answers a
        Run. keep leaves the folder (run.files names it) in place."""
        folder = tempfile.mkdtemp(prefix="graflip-qb64-")
        try:
            for name, data in (files or {}).items():
                with open(os.path.join(folder, name), "wb") as f:
                    f.write(data.encode("latin-1") if isinstance(data, str) else data)
            shot = os.path.join(folder, SHOT)
            source = os.path.join(folder, "GRAFLIPT.BAS")
            with open(source, "w", encoding="latin-1") as f:
                f.write(saving_copy(program, shot, stop_at, page))
            exe = os.path.join(folder, "graflipt")
            self.compile(source, exe)
            status, output = self._run(exe, folder, seconds or self.seconds)
            error = RUNTIME_ERROR.search(output)
            error = (int(error.group(1)), error.group(3)) if error else None
            screen = _read_shot(shot) if os.path.exists(shot) else None
            if screen is None and error is None:
                raise Failure(f"the program saved no screen (status {status}); it printed:\n{output[-3000:]}")
            return Run(screen, error, output, folder if keep else None, status)
        finally:
            if not keep:
                shutil.rmtree(folder, ignore_errors=True)

    def _run(self, exe, folder, seconds):
        """Runs EXE under a server of its own; ends it, and all it started,
        at a runtime error's message or after SECONDS. Xvfb fails to start
        now and then where two xvfb-run -a take the same display: once
        more, then."""
        for start in range(1, 6):
            process = subprocess.Popen(
                ["xvfb-run", "-a", "-s", "-screen 0 1024x768x24 -nolisten tcp", exe],
                cwd=folder, stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                start_new_session=True)
            said = []
            reader = threading.Thread(target=lambda: said.extend(iter(lambda: process.stdout.read1(4096), b"")))
            reader.start()
            deadline = time.monotonic() + seconds
            ended_by = None
            while process.poll() is None:
                text = b"".join(said).decode("latin-1")
                if re.search(r"Runtime error: .*\n.*\n", text):
                    # The message box waits: the message is all there is.
                    ended_by = "error"
                elif time.monotonic() > deadline:
                    ended_by = "time"
                if ended_by:
                    _end_group(process)
                    break
                time.sleep(0.02)
            process.wait()
            reader.join()
            output = b"".join(said).decode("latin-1")
            if ended_by == "time":
                raise Failure(f"{exe} did not end within {seconds} s; it printed:\n{output[-3000:]}")
            if "Xvfb failed to start" in output and not os.path.exists(os.path.join(folder, SHOT)):
                continue
            return process.returncode, output
        raise Failure(f"Xvfb failed to start {start} times:\n{output[-3000:]}")


def _end_group(process):
    """Ends the run's process group (xvfb-run, Xvfb, the program and its
    message box): asked first, and given 5 seconds to go, so that Xvfb
    removes its lock file and socket; then killed. The group outlives
    xvfb-run while any of it runs, and its number is xvfb-run's."""
    group = process.pid
    try:
        os.killpg(group, signal.SIGTERM)
        deadline = time.monotonic() + 5
        while time.monotonic() < deadline:
            process.poll()
            os.killpg(group, 0)
            time.sleep(0.02)
        os.killpg(group, signal.SIGKILL)
    except ProcessLookupError:
        pass


def _read_shot(path):
    with open(path, "rb") as f:
        data = f.read()
    head, _, rest = data.partition(b"\n")
    width, height, size = (int(v) for v in head.split())
    if size != 1:
        raise Failure(f"the page has {size} bytes a pixel; only screens of colour numbers are read")
    if len(rest) != width * height + 768:
        raise Failure(f"the saved screen is {len(rest)} bytes, not {width} x {height} and its colours")
    pixels = rest[:width * height]
    colours = rest[width * height:]
    palette = [tuple(colours[3 * i:3 * i + 3]) for i in range(256)]
    return Screen(width, height, pixels, palette)
