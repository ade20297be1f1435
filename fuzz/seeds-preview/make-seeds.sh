#!/usr/bin/env bash
# Makes the seeds of graflip-preview's fuzzer (fuzz_preview.cpp has the
# layout: three bytes that say which files there are and where the PNG
# goes, the files' lengths, then their bytes): small sets of the files
# graflip writes, each BSAVE file declaring only the first rows of the
# screen, so that even a minute of fuzzing reaches every way a run can
# take. Needs only /usr/bin/python3; running it twice gives the same bytes.
set -euo pipefail
cd "$(dirname "$0")"
/usr/bin/python3 - <<'PY'
import struct

PLT, BSV, SV1, SV2, SV3, SV4, PU1 = 1, 2, 4, 8, 16, 32, 64
PLANES = SV1 | SV2 | SV3 | SV4
# Byte 2: bit 0 OUT.PU1 (PU1 above), bit 1 an OUT.BAS of graflip-sprites'
# beside the files.
SPRITES = 128
# Byte 1: bit 0 lower-case names, bit 1 OUT.PCX, bits 2-4 the PNG's target,
# bits 5-6 what is at its name beforehand.
DEFAULT, NAMED, OVER_PALETTE, OVER_IMAGE, MISSING_FOLDER, FOLDER, DEFAULT_FOLDER, AFTER_DASHES = range(8)
NOTHING, FOREIGN, EARLIER_PREVIEW, USERS_PNG = range(4)

def names(target=DEFAULT, before=NOTHING, lower=False, extension=False):
    return int(lower) | int(extension) << 1 | target << 2 | before << 5

def bsave(body, length=None):
    return b"\xfd\x00\xa0\x00\x00" + struct.pack("<H", len(body) if length is None else length) + body

def palette(colours):
    levels = bytes((i * 7 + c * 23) % 64 for i in range(colours) for c in range(3))
    return bytes([colours - 1]) + levels

def plane(k, rows=6):
    # A different stripe pattern in each plane, 80 bytes a row.
    return bsave(bytes(((0x55 << k) | (y * 13 + x)) & 0xFF for y in range(rows) for x in range(80)))

def screen_13(rows=4):
    return bsave(bytes((x + 7 * y) & 0xFF for y in range(rows) for x in range(320)))

def put_array(offset=0, width=16, rows=3):
    # A 16-colour band of SCREEN 12's: its place, then GET's two words.
    body = struct.pack("<HH", width, rows) + bytes((y * 31 + x) & 0xFF for y in range(rows) for x in range(width // 2))
    return b"\xfd\x00\xa0" + struct.pack("<HH", offset, len(body)) + body

def sprite_set(count=3, width=5, height=2):
    # SCREEN 13's arrays, each sprite followed by its mask.
    data = b""
    for n in range(count):
        sprite = bytes(0 if (x + y + n) % 3 == 0 else 1 + x + n for y in range(height) for x in range(width))
        mask = bytes(255 if (x + y + n) % 3 == 0 else 0 for y in range(height) for x in range(width))
        for body in (sprite, mask):
            array = struct.pack("<HH", 8 * width, height) + body
            data += array + b"\0" * (len(array) % 2)
    return bsave(data)

def seed(name, present, name_byte, files):
    order = [PLT, BSV, SV1, SV2, SV3, SV4, PU1]
    assert [bit for bit in order if present & bit] == [bit for bit, _ in files]
    out = bytes([present & 0x3F, name_byte, (present & PU1) >> 6 | (present & SPRITES) >> 6])
    for _, data in files[:-1]:
        out += struct.pack("<H", len(data))
    for _, data in files:
        out += data
    with open(name, "wb") as f:
        f.write(out)

planes = [(SV1, plane(0)), (SV2, plane(1)), (SV3, plane(2)), (SV4, plane(3))]
seed("screen-12", PLT | PLANES, names(), [(PLT, palette(16))] + planes)
seed("screen-13", PLT | BSV, names(NAMED), [(PLT, palette(256)), (BSV, screen_13())])
seed("screen-13-default-colours", BSV, names(AFTER_DASHES), [(BSV, screen_13())])
seed("screen-12-default-colours-lower-case", PLANES, names(lower=True, extension=True), planes)
seed("both-kinds-16-colours-over-bsv", PLT | BSV | PLANES, names(OVER_IMAGE),
     [(PLT, palette(16)), (BSV, screen_13())] + planes)
seed("both-kinds-256-colours", PLT | BSV | PLANES, names(before=EARLIER_PREVIEW),
     [(PLT, palette(256)), (BSV, screen_13())] + planes)
seed("plane-missing", PLT | SV1 | SV2 | SV4, names(), [(PLT, palette(16))] + planes[:2] + planes[3:])
seed("cut-short", PLT | BSV, names(), [(PLT, palette(256)), (BSV, bsave(bytes(100), 64000))])
seed("palette-of-the-other-kind", PLT | BSV, names(), [(PLT, palette(16)), (BSV, screen_13())])
seed("over-the-palette", PLT | BSV, names(OVER_PALETTE), [(PLT, palette(256)), (BSV, screen_13())])
seed("users-png-at-default-name", BSV, names(before=USERS_PNG), [(BSV, screen_13())])
seed("png-in-missing-folder", PLT | PLANES, names(MISSING_FOLDER), [(PLT, palette(16))] + planes)
seed("put-array", PLT | PU1, names(), [(PLT, palette(16)), (PU1, put_array(80 * 200 + 30))])
seed("put-array-beside-a-bsv", PLT | BSV | PU1, names(), [(PLT, palette(256)), (BSV, screen_13()), (PU1, put_array())])
seed("sprites", SPRITES | PLT | BSV, names(NAMED), [(PLT, palette(256)), (BSV, sprite_set())])
seed("sprites-program-beside-a-screen", SPRITES | PLT | BSV, names(), [(PLT, palette(256)), (BSV, screen_13())])
PY
