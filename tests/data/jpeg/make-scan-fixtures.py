#!/usr/bin/env python3
"""Writes scans-1000.jpg and scans-1001.jpg: 8 x 8 grey progressive pictures that repeat an empty
DC scan 1000 and 1001 times, either side of the most scans a file may have."""
import pathlib
import struct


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


here = pathlib.Path(__file__).parent
for count in (1000, 1001):
    (here / f"scans-{count}.jpg").write_bytes(many_scans(8, 8, count))
