#!/usr/bin/env python3
"""Prints what the metafiles of this folder say about themselves, as the rows of the corpus
table in tests/unit/codecs/MetafileTest.cpp: kind, size at 96 pixels per inch and record count.

The values come from each file's own headers, read here apart from the program's reader:

- A placeable Windows metafile gives its bounding box in units of which its header says how many
  make an inch; its size is the box's width and height at 96 pixels per inch, rounded half away
  from zero. Its records are counted by following their size fields from the end of the 18-byte
  Windows header to the end-of-file record, and the Windows header's file size must agree with
  them, with or without the placeable header, which writers count either way.
- An enhanced metafile gives its frame in hundredths of a millimetre, right and bottom edges
  included, and the number of its records, its header record among them.

The count excludes the header records and includes the end-of-file record. The records of a
damaged Windows metafile are counted up to the first one its file cannot hold, which is said in a
comment above its row. A file whose headers contradict themselves is reported as such instead of
giving a row.

Usage: read-headers.py [folder]
"""

import pathlib
import struct
import sys

PLACEABLE_KEY = 0x9AC6CDD7
EMF_SIGNATURE = 0x464D4520


def round_half_away(value):
    return int(value + 0.5) if value >= 0 else -int(-value + 0.5)


def placeable(data):
    left, top, right, bottom, inch = struct.unpack_from("<4hH", data, 6)
    # The Windows header: type, size in words, version, file size in words.
    _type, header_words, _version, file_words = struct.unpack_from("<3HI", data, 22)
    if header_words != 9:
        raise ValueError("Windows header of %d words" % header_words)
    offset = 22 + 18
    records = 0
    note = ""
    while True:
        if offset + 6 > len(data):
            note = "no end-of-file record"
            break
        words, function = struct.unpack_from("<IH", data, offset)
        if words < 3 or offset + words * 2 > len(data):
            note = "record %d runs past the file" % (records + 1)
            break
        records += 1
        offset += words * 2
        if function == 0:
            break
    # Some writers count the placeable header into the file size, others do not.
    if not note and file_words * 2 not in (offset - 22, offset):
        raise ValueError("records end at %d, the header says %d" % (offset - 22, file_words * 2))
    width = round_half_away(abs(right - left) * 96 / inch)
    height = round_half_away(abs(bottom - top) * 96 / inch)
    return "kPlaceable", width, height, records, note


def enhanced(data):
    record_type, header_size = struct.unpack_from("<II", data, 0)
    frame = struct.unpack_from("<4i", data, 24)
    signature, _version, file_bytes, records = struct.unpack_from("<4I", data, 40)
    if record_type != 1 or signature != EMF_SIGNATURE:
        raise ValueError("not an enhanced metafile")
    if file_bytes != len(data):
        raise ValueError("file of %d bytes, the header says %d" % (len(data), file_bytes))
    width = round_half_away((frame[2] - frame[0] + 1) * 96 / 2540)
    height = round_half_away((frame[3] - frame[1] + 1) * 96 / 2540)
    return "kEnhanced", width, height, records - 1, ""


def main():
    folder = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).parent)
    for path in sorted(folder.iterdir()):
        if path.suffix not in (".wmf", ".emf"):
            continue
        data = path.read_bytes()
        try:
            key = struct.unpack_from("<I", data, 0)[0]
            kind, width, height, records, note = (placeable if key == PLACEABLE_KEY else enhanced)(
                data)
        except (ValueError, struct.error) as error:
            print("// %s: %s" % (path.name, error))
            continue
        if note:
            print("// %s" % note)
        print('{"%s", %s, %d, %d, %d},' % (path.name, kind, width, height, records))


if __name__ == "__main__":
    main()
