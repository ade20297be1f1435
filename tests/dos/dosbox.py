"""DOSBox for HUEUP's tests: a folder that DOSBox mounts as C: with HUEUP.COM
and VGAT.COM in it, a batch file of steps, and one run of it bounded in
time.

What DOSBox's shell (0.74) does and COMMAND.COM would not: it has no FOR,
and it applies a line's redirection before its IF, so that
`if errorlevel 2 echo 2 >X` empties X when the level is below 2. LVL.BAT
therefore appends one line per level reached (`>>`), and the number of
lines is the errorlevel. A batch started with -c does not come back to
DOSBox, so the steps end with EXIT; `@echo off` keeps the prompt off a
graphics screen.
"""
import os
import shutil
import subprocess
import sys
import tempfile
import time

# The same VGA everywhere (DOSBox's S3), as fast as it goes, no sound.
CONF = """\
[sdl]
output=surface
[dosbox]
machine={machine}
memsize=16
captures={captures}
[render]
frameskip=0
aspect=false
scaler=none
[cpu]
core=normal
cycles=max
[mixer]
nosound=true
[speaker]
pcspeaker=false
tandy=off
disney=false
[sblaster]
sbtype=none
oplmode=none
[gus]
gus=false
[midi]
mpu401=none
[joystick]
joysticktype=none
[dos]
keyboardlayout=none
"""


class Dos:
    """A C: folder and the steps that one DOSBox run will take in it."""

    def __init__(self, hueup, vgat, machine="svga_s3"):
        self.root = tempfile.mkdtemp(prefix="hueup-dos-")
        self.c = os.path.join(self.root, "c")
        self.captures = os.path.join(self.root, "captures")
        os.mkdir(self.c)
        os.mkdir(self.captures)
        self.machine = machine
        shutil.copy(hueup, os.path.join(self.c, "HUEUP.COM"))
        shutil.copy(vgat, os.path.join(self.c, "VGAT.COM"))
        self.put("LVL.BAT", "".join(f"if errorlevel {n} echo {n} >>%1\r\n" for n in range(1, 10)))
        self.steps = ["@echo off"]
        self.tags = 0

    def put(self, name, data):
        """A file (text or bytes) under C:, NAME with / between folders."""
        path = os.path.join(self.c, *name.split("/"))
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(data.encode("ascii") if isinstance(data, str) else data)

    def get(self, name):
        path = os.path.join(self.c, name)
        if not os.path.exists(path):
            return None
        with open(path, "rb") as f:
            return f.read()

    def step(self, *lines):
        self.steps += lines

    def tag(self):
        self.tags += 1
        return f"T{self.tags:03d}"

    def hueup(self, arguments=""):
        """HUEUP with its output and errorlevel kept; gives the tag that
        result() takes."""
        t = self.tag()
        command = f"hueup {arguments}" if arguments else "hueup"
        self.step(f"{command} >{t}.TXT", f"call lvl {t}.LVL")
        return t

    def hueup_tail(self, tail):
        """HUEUP run by VGAT T with the command tail TAIL (the bytes at offset
        80h of its PSP: length, text, CR), kept as hueup() keeps its run."""
        t = self.tag()
        self.put(f"{t}.TL", tail.ljust(128, b"\0"))
        self.step(f"vgat t {t}.TL >{t}.TXT", f"call lvl {t}.LVL")
        return t

    def result(self, tag):
        """(output, errorlevel) of a hueup() step."""
        out = self.get(f"{tag}.TXT")
        lines = (self.get(f"{tag}.LVL") or b"").split()
        return (None if out is None else out.decode("latin-1")), len(lines)

    def dump(self):
        """VGAT D: the VGA's state at this step; gives the name for state()."""
        t = self.tag() + ".DMP"
        self.step(f"vgat d {t}")
        return t

    def run(self, drive=None, seconds=120):
        """Runs the steps. Headless, unless DRIVE is given: then DOSBox gets
        the X display and DRIVE(process) is called while it runs.

        DOSBox 0.74 with SDL 1.2 fails to open the X display in about one
        start of five ("Can't init SDL Couldn't open X11 display"; other X
        clients connect every time, and it never happens under strace or
        gdb). It fails before the first DOS step, so it is started again."""
        self.put("T.BAT", "\r\n".join(self.steps + ["echo done >DONE.TXT", "exit"]) + "\r\n")
        conf = os.path.join(self.root, "dosbox.conf")
        with open(conf, "w") as f:
            f.write(CONF.format(machine=self.machine, captures=self.captures))
        env = dict(os.environ, HOME=self.root, SDL_AUDIODRIVER="dummy")
        if drive is None:
            env["SDL_VIDEODRIVER"] = "dummy"
        log_path = os.path.join(self.root, "dosbox.log")
        for start in range(1, 9):
            with open(log_path, "wb") as log:
                process = subprocess.Popen(
                    ["timeout", "-k", "5", str(seconds), "dosbox", "-conf", conf,
                     "-c", f"mount c {self.c}", "-c", "c:", "-c", "T.BAT"],
                    stdin=subprocess.DEVNULL, stdout=log, stderr=subprocess.STDOUT, env=env)
                failure = None
                try:
                    if drive is not None:
                        drive(process)
                    process.wait(seconds + 10)
                except Failure as f:
                    failure = f
                finally:
                    if process.poll() is None:
                        process.kill()
                        process.wait()
            with open(log_path, "rb") as f:
                said = f.read().decode("latin-1")
            if "Can't init SDL" in said and self.get("DONE.TXT") is None:
                print(f"DOSBox could not open its display (start {start}); once more")
                continue
            if failure is not None:
                raise failure
            if self.get("DONE.TXT") is None:
                raise Failure(f"DOSBox did not finish the steps (status {process.returncode}); "
                              f"its log ends:\n{said[-2000:]}")
            return
        raise Failure("DOSBox could not open its display 8 times")

    def screenshots(self, count):
        """Runs the steps in DOSBox's window and answers the paths of COUNT
        screenshots: the n-th taken once a step VGAT W READYn has made its
        file, then a key lets the steps go on."""
        taken = []

        def drive(process):
            taken.clear()
            for n in range(1, count + 1):
                marker = os.path.join(self.c, f"READY{n}")
                wait_for(lambda: os.path.exists(marker) or process.poll() is not None, 60, f"READY{n}")
                if not os.path.exists(marker):
                    raise Failure(f"DOSBox ended before screenshot {n}")
                window = wait_for(lambda: xdotool("search", "--name", "DOSBox"), 30, "DOSBox's window")[0]
                before = set(os.listdir(self.captures))
                xdotool("key", "--window", window, "ctrl+F5")

                def new_capture():
                    for f in sorted(set(os.listdir(self.captures)) - before):
                        with open(os.path.join(self.captures, f), "rb") as png:
                            if png.read().endswith(b"IEND\xaeB`\x82"):
                                return os.path.join(self.captures, f)
                    return None
                taken.append(wait_for(new_capture, 30, f"screenshot {n}"))
                xdotool("key", "--window", window, "space")

        self.run(drive)
        return taken

    def remove(self):
        shutil.rmtree(self.root, ignore_errors=True)


