"""The file formats the generators write, byte by byte.

Text in Windows-1251 with CR LF line ends and INI content files; RTF articles
with embedded pictures; JPEG, PNG and BMP through PIL; and, written with
struct because PIL cannot write them as the disc needs them, the DIB images
of icons and cursors, .ico, .cur and .ani files, Windows metafiles (WMF) and
enhanced metafiles (EMF).
"""

import io
import struct

from PIL import Image

# ---------------------------------------------------------------------------
# Text: Windows-1251, CR LF
# ---------------------------------------------------------------------------


def cp1251_crlf(text):
    """Encode text (lines separated by "\\n") as cp1251 with CR LF line ends."""
    if "\r" in text:
        raise ValueError("write line ends as \\n; they become CR LF")
    return text.replace("\n", "\r\n").encode("cp1251")


def ini(sections):
    """INI text from [(section name, [(key, value), ...]), ...]."""
    out = []
    for name, keys in sections:
        if out:
            out.append("")
        out.append(f"[{name}]")
        for key, value in keys:
            if "\n" in value:
                raise ValueError(f"{name}/{key}: a value is one line; use | for line breaks")
            out.append(f"{key}={value}")
    return "\n".join(out) + "\n"


def image_list(pictures, notes=None):
    """An image list: one section per picture path; sections may stay empty."""
    notes = notes or {}
    return ini([(path, [("Caption", notes[path])] if path in notes else []) for path in pictures])


# ---------------------------------------------------------------------------
# RTF
# ---------------------------------------------------------------------------

RTF_HEADER = (
    r"{\rtf1\ansi\ansicpg1251\deff0\deflang1049"
    r"{\fonttbl{\f0\froman\fcharset204\fprq2 Times New Roman;}"
    r"{\f1\fswiss\fcharset0\fprq2 Arial;}"
    r"{\f2\fswiss\fcharset204\fprq2 Arial;}}"
    "\n"
    r"{\colortbl ;\red0\green0\blue0;\red128\green0\blue0;\red0\green0\blue128;"
    r"\red0\green96\blue0;\red96\green96\blue96;}"
    "\n"
    r"{\*\generator Zarvinex editorial desk;}"
    "{\\info{\\title %s}{\\author %s}}\n"
    r"\viewkind4\uc1"
    "\n"
)


def rtf_escape(text):
    out = []
    for ch in text:
        if ch in "\\{}":
            out.append("\\" + ch)
        elif ch == "\t":
            out.append("\\tab ")
        elif ord(ch) < 128:
            out.append(ch)
        else:
            out.append("".join(f"\\'{b:02x}" for b in ch.encode("cp1251")))
    return "".join(out)


def rtf_inline(text):
    """Escape text with light markup: **bold**, //italic//, __underline__."""
    out = []
    state = {"**": False, "//": False, "__": False}
    codes = {"**": "b", "//": "i", "__": "ul"}
    i = 0
    plain = []
    while i < len(text):
        mark = text[i:i + 2]
        if mark in state:
            out.append(rtf_escape("".join(plain)))
            plain = []
            state[mark] = not state[mark]
            code = codes[mark]
            out.append(f"\\{code} " if state[mark] else f"\\{code}0 ")
            i += 2
        else:
            plain.append(text[i])
            i += 1
    out.append(rtf_escape("".join(plain)))
    if any(state.values()):
        raise ValueError(f"unclosed markup in {text!r}")
    return "".join(out)


def rtf_table(rows, width=4800):
    """A table with equal columns across `width` twips and thin borders."""
    columns = len(rows[0])
    border = r"\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10"
    cells = "".join(border + rf"\cellx{width * (n + 1) // columns}" for n in range(columns))
    out = []
    for r, row in enumerate(rows):
        bold = (r"\b ", r"\b0") if r == 0 else ("", "")
        texts = "".join(rf"\pard\intbl\f0\fs18 {bold[0]}{rtf_inline(cell)}{bold[1]}\cell "
                        for cell in row)
        out.append(rf"\trowd\trgaph80\trleft0{cells}" + texts + r"\row")
    return "\n".join(out) + "\n" + r"\pard"


def rtf_hex(data):
    text = data.hex()
    return "\n".join(text[i:i + 128] for i in range(0, len(text), 128))


def rtf_png(img, goal_width_px):
    """An embedded PNG drawn goal_width_px wide at 96 dpi (15 twips a pixel)."""
    w, h = img.size
    goal_w = goal_width_px * 15
    goal_h = goal_w * h // w
    return (rf"{{\pict\pngblip\picw{w}\pich{h}\picwgoal{goal_w}\pichgoal{goal_h} "
            + rtf_hex(png_bytes(img, optimize=True)) + "}")


