#!/usr/bin/env python3
"""Writes the reference pixels of tests/unit/codecs/BitmapCorpusTest.cpp from ImageMagick's
decoding of this folder's files, apart from the program's reader:

- reference/checksums.txt: for each file the reader must decode exactly as ImageMagick does, the
  size ImageMagick gives and a 64-bit FNV-1a checksum over red, green, blue and an alpha of 255
  for every pixel, rows from the top (the bytes of "convert FILE -depth 8 rgba:-" with its alpha
  made opaque). Where ImageMagick refuses or misreads a file whose picture the BMP Suite documents
  as that of another file, the other file is decoded instead and named in a last column;
- reference/NAME.rgb: for the files the reader decodes within a few levels of ImageMagick, whose
  masks ImageMagick rounds otherwise, its red, green and blue bytes, rows from the top.

Run by hand after a file of the lists changes. Needs ImageMagick (Debian's imagemagick), run as
/usr/bin/convert or, where ImageMagick 7 is installed, as magick:

    tests/data/bmp/make-reference-values.py
"""

import pathlib
import shutil
import subprocess
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent))
from reference_hash import fnv1a  # noqa: E402  (the shared module lies one folder up)

# Where ImageMagick refuses or misreads a file, the file the BMP Suite documents its picture as.
PAL1 = "bmpsuite/g/pal1.bmp"
PAL8 = "bmpsuite/g/pal8.bmp"
DECODED_INSTEAD = {
    # ImageMagick checks the file size field, which Windows ignores.
    "bmpsuite/b/badfilesize.bmp": PAL1,
    # OS/2 headers whose size fields ImageMagick checks and refuses, or (pal8os2v2) misreads.
    "bmpsuite/q/pal8os2-hs.bmp": PAL8,
    "bmpsuite/q/pal8os2-sz.bmp": PAL8,
    "bmpsuite/q/pal8os2v2.bmp": PAL8,
    "bmpsuite/q/pal8os2v2-40sz.bmp": PAL8,
    "bmpsuite/q/pal8os2v2-sz.bmp": PAL8,
    # 300 colour table entries, which ImageMagick refuses; the first 256 are used.
    "bmpsuite/q/pal8oversizepal.bmp": PAL8,
    # Alpha bit fields (compression 6), which ImageMagick does not know.
    "bmpsuite/q/rgba32abf.bmp": "bmpsuite/q/rgba32-1.bmp",
}

