"""HUEUP's colours read back from the VGA (DOSBox, headless).

    palette_test.py HUEUP.COM VGAT.COM GRAFLIP GRAFLIP-PREVIEW FIXTURES

VGAT D reads the attribute controller and the DAC through their ports after
each step. A palette file of 2, 4 or 16 colours must put entry i into the
DAC register that attribute i shows (in mode 12h attribute 6 shows DAC 20
and 8 to 15 show DAC 56 to 63; in mode 04h attribute 1 shows 13h, or what
the CGA palette chosen shows; in 06h attribute 1 shows 17h, in 11h 3Fh) and
leave every other register as it was, in every mode that takes it; one of
256 colours must fill DAC 0 to 255 in order; HUEUP alone must give back the
state read right after the mode was set, the picture and the page shown
kept. Bad files and command lines must give their errorlevel and one line,
and leave the colours as they were.
"""
import os
import random
import sys

from dosbox import Dos

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from checks import Checks  # noqa: E402

hueup_com, vgat_com = sys.argv[1], sys.argv[2]
checks = Checks("dos.palette")
check = checks.check


def palette_file(entries):
    return bytes([len(entries) - 1]) + b"".join(bytes(e) for e in entries)


# Every entry differs from every other and from the defaults, so that a
# colour in the wrong register shows.
P2 = [(5, 40, 22), (33, 9, 61)]
P4 = [(7, 50, 12), (60, 3, 30), (25, 26, 58), (44, 61, 2)]
P16 = [(63 - i, 4 * i + 1, (3 * i + 17) % 64) for i in range(16)]
P256 = [(i & 63, i >> 2, 63 - (i >> 2)) for i in range(256)]
Q256 = [((5 * i) & 63, (11 * i + 3) & 63, (13 * i + 7) & 63) for i in range(256)]


class State:
    """VGAT D's 820 bytes."""

    def __init__(self, data):
        self.data = data
        self.mode = data[0]
        self.attributes = list(data[1:17])
        self.mode_control, self.colour_select = data[17], data[18]
        self.dac = [tuple(data[19 + 3 * r:22 + 3 * r]) for r in range(256)]
        self.rest = data[787:]      # BIOS data (23), font vector (4), screen sums (2, 2), start (2)

    def shown(self, attribute):
        """The DAC register that the attribute controller shows ATTRIBUTE as."""
        p = self.attributes[attribute]
        if self.mode_control & 0x80:
            return (self.colour_select & 0x0F) << 4 | (p & 0x0F)
        return (self.colour_select & 0x0C) << 4 | (p & 0x3F)


dos = Dos(hueup_com, vgat_com)
dos.put("P2.PLT", palette_file(P2))
dos.put("P4.PLT", palette_file(P4))
dos.put("P16.PLT", palette_file(P16))
dos.put("P256.PLT", palette_file(P256))
dos.put("Q256.PLT", palette_file(Q256))
for folder in ("SUB", "D.IR"):
    dos.put(f"{folder}/P16.PLT", palette_file(P16))

# (name, steps, check): the checks run on the states once DOSBox is done.
cases = []


def state(name):
    data = dos.get(name)
    if data is None or len(data) != 820:
        raise SystemExit(f"FAIL: VGAT D left no state in {name}")
    return State(data)


def ran(tag, name):
    """HUEUP's run TAG ended with errorlevel 0 and said nothing."""
    out, level = dos.result(tag)
    check(out == "" and level == 0, f"{name}: errorlevel {level}, output {out!r}; want 0 and nothing")


def loaded(after, before, entries, name):
    """AFTER holds ENTRIES where they belong, and is BEFORE elsewhere."""
    a, b = state(after), state(before)
    check(a.attributes == b.attributes and (a.mode_control, a.colour_select) == (b.mode_control, b.colour_select),
          f"{name}: the attribute controller changed: {b.attributes} -> {a.attributes}")
    check(a.mode == b.mode and a.rest == b.rest, f"{name}: mode, BIOS data or screen changed")
    want = list(b.dac)
    if len(entries) < 256:
        for i, e in enumerate(entries):
            want[b.shown(i)] = e
    else:
        want = list(entries)
    wrong = [r for r in range(256) if a.dac[r] != want[r]]
    check(not wrong, f"{name}: DAC registers {wrong[:8]}{'...' if len(wrong) > 8 else ''} hold "
          f"{[a.dac[r] for r in wrong[:4]]}, want {[want[r] for r in wrong[:4]]}")


