#!/usr/bin/python3
"""Writes reference-values.txt: the pixels that tests/unit/codecs/IconCorpusTest.cpp expects of
the bitmap images of this folder's icons and cursors, as Pillow's ICO and CUR decoders give them,
apart from the program's reader.

Of each file the image the program shows is taken: the one whose size is closest to 32 x 32 in the
file's directory, among those the one with the most bits per pixel. Its row gives the size Pillow
decoded, which is the bitmap's own where the directory says otherwise, and its top-left and
centre pixels, (0, 0) and (width / 2, height / 2) rounded down, as 0xAARRGGBB without
premultiplied alpha.

Run by hand after a file of the list changes, with Debian's python3-pil (Pillow) for
/usr/bin/python3:

    /usr/bin/python3 tests/data/icons/make-reference-values.py
"""

import pathlib
import struct
import warnings

import PIL
from PIL import Image

# The files whose chosen image is a bitmap; PNG images are handed to Qt whole and have no row.
FILES = [
    "smile.ico",
    "black_and_white.ico",
    "hopper.ico",
    # Its directory says 16 x 32; the bitmap is 16 x 16.
    "hopper_unexpected.ico",
    "bmp-24bpp-mask.ico",
    "bmp-32bpp-conflicting-and-mask.ico",
    "deerstalker.cur",
    "sample.cur",
]
ICON_SIDE = 32


def entry_field(entry, name):
    """A field of Pillow's directory entry, a dict in Pillow 9 and an object since."""
    return entry[name] if isinstance(entry, dict) else getattr(entry, name)


def chosen_icon_image(image):
    """The image of an .ico file that the program shows, decoded."""
    entries = image.ico.entry

    def rank(index):
        width = entry_field(entries[index], "width")
        height = entry_field(entries[index], "height")
        return (abs(width - ICON_SIDE) + abs(height - ICON_SIDE),
                -entry_field(entries[index], "bpp"))

    return image.ico.frame(min(range(len(entries)), key=rank))


def cursor_image(path, image):
    """The image of a .cur file: Pillow decodes its largest, so the file must have only one."""
    (count,) = struct.unpack_from("<H", path.read_bytes(), 4)
    if count != 1:
        raise SystemExit(f"{path.name}: {count} images; the choice among them is not Pillow's")
    image.load()
    return image


def argb(image, x, y):
    red, green, blue, alpha = image.getpixel((x, y))
    return f"0x{alpha:02X}{red:02X}{green:02X}{blue:02X}"


def row(path):
    with warnings.catch_warnings():
        # Pillow warns where the bitmap's size is not the directory's, and keeps the bitmap's.
        warnings.simplefilter("ignore", UserWarning)
        with Image.open(path) as image:
            decoded = (chosen_icon_image(image) if image.format == "ICO" else
                       cursor_image(path, image))
            rgba = decoded.convert("RGBA")
    width, height = rgba.size
    return (f"{path.name} {width} {height} {argb(rgba, 0, 0)} "
            f"{argb(rgba, width // 2, height // 2)}")


def main():
    here = pathlib.Path(__file__).resolve().parent
    lines = [
        "# The pixels of the icons and cursors of tests/data/icons as Pillow "
        f"{PIL.__version__} decodes them.",
        "# Written by tests/data/icons/make-reference-values.py: run it again instead of editing.",
        "# file width height top-left centre (0xAARRGGBB)",
    ]
    lines += [row(here / name) for name in FILES]
    (here / "reference-values.txt").write_text("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