SAME = [
    "bmpsuite/b/badbitssize.bmp",
    "bmpsuite/b/baddens1.bmp",
    "bmpsuite/b/baddens2.bmp",
    "bmpsuite/b/badfilesize.bmp",
    # 8-8-0 masks: no blue at all.
    "bmpsuite/b/rgb16-880.bmp",
    "bmpsuite/g/pal1.bmp",
    "bmpsuite/g/pal1bg.bmp",
    "bmpsuite/g/pal1wb.bmp",
    "bmpsuite/g/pal4.bmp",
    "bmpsuite/g/pal4gs.bmp",
    "bmpsuite/g/pal4rle.bmp",
    "bmpsuite/g/pal8-0.bmp",
    "bmpsuite/g/pal8.bmp",
    "bmpsuite/g/pal8gs.bmp",
    "bmpsuite/g/pal8nonsquare.bmp",
    "bmpsuite/g/pal8os2.bmp",
    "bmpsuite/g/pal8rle.bmp",
    "bmpsuite/g/pal8topdown.bmp",
    "bmpsuite/g/pal8v4.bmp",
    "bmpsuite/g/pal8v5.bmp",
    "bmpsuite/g/pal8w124.bmp",
    "bmpsuite/g/pal8w125.bmp",
    "bmpsuite/g/pal8w126.bmp",
    "bmpsuite/g/rgb16-565.bmp",
    "bmpsuite/g/rgb16-565pal.bmp",
    "bmpsuite/g/rgb16.bmp",
    "bmpsuite/g/rgb16bfdef.bmp",
    "bmpsuite/g/rgb24.bmp",
    "bmpsuite/g/rgb24pal.bmp",
    "bmpsuite/g/rgb32.bmp",
    "bmpsuite/g/rgb32bf.bmp",
    "bmpsuite/g/rgb32bfdef.bmp",
    # A one-entry colour table: index 1 is past it and shows black.
    "bmpsuite/q/pal1p1.bmp",
    "bmpsuite/q/pal8os2-hs.bmp",
    "bmpsuite/q/pal8os2-sz.bmp",
    "bmpsuite/q/pal8os2v2.bmp",
    "bmpsuite/q/pal8os2v2-16.bmp",
    "bmpsuite/q/pal8os2v2-40sz.bmp",
    "bmpsuite/q/pal8os2v2-sz.bmp",
    "bmpsuite/q/pal8oversizepal.bmp",
    "bmpsuite/q/rgb16faketrns.bmp",
    "bmpsuite/q/rgb24largepal.bmp",
    "bmpsuite/q/rgb32-xbgr.bmp",
    "bmpsuite/q/rgb32fakealpha.bmp",
    "bmpsuite/q/rgb32h52.bmp",
    "bmpsuite/q/rgba16-5551.bmp",
    "bmpsuite/q/rgba32-1.bmp",
    "bmpsuite/q/rgba32-2.bmp",
    "bmpsuite/q/rgba32abf.bmp",
    "bmpsuite/q/rgba32h56.bmp",
    "gdk-pixbuf/randmod_valid.1.bmp",
    "image-rs/Core_1_Bit.bmp",
    "image-rs/Core_4_Bit.bmp",
    "image-rs/Core_8_Bit.bmp",
    "image-rs/Info_1_Bit.bmp",
    "image-rs/Info_4_Bit.bmp",
    "image-rs/Info_8_Bit.bmp",
    "image-rs/Info_A8_R8_G8_B8.bmp",
    "image-rs/Info_R8_G8_B8.bmp",
    "image-rs/Info_X1_R5_G5_B5.bmp",
    "image-rs/V3_A1_R5_G5_B5.bmp",
    "image-rs/V3_R5_G6_B5.bmp",
    "image-rs/V3_X8_R8_G8_B8.bmp",
    "image-rs/V4_A8_R8_G8_B8.bmp",
    "image-rs/V4_R5_G6_B5.bmp",
    "image-rs/V5_A1_R5_G5_B5.bmp",
    "image-rs/V5_A8_R8_G8_B8_Rgb.bmp",
    "image-rs/imagemagick_invalid_run_length_issue_2321.bmp",
    "image-rs/lenient_V5_A8_R8_G8_B8_Rgb_BadMask.bmp",
    "libjpeg-turbo/shira_bird8.bmp",
    "libjpeg-turbo/vgl_6434_0018a.bmp",
    "libjpeg-turbo/vgl_6548_0026a.bmp",
    "pillow/hopper_rle8.bmp",
    "pillow/hopper_rle8_grayscale.bmp",
    # Its runs overrun a row; cut at the row's end, they leave the picture of hopper_rle8.
    "pillow/hopper_rle8_row_overflow.bmp",
    "pillow/rgb32bf-abgr.bmp",
    "pillow/rgb32bf-rgba.bmp",
    "sdl_image/palette.bmp",
    "sdl_image/sample.bmp",
]

CLOSE = [
    "bmpsuite/q/rgb32-111110.bmp",
    "bmpsuite/q/rgb32-7187.bmp",
    "bmpsuite/q/rgba32-1010102.bmp",
    "bmpsuite/q/rgba32-81284.bmp",
    "bmpsuite/q/rgba32-61754.bmp",
]


def convert_command():
    magick = shutil.which("magick")
    return [magick, "convert"] if magick else ["/usr/bin/convert"]


def imagemagick_version():
    output = subprocess.run([*convert_command(), "-version"], check=True, capture_output=True,
                            text=True).stdout
    return output.splitlines()[0].removeprefix("Version: ").split(" https:")[0]


def decode(path):
    """ImageMagick's width, height and red, green, blue bytes of a file, rows from the top."""
    ppm = subprocess.run([*convert_command(), str(path), "-depth", "8", "ppm:-"], check=True,
                         capture_output=True).stdout
    magic, width, height, _maximum, pixels = ppm.split(maxsplit=4)
    assert magic == b"P6" and len(pixels) == int(width) * int(height) * 3, path
    return int(width), int(height), pixels


def checksum_row(here, name):
    instead = DECODED_INSTEAD.get(name)
    width, height, rgb = decode(here / (instead or name))
    rgba = bytearray(len(rgb) // 3 * 4)
    rgba[0::4], rgba[1::4], rgba[2::4] = rgb[0::3], rgb[1::3], rgb[2::3]
    rgba[3::4] = b"\xFF" * (len(rgb) // 3)
    row = f"{name} {width} {height} 0x{fnv1a(rgba):016X}"
    return f"{row} {instead}" if instead else row


def main():
    here = pathlib.Path(__file__).resolve().parent
    lines = [
        f"# The pixels of the bitmaps of tests/data/bmp as {imagemagick_version()} decodes them.",
        "# Written by tests/data/bmp/make-reference-values.py: run it again instead of editing.",
        "# file width height checksum [file decoded instead]",
    ]
    lines += [checksum_row(here, name) for name in SAME]
    (here / "reference" / "checksums.txt").write_text("\n".join(lines) + "\n")
    for name in CLOSE:
        _width, _height, rgb = decode(here / name)
        (here / "reference" / pathlib.Path(name).with_suffix(".rgb").name).write_bytes(rgb)


if __name__ == "__main__":
    main()
