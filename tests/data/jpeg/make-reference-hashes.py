#!/usr/bin/env python3
"""Prints the reference pixel hashes of JpegFileTest.cpp: djpeg's output with the settings the
program decodes with (its defaults: accurate integer transform, fancy upsampling, block
smoothing; grey pictures and quantized ones through at most 236 colours with Floyd-Steinberg
dithering), as 64-bit FNV-1a over the R, G, B bytes of every pixel, rows from the top.
Needs djpeg from libjpeg-turbo-progs."""
import pathlib
import subprocess

QUANTIZED = ["-colors", "236", "-dither", "fs"]
CASES = [
    ("testorig.jpg", []),
    ("testimgp.jpg", []),
    ("testimgari.jpg", []),
    ("hopper.jpg", []),
    ("jpg-size-17x17.jpg", []),
    ("testorig.jpg", QUANTIZED),
    ("testimggray.jpg", QUANTIZED),
    ("hopper_gray.jpg", QUANTIZED),
]


def fnv1a(data):
    value = 0xCBF29CE484222325
    for byte in data:
        value = ((value ^ byte) * 0x100000001B3) & 0xFFFFFFFFFFFFFFFF
    return value


def rgb_bytes(path, options):
    pnm = subprocess.run(["djpeg", *options, "-pnm", str(path)], check=True,
                         capture_output=True).stdout
    magic, width, height, _, pixels = pnm.split(maxsplit=4)
    if magic == b"P5":
        pixels = bytes(sample for grey in pixels for sample in (grey, grey, grey))
    return int(width), int(height), pixels


here = pathlib.Path(__file__).parent
for name, options in CASES:
    width, height, pixels = rgb_bytes(here / name, options)
    quantize = "true" if options else "false"
    print(f'{{"{name}", {quantize}, {width}, {height}, 0x{fnv1a(pixels):016X}}},')
