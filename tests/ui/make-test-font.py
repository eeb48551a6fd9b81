#!/usr/bin/python3
"""Writes a copy of a free font whose family is renamed, so that tests can
give the shell a face it asks for by name: make-test-font.py SOURCE FAMILY OUT"""
import sys

from fontTools.ttLib import TTFont


def main():
    source, family, out = sys.argv[1:4]
    font = TTFont(source)
    for record in font["name"].names:
        if record.nameID in (1, 4, 16):
            record.string = family
        elif record.nameID == 6:
            record.string = family.replace(" ", "")
    font.save(out)


if __name__ == "__main__":
    main()
