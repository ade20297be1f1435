#!/usr/bin/env python3
"""Whether two indexed PNG files show the same picture: the same header,
the same palette and the same rows once inflated, whichever encoder made
them. Every chunk's CRC-32 is checked on the way."""
import sys
import zlib


def picture(path):
    data = open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        sys.exit(f"{path}: not a PNG file")
    chunks, at, idat = {}, 8, b""
    while at < len(data):
        n = int.from_bytes(data[at:at + 4], "big")
        kind, body = data[at + 4:at + 8], data[at + 8:at + 8 + n]
        crc = int.from_bytes(data[at + 8 + n:at + 12 + n], "big")
        if zlib.crc32(kind + body) != crc:
            sys.exit(f"{path}: bad CRC in {kind!r}")
        if kind == b"IDAT":
            idat += body
        else:
            chunks[kind] = body
        at += 12 + n
    if b"IEND" not in chunks:
        sys.exit(f"{path}: no IEND")
    return chunks[b"IHDR"], chunks.get(b"PLTE"), zlib.decompress(idat)


a, b = picture(sys.argv[1]), picture(sys.argv[2])
for what, x, y in zip(("header", "palette", "rows"), a, b):
    if x != y:
        sys.exit(f"{sys.argv[1]} and {sys.argv[2]}: the {what} differ")