def xdotool(*arguments):
    """xdotool's words of output, for DOSBox's window."""
    return subprocess.run(["xdotool", *arguments], stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                          stderr=subprocess.DEVNULL, timeout=30).stdout.decode().split()


class Failure(Exception):
    pass


def wait_for(condition, seconds, what):
    """Polls CONDITION until it gives something true, for SECONDS at most."""
    deadline = time.monotonic() + seconds
    while True:
        got = condition()
        if got:
            return got
        if time.monotonic() > deadline:
            raise Failure(f"waited {seconds} s for {what}")
        time.sleep(0.05)


def check_same_screen(check, what, got, want):
    """DOSBox's screenshot GOT against graflip-preview's PNG WANT, pixel for
    pixel, through CHECK. DOSBox shows the 200-row screens of 640 pixels
    with each row twice (its screenshot too): the two must be alike, and
    one of them is compared."""
    from PIL import Image

    a, b = Image.open(got).convert("RGB"), Image.open(want).convert("RGB")
    if a.size == (b.size[0], 2 * b.size[1]):
        doubled = [y for y in range(b.size[1]) if a.crop((0, 2 * y, a.size[0], 2 * y + 1)).tobytes() !=
                   a.crop((0, 2 * y + 1, a.size[0], 2 * y + 2)).tobytes()]
        check(not doubled, f"{what}: rows {doubled[:5]} of DOSBox's screen are not shown twice alike")
        a = Image.frombytes("RGB", b.size, b"".join(a.crop((0, 2 * y, b.size[0], 2 * y + 1)).tobytes()
                                                    for y in range(b.size[1])))
    if not check(a.size == b.size, f"{what}: DOSBox's screen is {a.size}, graflip-preview's {b.size}"):
        return
    pixels = [(x, y) for y in range(a.size[1]) for x in range(a.size[0]) if a.getpixel((x, y)) != b.getpixel((x, y))]
    print(f"{what}: {len(pixels)} pixels differ")
    if pixels:
        x, y = pixels[0]
        check(False, f"{what}: {len(pixels)} pixels differ, the first at ({x}, {y}): "
              f"DOSBox {a.getpixel((x, y))}, graflip-preview {b.getpixel((x, y))} ({got}, {want})")
    else:
        check(True, what)