def same(after, before, name):
    a, b = state(after), state(before)
    if a.data == b.data:
        check(True, name)
        return
    parts = [what for what, x, y in (
        ("mode", a.mode, b.mode), ("attribute controller", a.data[1:19], b.data[1:19]), ("DAC", a.dac, b.dac),
        ("BIOS data", a.rest[:23], b.rest[:23]), ("font vector", a.rest[23:27], b.rest[23:27]),
        ("text screen", a.rest[27:29], b.rest[27:29]), ("graphics screen", a.rest[29:31], b.rest[29:31]),
        ("display start", a.rest[31:], b.rest[31:])) if x != y]
    check(False, f"{name}: {', '.join(parts)} differ from the state before")


# Text mode, 50 lines (another font height than the mode's own), the cursor
# at row 40: HUEUP alone puts the colours back and keeps lines, cursor, text.
dos.step("vgat f")
text = dos.dump()
t1 = dos.hueup("P16")
text_p16 = dos.dump()
t2 = dos.hueup()
text_back = dos.dump()
cases.append(lambda: (ran(t1, "mode 3: HUEUP P16"), loaded(text_p16, text, P16, "mode 3: HUEUP P16"),
                      ran(t2, "mode 3: HUEUP"), same(text_back, text, "mode 3, 50 lines: HUEUP gives the defaults back")))

# The other screens, each with a picture on it (BLOADed into the video
# memory: B800h for the CGA modes, A000h, all planes, for the others) and
# the file of its colours, then HUEUP alone: SCREEN 1 (04h), 2 (06h), 7
# (0Dh, showing page 1), 8 (0Eh), 9 (10h), 11 (11h). These come before any
# 256 colours, so that the DAC above the BIOS's table is as the BIOS left
# it. SCREEN 1 once more after COLOR chose the bright palette 0 on blue.
dos.put("CGA.BSV", bytes([0xFD, 0x00, 0xB8, 0, 0, 0x00, 0x40]) + random.Random(1).randbytes(0x4000))
dos.put("EGA.BSV", bytes([0xFD, 0x00, 0xA0, 0, 0, 0x00, 0x80]) + random.Random(2).randbytes(0x8000))
# (mode, picture, a step before HUEUP, the file, what HUEUP alone gives back:
# the state right after the mode set, or the state before HUEUP, where the
# step was no colour)
for mode, picture, setup, file, back_to in (
        ("04", "CGA", None, "P4", "mode set"), ("04", "CGA", "vgat c 1100", "P4", "mode set"),
        ("06", "CGA", None, "P2", "mode set"), ("0D", "EGA", "vgat s 1", "P16", "before"),
        ("0E", "EGA", None, "P16", "mode set"), ("10", "EGA", None, "P16", "mode set"),
        ("11", "EGA", None, "P2", "mode set")):
    dos.step(f"vgat m {mode}", f"vgat b {picture}.BSV")
    defaults = dos.dump()
    if setup:
        dos.step(setup)
    before = dos.dump() if setup else defaults
    t = dos.hueup(file)
    after = dos.dump()
    t_back = dos.hueup()
    back = dos.dump()
    what = f"mode {mode}h" + (f" after {setup.upper()}" if setup else "")
    entries = {"P2": P2, "P4": P4, "P16": P16}[file]
    cases.append(lambda what=what, f=file, e=entries, t=t, a=after, bf=before, tb=t_back, b=back,
                 d=defaults if back_to == "mode set" else before: (
        ran(t, f"{what}: HUEUP {f}"), loaded(a, bf, e, f"{what}: HUEUP {f}"),
        ran(tb, f"{what}: HUEUP after {f}"), same(b, d, f"{what}: HUEUP after {f} gives the defaults back")))

# Both kinds in both modes, each followed by HUEUP alone.
for mode in ("12", "13"):
    dos.step(f"vgat m {mode}")
    defaults = dos.dump()
    for file, entries in (("P16.PLT", P16), ("P256.PLT", P256)):
        t = dos.hueup(file)
        after = dos.dump()
        t_back = dos.hueup()
        back = dos.dump()
        cases.append(lambda m=mode, f=file, e=entries, t=t, a=after, d=defaults, tb=t_back, b=back: (
            ran(t, f"mode {m}h: HUEUP {f}"), loaded(a, d, e, f"mode {m}h: HUEUP {f}"),
            ran(tb, f"mode {m}h: HUEUP after {f}"), same(b, d, f"mode {m}h: HUEUP after {f} gives the defaults back")))
        if mode == "12" and file == "P16.PLT":
            p16_in_12 = after

