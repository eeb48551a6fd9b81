#!/usr/bin/python3
"""Writes a copy of a free font whose family is renamed, so that tests can
give the shell a face it asks for by name: make-test-font.py SOURCE FAMILY OUT
[--symbol]. With --symbol the copy is laid out as a symbol font made for
Windows is: its only character map is the symbol one, which puts the glyph of
each byte at the private code point U+F000 + byte."""
import sys

from fontTools.ttLib import TTFont
from fontTools.ttLib.tables._c_m_a_p import CmapSubtable


def symbol_cmap(font):
    unicode = font.getBestCmap()
    table = CmapSubtable.newSubtable(4)
    table.platformID, table.platEncID, table.language = 3, 0, 0
    table.cmap = {0xF000 + byte: unicode[byte] for byte in range(0x20, 0x100) if byte in unicode}
    font["cmap"].tables = [table]


def main():
    source, family, out = sys.argv[1:4]
    font = TTFont(source)
    for record in font["name"].names:
        if record.nameID in (1, 4, 16):
            record.string = family
        elif record.nameID == 6:
            record.string = family.replace(" ", "")
    if "--symbol" in sys.argv[4:]:
        symbol_cmap(font)
    font.save(out)


if __name__ == "__main__":
    main()