def rtf_wmf(placeable_wmf, goal_width_px):
    """An embedded Windows metafile: RTF keeps it without its placeable header."""
    left, top, right, bottom, inch = struct.unpack_from("<hhhhH", placeable_wmf, 6)
    w_mm100 = (right - left) * 2540 // inch
    h_mm100 = (bottom - top) * 2540 // inch
    goal_w = goal_width_px * 15
    goal_h = goal_w * (bottom - top) // (right - left)
    return (rf"{{\pict\wmetafile8\picw{w_mm100}\pich{h_mm100}\picwgoal{goal_w}"
            rf"\pichgoal{goal_h} " + rtf_hex(placeable_wmf[22:]) + "}")


def rtf_document(title, author, blocks):
    """RTF from blocks (kind, text):
    h1 centred heading, h2 heading, p paragraph, en English paragraph (Western
    font), q italic quote, li bullet item, num numbered item, pre monospace-ish
    line, gap empty paragraph; table (a list of rows of cell texts, the first
    row in bold) and pict (RTF picture data from rtf_png or rtf_wmf)."""
    body = []
    number = 0
    for kind, text in blocks:
        if kind == "table":
            body.append(rtf_table(text))
            continue
        if kind == "pict":
            body.append(r"\pard\qc\sb60\sa60 " + text + r"\par")
            continue
        if kind in ("en", "pre") and not text.isascii():
            raise ValueError(f"the Western font takes ASCII text only: {text!r}")
        if kind != "num":
            number = 0
        if kind == "h1":
            body.append(r"\pard\qc\sa120\f2\fs32\cf2\b " + rtf_inline(text) + r"\b0\cf0\fs20\par")
        elif kind == "h2":
            body.append(r"\pard\sb120\sa60\f2\fs24\cf3\b " + rtf_inline(text) + r"\b0\cf0\fs20\par")
        elif kind == "p":
            body.append(r"\pard\fi284\sa60\f0\fs20 " + rtf_inline(text) + r"\par")
        elif kind == "en":
            body.append(r"\pard\fi284\sa60\f1\fs20 " + rtf_inline(text) + r"\par")
        elif kind == "q":
            body.append(r"\pard\li284\ri284\sa60\f0\fs20\cf5\i " + rtf_inline(text) + r"\i0\cf0\par")
        elif kind == "li":
            body.append(r"\pard\li360\fi-200\f0\fs20 \bullet\tab " + rtf_inline(text) + r"\par")
        elif kind == "num":
            number += 1
            body.append(r"\pard\li360\fi-280\f0\fs20\cf4\b " + f"{number}." + r"\b0\cf0\tab "
                        + rtf_inline(text) + r"\par")
        elif kind == "pre":
            body.append(r"\pard\li284\f1\fs18 " + rtf_inline(text) + r"\fs20\par")
        elif kind == "gap":
            body.append(r"\pard\f0\fs20\par")
        else:
            raise ValueError(kind)
    head = RTF_HEADER % (rtf_escape(title), rtf_escape(author))
    return head + "\n".join(body) + "\n}\n"


# ---------------------------------------------------------------------------
# Raster pictures through PIL
# ---------------------------------------------------------------------------

def saved(img, kind, **options):
    """The bytes of img saved by PIL in the format kind."""
    buf = io.BytesIO()
    img.save(buf, kind, **options)
    return buf.getvalue()


def png_bytes(img, **options):
    return saved(img, "PNG", **options)


def jpeg_bytes(img, quality=82, **options):
    return saved(img, "JPEG", quality=quality, **options)


def bmp_bytes(img):
    """A Windows bitmap: 8-bit for a palette image, else 24-bit; uncompressed."""
    return saved(img, "BMP")


def adaptive_palette(img):
    """img reduced to the 256 colours that serve it best (it may lose some)."""
    return img.convert("P", palette=Image.ADAPTIVE, colors=256)


def exact_palette(img):
    """The palette of exactly img's colours, sorted, or None when img has
    more than 256 colours."""
    colours = img.getcolors(256)
    return None if colours is None else sorted(colour for _, colour in colours)


def exactly_indexed(img):
    """img with a palette of exactly its colours when it has 256 or fewer,
    else img itself: so that a bitmap keeps every pixel and still stays small."""
    palette = exact_palette(img)
    if palette is None:
        return img
    index = {colour: i for i, colour in enumerate(palette)}
    indexed = Image.new("P", img.size)
    indexed.putpalette([channel for colour in palette for channel in colour])
    indexed.putdata([index[pixel] for pixel in img.getdata()])
    return indexed