# Colour paging, which moves what the attributes show: 16 pages of 16
# registers on page 3 (DAC 48 to 63), 4 pages of 64 on page 1 (64 to 127).
for paging in ("13", "01"):
    dos.step("vgat m 12", f"vgat g {paging}")
    paged = dos.dump()
    t = dos.hueup("P16")
    after = dos.dump()
    dos.hueup()
    cases.append(lambda p=paging, t=t, a=after, b=paged: (
        ran(t, f"paging {p}: HUEUP P16"),
        check((state(b).mode_control & 0x80, state(b).colour_select) == ((0x80, 3) if p == "13" else (0, 4)),
              f"paging {p}: VGAT G set mode control {state(b).mode_control:#x}, colour select {state(b).colour_select}"),
        loaded(a, b, P16, f"paging {p}: HUEUP P16")))

# The forms of the name, in mode 12h from its defaults: each must load
# P16 exactly as HUEUP P16.PLT did. A mode set leaves the DAC registers
# above the BIOS's table as mode 13h left them; HUEUP alone sets them black.
dos.step("vgat m 12")
dos.hueup()
for form in ("p16.plt", "P16", "p16", r"SUB\P16.PLT", r"sub\p16", r"D.IR\P16", "SUB/P16", "   P16.PLT   "):
    t = dos.hueup(form)
    after = dos.dump()
    dos.hueup()
    cases.append(lambda f=form, t=t, a=after: (ran(t, f"HUEUP {f}"), same(a, p16_in_12, f"HUEUP {f} loads P16.PLT")))

# The longest command tail, 126 bytes and its CR, ends with the name. A
# caller that leaves no CR (a length of 127 or more, the 127th byte no CR)
# gets its tail read to the 126th byte, the last before the CR's place.
for length, last in ((126, b"\r"), (127, b"X"), (255, b"X")):
    t = dos.hueup_tail(bytes([length]) + b" " * 123 + b"P16" + last)
    after = dos.dump()
    dos.hueup()
    what = f"a command tail of length {length} ending P16{last.decode().strip()}"
    cases.append(lambda w=what, t=t, a=after: (ran(t, w), same(a, p16_in_12, f"{w} loads P16.PLT")))

# Bad files and command lines, in mode 13h with all 256 registers set.
dos.step("vgat m 13")
t = dos.hueup("Q256")
baseline = dos.dump()
cases.append(lambda t=t: ran(t, "HUEUP Q256"))


def values(entries, at, value):
    data = bytearray(palette_file(entries))
    data[at] = value
    return bytes(data)


