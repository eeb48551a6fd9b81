#!/usr/bin/env python3
"""Writes reference-hashes.txt: the pixel hashes that tests/unit/codecs/JpegFileTest.cpp compares
the JPEG reader's output with, from djpeg's decoding of the same files with the settings the
program decodes with: djpeg's defaults (accurate integer transform, fancy upsampling, block
smoothing), and, for pictures the program shows through a palette, at most 236 colours with
Floyd-Steinberg dithering (-colors 236 -dither fs). The program puts a picture through a palette
when asked to quantize, and a grey picture always.

Each hash is 64-bit FNV-1a over the red, green and blue bytes of every pixel, rows from the top;
a grey pixel is its level three times.

Run by hand after a file of the list changes. Needs djpeg (Debian's libjpeg-turbo-progs):

    tests/data/jpeg/make-reference-hashes.py
"""
import pathlib
import subprocess
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent))
from reference_hash import fnv1a  # noqa: E402  (the shared module lies one folder up)

THROUGH_A_PALETTE = ["-colors", "236", "-dither", "fs"]
# Each file with whether the program is asked to quantize it.
CASES = [
    ("testorig.jpg", False),
    ("testimgp.jpg", False),
    ("testimgari.jpg", False),
    ("hopper.jpg", False),
    # Partial blocks at the right and bottom edges.
    ("jpg-size-17x17.jpg", False),
    # Wider than any screen.
    ("wide-16385x10.jpg", False),
    # A palette chosen for the picture, in two passes.
    ("testorig.jpg", True),
    # Grey: through a palette whether or not quantizing is asked for.
    ("testimggray.jpg", False),
    ("hopper_gray.jpg", True),
]


def djpeg(path, options):
    """djpeg's output as a PNM file's kind, width, height and samples."""
    pnm = subprocess.run(["djpeg", *options, "-pnm", str(path)], check=True,
                         capture_output=True).stdout
    magic, width, height, _maximum, samples = pnm.split(maxsplit=4)
    return magic, int(width), int(height), samples


def shown_pixels(path, quantize):
    """The picture's width, height and red, green, blue bytes as the program shows it."""
    grey = djpeg(path, [])[0] == b"P5"
    magic, width, height, samples = djpeg(path, THROUGH_A_PALETTE if quantize or grey else [])
    if magic == b"P5":
        samples = bytes(level for level in samples for _channel in range(3))
    return width, height, samples


def djpeg_version():
    output = subprocess.run(["djpeg", "-version"], check=True, capture_output=True, text=True)
    return (output.stderr or output.stdout).strip().splitlines()[0]


def main():
    here = pathlib.Path(__file__).resolve().parent
    lines = [
        "# The pixels of the pictures of tests/data/jpeg as djpeg decodes them "
        f"({djpeg_version()}).",
        "# Written by tests/data/jpeg/make-reference-hashes.py: run it again instead of editing.",
        "# file quantize width height hash",
    ]
    for name, quantize in CASES:
        width, height, pixels = shown_pixels(here / name, quantize)
        lines.append(f"{name} {str(quantize).lower()} {width} {height} 0x{fnv1a(pixels):016X}")
    (here / "reference-hashes.txt").write_text("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