# ---------------------------------------------------------------------------
# Icons (.ico) and cursors (.cur, .ani)
# ---------------------------------------------------------------------------

def dib(pixels, bits, palette, mask):
    """A BITMAPINFOHEADER DIB for an icon or cursor from rows of pixels: the
    XOR image (pixel indices for bits 4/8, (r, g, b) for 24) then the 1-bit
    AND mask (rows of booleans, True = transparent); both bottom-up, rows
    padded to 4 bytes."""
    height, width = len(pixels), len(pixels[0])
    header = struct.pack("<IiiHHIIiiII", 40, width, height * 2, 1, bits, 0, 0, 0, 0,
                         len(palette) if bits <= 8 else 0, 0)
    pal = b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in palette)
    xor = bytearray()
    for y in reversed(range(height)):
        row = bytearray()
        if bits == 24:
            for x in range(width):
                r, g, b = pixels[y][x]
                row += bytes((b, g, r))
        elif bits == 8:
            row += bytes(pixels[y])
        elif bits == 4:
            for x in range(0, width, 2):
                row.append((pixels[y][x] << 4) | pixels[y][x + 1])
        else:
            raise ValueError(bits)
        row += b"\0" * (-len(row) % 4)
        xor += row
    andmask = bytearray()
    for y in reversed(range(height)):
        row = bytearray()
        for x0 in range(0, width, 8):
            byte = 0
            for k in range(8):
                if mask[y][x0 + k]:
                    byte |= 0x80 >> k
            row.append(byte)
        row += b"\0" * (-len(row) % 4)
        andmask += row
    return header + pal + bytes(xor) + bytes(andmask)


ICON, CURSOR = 1, 2


def icon_directory(kind, entries):
    """An ICONDIR of kind ICON or CURSOR followed by its images; entries are
    (pixels, bits, palette, mask, a, b) where a, b are the planes and the bit
    count for an icon and the hotspot for a cursor. The colour count is the
    palette's length, 0 for 256 and more."""
    images = [dib(pixels, bits, palette, mask) for pixels, bits, palette, mask, _, _ in entries]
    out = struct.pack("<HHH", 0, kind, len(entries))
    offset = 6 + 16 * len(entries)
    for (pixels, _, palette, _, a, b), data in zip(entries, images):
        width, height = len(pixels[0]), len(pixels)
        out += struct.pack("<BBBBHHII", width % 256, height % 256, len(palette) % 256, 0, a, b, len(data),
                           offset)
        offset += len(data)
    return out + b"".join(images)


def ico_file(images):
    """An icon file from images (pixels, bits, palette, mask); see dib."""
    return icon_directory(ICON, [(pixels, bits, palette, mask, 1, bits) for pixels, bits, palette, mask in images])


def cur_file(pixels, bits, palette, mask, hotspot):
    """A cursor file with one image; see dib."""
    return icon_directory(CURSOR, [(pixels, bits, palette, mask, *hotspot)])


def riff_chunk(tag, data):
    return tag + struct.pack("<I", len(data)) + data + (b"\0" if len(data) % 2 else b"")


def ani_file(frames, rates, title, artist):
    """An animated cursor from .cur files, shown in turn for rates (in
    sixtieths of a second)."""
    info = riff_chunk(b"INAM", title.encode("ascii") + b"\0") + riff_chunk(b"IART", artist.encode("ascii") + b"\0")
    n = len(frames)
    AF_ICON, AF_SEQUENCE = 1, 2
    anih = struct.pack("<9I", 36, n, n, 0, 0, 0, 0, rates[0], AF_ICON | AF_SEQUENCE)
    body = (b"ACON"
            + riff_chunk(b"LIST", b"INFO" + info)
            + riff_chunk(b"anih", anih)
            + riff_chunk(b"rate", struct.pack(f"<{n}I", *rates))
            + riff_chunk(b"seq ", struct.pack(f"<{n}I", *range(n)))
            + riff_chunk(b"LIST", b"fram" + b"".join(riff_chunk(b"icon", f) for f in frames)))
    return riff_chunk(b"RIFF", body)


# ---------------------------------------------------------------------------
# Windows metafiles (WMF)
# ---------------------------------------------------------------------------

