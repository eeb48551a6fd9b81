#!/usr/bin/env python3
"""Writes the JPEG files this project made for its tests:

- scans-1000.jpg and scans-1001.jpg: 8 x 8 grey progressive pictures that repeat an empty DC scan
  1000 and 1001 times, either side of the most scans a file may have;
- one-bit-a-block.jpg: a 1536 x 1536 grey picture of a single level, progressive with all of its
  DC in one scan and all of its AC in another, through tables made for it (cjpeg -optimize), so
  that each 8 x 8 block takes one bit, the least Huffman coding allows: as many pixels for its
  bytes as a whole file can have;
- wide-16385x10.jpg: a colour picture of 16385 x 10 pixels, wider than any screen but small in
  memory, whose colours run along its width (cjpeg's defaults).
Needs cjpeg from libjpeg-turbo-progs."""
import pathlib
import struct
import subprocess
import tempfile


def segment(marker, payload):
    return b"\xFF" + bytes([marker]) + struct.pack(">H", len(payload) + 2) + payload


def many_scans(width, height, scans):
    data = b"\xFF\xD8"
    data += segment(0xDB, b"\x00" + bytes([1] * 64))  # quantization table 0, all ones
    data += segment(0xC2, struct.pack(">BHHB", 8, height, width, 1) + b"\x01\x11\x00")
    data += segment(0xC4, b"\x00" + bytes([1] + [0] * 15) + b"\x00")  # DC table: one 1-bit code
    scan = segment(0xDA, b"\x01\x01\x00\x00\x00\x00")  # DC first scan of component 1
    data += (scan + b"\x00") * scans  # each with one byte of zero bits
    return data + b"\xFF\xD9"


def one_bit_a_block(side):
    with tempfile.TemporaryDirectory() as folder:
        grey = pathlib.Path(folder) / "flat.pgm"
        grey.write_bytes(b"P5 %d %d 255\n" % (side, side) + bytes([128]) * (side * side))
        script = pathlib.Path(folder) / "scans.txt"
        script.write_text("0: 0 0 0 0;\n0: 1 63 0 0;\n")
        return subprocess.run(["cjpeg", "-optimize", "-scans", str(script), str(grey)],
                              check=True, capture_output=True).stdout


def wide_strip(width, height):
    with tempfile.TemporaryDirectory() as folder:
        picture = pathlib.Path(folder) / "strip.ppm"
        row = b"".join(bytes([x * 255 // (width - 1), 128, 255 - x * 255 // (width - 1)])
                       for x in range(width))
        picture.write_bytes(b"P6 %d %d 255\n" % (width, height) + row * height)
        return subprocess.run(["cjpeg", str(picture)], check=True, capture_output=True).stdout


here = pathlib.Path(__file__).parent
for count in (1000, 1001):
    (here / f"scans-{count}.jpg").write_bytes(many_scans(8, 8, count))
(here / "one-bit-a-block.jpg").write_bytes(one_bit_a_block(1536))
(here / "wide-16385x10.jpg").write_bytes(wide_strip(16385, 10))