bad = [
    # (arguments, file name, content, errorlevel, message)
    ("NOSUCH", None, None, 2, "HUEUP: NOSUCH.PLT: no such file"),
    (r"NODIR\P16.PLT", None, None, 2, r"HUEUP: NODIR\P16.PLT: no such file"),
    ("FOLDER.PLT", "FOLDER.PLT/X", b"", 2, "HUEUP: FOLDER.PLT: cannot be opened"),
    ("con", None, None, 2, "HUEUP: con.PLT: a device, not a file"),
    ("EMPTY", "EMPTY.PLT", b"", 4, "HUEUP: EMPTY.PLT: empty, not a palette file"),
    ("FIRST16", "FIRST16.PLT", bytes([16]) + bytes(51), 4,
     "HUEUP: FIRST16.PLT: first byte 16, not 1, 3, 15 or 255: not a palette file"),
    ("FIRST0", "FIRST0.PLT", bytes(4), 4, "HUEUP: FIRST0.PLT: first byte 0, not 1, 3, 15 or 255: not a palette file"),
    ("FIRST2", "FIRST2.PLT", bytes([2]) + palette_file(P4)[1:10], 4,
     "HUEUP: FIRST2.PLT: first byte 2, not 1, 3, 15 or 255: not a palette file"),
    ("FIRST7", "FIRST7.PLT", bytes([7]) + palette_file(P16)[1:25], 4,
     "HUEUP: FIRST7.PLT: first byte 7, not 1, 3, 15 or 255: not a palette file"),
    ("SHORT2", "SHORT2.PLT", palette_file(P2)[:6], 5, "HUEUP: SHORT2.PLT: 6 bytes, but its first byte 1 means 7"),
    ("AS2", "AS2.PLT", bytes([1]) + palette_file(P4)[1:], 5, "HUEUP: AS2.PLT: 13 bytes, but its first byte 1 means 7"),
    ("LONG4", "LONG4.PLT", palette_file(P4) + b"\0", 5, "HUEUP: LONG4.PLT: 14 bytes, but its first byte 3 means 13"),
    ("AS4", "AS4.PLT", bytes([3]) + palette_file(P2)[1:], 5, "HUEUP: AS4.PLT: 7 bytes, but its first byte 3 means 13"),
    ("AS16OF4", "AS16OF4.PLT", bytes([15]) + palette_file(P4)[1:], 5,
     "HUEUP: AS16OF4.PLT: 13 bytes, but its first byte 15 means 49"),
    ("SHORT16", "SHORT16.PLT", palette_file(P16)[:48], 5, "HUEUP: SHORT16.PLT: 48 bytes, but its first byte 15 means 49"),
    ("LONG16", "LONG16.PLT", palette_file(P16) + b"\0", 5, "HUEUP: LONG16.PLT: 50 bytes, but its first byte 15 means 49"),
    ("AS16", "AS16.PLT", bytes([255]) + palette_file(P16)[1:], 5, "HUEUP: AS16.PLT: 49 bytes, but its first byte 255 means 769"),
    ("SHORT256", "SHORT256.PLT", palette_file(P256)[:768], 5,
     "HUEUP: SHORT256.PLT: 768 bytes, but its first byte 255 means 769"),
    ("LONG256", "LONG256.PLT", palette_file(P256) + b"\0", 5,
     "HUEUP: LONG256.PLT: 770 bytes, but its first byte 255 means 769"),
    ("HUGE", "HUGE.PLT", palette_file(P16) + bytes(70000 - 49), 5,
     "HUEUP: HUGE.PLT: 70000 bytes, but its first byte 15 means 49"),
    ("HIGH2", "HIGH2.PLT", values(P2, 6, 64), 6, "HUEUP: HIGH2.PLT: colour 1 blue is 64, above 63"),
    ("HIGH4", "HIGH4.PLT", values(P4, 1 + 3 * 2, 200), 6, "HUEUP: HIGH4.PLT: colour 2 red is 200, above 63"),
    ("HIGH16", "HIGH16.PLT", values(P16, 48, 64), 6, "HUEUP: HIGH16.PLT: colour 15 blue is 64, above 63"),
    ("HIGH256", "HIGH256.PLT", values(P256, 1, 255), 6, "HUEUP: HIGH256.PLT: colour 0 red is 255, above 63"),
    ("MID256", "MID256.PLT", values(P256, 1 + 3 * 100 + 1, 128), 6,
     "HUEUP: MID256.PLT: colour 100 green is 128, above 63"),
    ("/X", None, None, 1, "HUEUP: unknown switch /X; HUEUP /? shows the usage"),
    ("/??", None, None, 1, "HUEUP: unknown switch /??; HUEUP /? shows the usage"),
    ("P16 P256", None, None, 1, "HUEUP: one palette file at a time; HUEUP /? shows the usage"),
]
for arguments, name, content, level, message in bad:
    if name is not None:
        dos.put(name, content)
    t = dos.hueup(arguments)
    after = dos.dump()

    def bad_case(arguments=arguments, level=level, message=message, t=t, after=after):
        out, got = dos.result(t)
        check((out, got) == (message + "\r\n", level),
              f"HUEUP {arguments}: errorlevel {got}, output {out!r}; want {level} and {message!r}")
        same(after, baseline, f"HUEUP {arguments}: the colours stay")
    cases.append(bad_case)

# The usage, also where a name comes first: shown, errorlevel 0, nothing set.
for arguments in ("/?", "/? P16", "P16 /?", "/?/X"):
    t = dos.hueup(arguments)
    after = dos.dump()

    def usage_case(arguments=arguments, t=t, after=after):
        out, got = dos.result(t)
        check(got == 0 and out is not None and out.startswith("HUEUP sets the VGA colours")
              and out.endswith("\r\n") and "Errorlevel" in out,
              f"HUEUP {arguments}: errorlevel {got}, output {out!r}; want 0 and the usage")
        same(after, baseline, f"HUEUP {arguments}: the colours stay")
    cases.append(usage_case)

# An extended video mode (6Ah, 800 x 600 in 16 colours): no defaults known
# to set again; the colours stay.
dos.step("vgat m 6a")
extended = dos.dump()
t = dos.hueup()
extended_after = dos.dump()
cases.append(lambda: (
    check(dos.result(t) == ("HUEUP: the default colours of video mode 106 are not known\r\n", 7),
          f"HUEUP in mode 6Ah: {dos.result(t)}"),
    same(extended_after, extended, "HUEUP in mode 6Ah: the colours stay")))
dos.run()
for case in cases:
    case()

# No VGA (DOSBox as an EGA): errorlevel 7, both with a name and without.
ega = Dos(hueup_com, vgat_com, machine="ega")
ega.put("P16.PLT", palette_file(P16))
with_name, without = ega.hueup("P16"), ega.hueup()
ega.run()
for tag, what in ((with_name, "HUEUP P16"), (without, "HUEUP")):
    check(ega.result(tag) == ("HUEUP: needs a VGA or MCGA display\r\n", 7), f"EGA: {what}: {ega.result(tag)}")

if checks.failed:
    print(f"the DOS folders are kept: {dos.c}, {ega.c}")
else:
    dos.remove()
    ega.remove()
checks.finish()
