#!/usr/bin/python3
"""Writes the pictures that RTF files embed as the seeds of fuzz_embedded_picture.

Usage: extract_rtf_pictures.py OUTPUT_FOLDER RTF_FILE...

Each \\pict group of the kinds an article may hold becomes one file, named after the RTF file, the
kind and the picture's number in it. A seed starts with the five bytes the fuzz target reads
first: the kind (0 PNG, 1 JPEG, 2 packed bitmap, 3 Windows metafile, 4 enhanced metafile), then
\\picw and \\pich as 16-bit little-endian numbers, then the picture's bytes. A packed bitmap
that a metafile's DibStretchBlt record holds is written as well, as a packed bitmap of no stated
size. With --raw the bytes are written alone: the unit tests' reference values were worked out
from those.
"""

import os
import re
import struct
import sys

KINDS = {b"pngblip": 0, b"jpegblip": 1, b"dibitmap": 2, b"wmetafile": 3, b"emfblip": 4}
NAMES = {0: "png", 1: "jpeg", 2: "dib", 3: "wmf", 4: "emf"}
CONTROL = re.compile(rb"\\([a-z]+)(-?\d+)? ?")


def pictures(rtf):
    """Yields (kind, picw, pich, bytes) for each \\pict group of a known kind."""
    for start in (m.start() for m in re.finditer(rb"\{\\pict", rtf)):
        depth, i, words, digits = 0, start, {}, bytearray()
        while i < len(rtf):
            c = rtf[i : i + 1]
            if c == b"{":
                depth += 1
                i += 1
            elif c == b"}":
                depth -= 1
                i += 1
                if depth == 0:
                    break
            elif c == b"\\":
                m = CONTROL.match(rtf, i)
                if m is None:
                    i += 2
                    continue
                if depth == 1:
                    words[m.group(1)] = int(m.group(2) or 0)
                i = m.end()
            else:
                if depth == 1 and c in b"0123456789abcdefABCDEF":
                    digits += c
                i += 1
        kind = next((KINDS[w] for w in words if w in KINDS), None)
        if kind is None:
            continue
        data = bytes.fromhex(digits[: len(digits) // 2 * 2].decode())
        yield kind, words.get(b"picw", 0), words.get(b"pich", 0), data


def packed_bitmaps(wmf):
    """The packed bitmaps of a headerless metafile's DibStretchBlt records."""
    offset = 18
    while offset + 6 <= len(wmf):
        words, function = struct.unpack_from("<IH", wmf, offset)
        if words < 3:
            break
        if function == 0x0B41:
            # raster operation (4), source height, width, y, x, destination height, width, y, x
            yield wmf[offset + 6 + 4 + 2 * 8 : offset + words * 2]
        offset += words * 2


def write(name, kind, width, height, data, raw):
    with open(name, "wb") as f:
        if not raw:
            f.write(struct.pack("<Bhh", kind, width, height))
        f.write(data)
    print(name, width, height, len(data))


def main():
    raw = "--raw" in sys.argv
    args = [a for a in sys.argv[1:] if a != "--raw"]
    out = args[0]
    os.makedirs(out, exist_ok=True)
    for path in args[1:]:
        stem = os.path.splitext(os.path.basename(path))[0]
        with open(path, "rb") as f:
            rtf = f.read()
        for n, (kind, width, height, data) in enumerate(pictures(rtf), 1):
            name = os.path.join(out, f"{stem}-{n}.{NAMES[kind]}")
            write(name, kind, width, height, data, raw)
            if kind == 3:
                for m, dib in enumerate(packed_bitmaps(data), 1):
                    write(f"{name}-{m}.dib", 2, 0, 0, dib, raw)


if __name__ == "__main__":
    main()