def wmf_record(function, *words):
    """A WMF record: size in 16-bit words, function number, parameters."""
    params = b"".join(struct.pack("<h" if w < 0 else "<H", w) for w in words)
    return struct.pack("<IH", 3 + len(params) // 2, function) + params


def wmf_text(text):
    data = text.encode("cp1251")
    return data + (b"\0" if len(data) % 2 else b"")


def wmf_file(width, height, records):
    """A placeable WMF of width x height logical units, 96 to the inch."""
    body = b"".join(records) + wmf_record(0x0000)
    words = 9 + len(body) // 2
    largest = max(struct.unpack_from("<I", body, i)[0] for i in wmf_record_offsets(body))
    header = struct.pack("<HHHIHIH", 1, 9, 0x0300, words, 8, largest, 0)
    placeable = struct.pack("<IHhhhhHI", 0x9AC6CDD7, 0, 0, 0, width, height, 96, 0)
    checksum = 0
    for (word,) in struct.iter_unpack("<H", placeable[:20]):
        checksum ^= word
    return placeable + struct.pack("<H", checksum) + header + body


def wmf_record_offsets(body):
    offset = 0
    while offset < len(body):
        yield offset
        offset += struct.unpack_from("<I", body, offset)[0] * 2


def wmf_brush(colour):
    r, g, b = colour
    return wmf_record(0x02FC, 0, r | g << 8, b, 0)


def wmf_pen(colour, width):
    r, g, b = colour
    return wmf_record(0x02FA, 0, width, 0, r | g << 8, b)


def wmf_font(height, face, bold=False):
    name = face.encode("ascii").ljust(32, b"\0")
    words = [height & 0xFFFF, 0, 0, 0, 700 if bold else 400, 0, 204 << 8, 0, 0]
    words += list(struct.unpack("<16H", name))
    return wmf_record(0x02FB, *words)


def wmf_select(index):
    return wmf_record(0x012D, index)


def wmf_delete(index):
    return wmf_record(0x01F0, index)


def wmf_polygon(points, function=0x0324):
    flat = [c for point in points for c in point]
    return wmf_record(function, len(points), *flat)


def wmf_textout(x, y, text):
    data = wmf_text(text)
    return wmf_record(0x0521, len(text.encode("cp1251")),
                      *struct.unpack(f"<{len(data) // 2}H", data), y, x)


# ---------------------------------------------------------------------------
# Enhanced metafiles (EMF)
# ---------------------------------------------------------------------------

def emf_record(kind, payload):
    return struct.pack("<II", kind, 8 + len(payload)) + payload


def emf_points16(kind, points):
    xs = [x for x, _ in points]
    ys = [y for _, y in points]
    bounds = struct.pack("<4i", min(xs), min(ys), max(xs), max(ys))
    flat = struct.pack(f"<{2 * len(points)}h", *[c for point in points for c in point])
    return emf_record(kind, bounds + struct.pack("<I", len(points)) + flat)


def emf_brush(index, colour):
    r, g, b = colour
    return emf_record(39, struct.pack("<IIII", index, 0, r | g << 8 | b << 16, 0))


def emf_pen(index, colour, width):
    r, g, b = colour
    return emf_record(38, struct.pack("<IIiiI", index, 0, width, 0, r | g << 8 | b << 16))


def emf_select(index):
    return emf_record(37, struct.pack("<I", index))


def emf_file(width, height, records, description):
    """An EMF of width x height device pixels at 96 dpi (0.01 mm frame)."""
    desc = description.encode("utf-16-le") + b"\0\0"
    body = b"".join(records) + emf_record(14, struct.pack("<III", 0, 16, 20))
    count = len(list(emf_record_offsets(body))) + 1
    frame = (0, 0, width * 2540 // 96, height * 2540 // 96)
    header_fixed = 88
    size = header_fixed + len(desc) + (-len(desc)) % 4
    payload = struct.pack("<4i4i", 0, 0, width - 1, height - 1, *frame)
    payload += struct.pack("<IIIIHH", 0x464D4520, 0x10000, 0, count, 5, 0)
    payload += struct.pack("<III", len(desc) // 2, header_fixed, 0)
    payload += struct.pack("<2i2i", 1024, 768, 271, 203)
    header = emf_record(1, payload + desc + b"\0" * ((-len(desc)) % 4))
    assert len(header) == size
    total = len(header) + len(body)
    header = header[:48] + struct.pack("<I", total) + header[52:]
    return header + body


def emf_record_offsets(body):
    offset = 0
    while offset < len(body):
        yield offset
        offset += struct.unpack_from("<I", body, offset + 4)[0]
