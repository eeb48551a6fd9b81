#!/usr/bin/env python3
"""Generate the bundled sample disc in sample-disc/.

Every file under sample-disc/data is produced here: the content files, the
articles and documents (Windows-1251 with CR LF line ends), the screenshots
(JPEG, BMP and the disc's private "jx"/"bx" extensions), the icons and the
two mouse cursors. All randomness has fixed seeds, so running the script
again reproduces the disc byte for byte.

    scripts/make-sample-disc.py           write the disc
    scripts/make-sample-disc.py --check   compare the committed disc with a
                                          fresh build; exit 1 on a difference

Needs Python 3 with PIL (Debian: python3-pil).
"""

import argparse
import io
import math
import os
import random
import struct
import sys
from pathlib import Path

try:
    from PIL import Image, ImageChops, ImageDraw, ImageFilter, ImageFont
except ImportError:  # a Python outside Debian's (pyenv, venv) may lack PIL
    system_python = "/usr/bin/python3"
    if os.path.exists(system_python) and os.path.realpath(sys.executable) != os.path.realpath(system_python):
        os.execv(system_python, [system_python, *sys.argv])
    sys.exit("make-sample-disc: PIL is missing; install python3-pil")

DISC = Path(__file__).resolve().parent.parent / "sample-disc"
# Files under sample-disc/ that are written by hand, not by this script.
HAND_WRITTEN = {"README.md"}

FILES = {}  # relative path (forward slashes) -> bytes


EXECUTABLES = set()  # relative paths that carry execute bits


def put(path, data, executable=False):
    if path in FILES:
        raise ValueError(f"{path} generated twice")
    FILES[path] = bytes(data)
    if executable:
        EXECUTABLES.add(path)


# ---------------------------------------------------------------------------
# Text files: Windows-1251, CR LF
# ---------------------------------------------------------------------------

def cp1251_crlf(text):
    """Encode text (lines separated by "\\n") as cp1251 with CR LF line ends."""
    if "\r" in text:
        raise ValueError("write line ends as \\n; they become CR LF")
    return text.replace("\n", "\r\n").encode("cp1251")


def put_text(path, text):
    put(path, cp1251_crlf(text))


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


# ---------------------------------------------------------------------------
# RTF articles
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
    buf = io.BytesIO()
    img.save(buf, "PNG", optimize=True)
    w, h = img.size
    goal_w = goal_width_px * 15
    goal_h = goal_w * h // w
    return (rf"{{\pict\pngblip\picw{w}\pich{h}\picwgoal{goal_w}\pichgoal{goal_h} "
            + rtf_hex(buf.getvalue()) + "}")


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
# Pictures
# ---------------------------------------------------------------------------

FONT = ImageFont.load_default()


def lerp(a, b, t):
    return tuple(int(round(x + (y - x) * t)) for x, y in zip(a, b))


def vgradient(size, top, bottom, y0=0, y1=None):
    w, h = size
    img = Image.new("RGB", size)
    d = ImageDraw.Draw(img)
    y1 = h if y1 is None else y1
    for y in range(h):
        t = min(1.0, max(0.0, (y - y0) / max(1, y1 - y0 - 1)))
        d.line([(0, y), (w, y)], fill=lerp(top, bottom, t))
    return img


def pixel_text(img, xy, text, scale=2, fill=(255, 255, 255), shadow=(0, 0, 0)):
    """Draw text in PIL's built-in bitmap font, enlarged without smoothing."""
    box = FONT.getbbox(text)
    mask = Image.new("L", (box[2] + 1, box[3] + 1), 0)
    ImageDraw.Draw(mask).text((0, 0), text, font=FONT, fill=255)
    mask = mask.resize((mask.width * scale, mask.height * scale), Image.NEAREST)
    x, y = xy
    if shadow is not None:
        img.paste(Image.new("RGB", mask.size, shadow), (x + scale, y + scale), mask)
    img.paste(Image.new("RGB", mask.size, fill), (x, y), mask)
    return mask.size


def text_width(text, scale):
    return (FONT.getbbox(text)[2] + 1) * scale


def glowlayer(size, shapes, radius):
    """Blurred coloured ellipses on black, to be added over a picture."""
    layer = Image.new("RGB", size, (0, 0, 0))
    d = ImageDraw.Draw(layer)
    for box, colour in shapes:
        d.ellipse(box, fill=colour)
    return layer.filter(ImageFilter.GaussianBlur(radius))


def shaded_sphere(d, cx, cy, r, light, dark, steps=24):
    for i in range(steps):
        t = i / (steps - 1)
        rr = r * (1 - 0.75 * t)
        ox = cx - r * 0.35 * t
        oy = cy - r * 0.35 * t
        d.ellipse([ox - rr, oy - rr, ox + rr, oy + rr], fill=lerp(dark, light, t))


def hud_bar(img, y, h, items, scale=2, colour=(255, 230, 120)):
    d = ImageDraw.Draw(img)
    d.rectangle([0, y, img.width, y + h], fill=(12, 12, 20))
    d.line([(0, y), (img.width, y)], fill=(120, 120, 160), width=2)
    x = 12
    for text in items:
        pixel_text(img, (x, y + (h - 11 * scale) // 2), text, scale, colour)
        x += text_width(text, scale) + 24


def scene_space(size, seed, title, stage, boss=False):
    rng = random.Random(seed)
    w, h = size
    img = vgradient(size, (4, 4, 22), (36, 8, 52))
    nebulae = [
        ([rng.randint(-w // 4, w // 2), rng.randint(-h // 4, h // 3)], (70, 20, 90)),
        ([rng.randint(w // 3, w), rng.randint(h // 5, h // 2)], (20, 40, 90)),
    ]
    img = ImageChops.add(img, glowlayer(size, [([x, y, x + w // 2, y + h // 3], c) for (x, y), c in nebulae],
                                        w // 12))
    d = ImageDraw.Draw(img)
    for _ in range(w * h // 900):
        x, y = rng.randrange(w), rng.randrange(h)
        v = rng.randint(120, 255)
        if rng.random() < 0.1:
            d.ellipse([x - 1, y - 1, x + 1, y + 1], fill=(v, v, 255))
        else:
            d.point((x, y), fill=(v, v, v))
    # a ringed planet somewhere in the upper half
    pr = h // rng.randint(5, 8)
    px, py = rng.randint(w // 8, w - w // 8), rng.randint(h // 6, h // 3)
    ring = [px - pr * 1.9, py - pr * 0.45, px + pr * 1.9, py + pr * 0.45]
    d.ellipse(ring, outline=(200, 170, 120), width=3)
    shaded_sphere(d, px, py, pr, rng.choice([(240, 190, 120), (150, 210, 240), (220, 140, 200)]), (50, 20, 30))
    d.arc(ring, 0, 180, fill=(220, 190, 140), width=3)
    s = w / 640
    if boss:
        # the orbital station "Ring": a huge wheel of guns
        bx, by, br = w // 2, int(h * 0.3), int(h * 0.22)
        d.ellipse([bx - br, by - br, bx + br, by + br], outline=(170, 170, 190), width=max(3, int(18 * s)))
        d.ellipse([bx - br // 3, by - br // 3, bx + br // 3, by + br // 3], fill=(120, 30, 40), outline=(255, 90, 60),
                  width=3)
        for k in range(16):
            a = 2 * math.pi * k / 16
            gx, gy = bx + br * math.cos(a), by + br * math.sin(a)
            d.rectangle([gx - 6 * s, gy - 6 * s, gx + 6 * s, gy + 6 * s], fill=(230, 200, 60))
            if k % 3 == 0:
                d.line([(gx, gy), (gx + 40 * s * math.cos(a), gy + 40 * s * math.sin(a) + 60 * s)],
                       fill=(255, 120, 80), width=2)
    else:
        rows = rng.randint(2, 4)
        cols = rng.randint(4, 7)
        left = rng.randint(int(w * 0.08), int(w * 0.4))
        for row in range(rows):
            for col in range(cols):
                ex = int(left + col * 58 * s + (row % 2) * 20 * s + rng.randint(-4, 4) * s)
                ey = int(h * 0.14 + row * 44 * s + rng.randint(-6, 6) * s)
                c = [(220, 60, 60), (80, 200, 90), (90, 140, 240), (230, 200, 60)][row]
                d.polygon([(ex, ey), (ex + 14 * s, ey + 10 * s), (ex + 28 * s, ey), (ex + 22 * s, ey + 22 * s),
                           (ex + 6 * s, ey + 22 * s)], fill=c, outline=(255, 255, 255))
        for _ in range(rng.randint(2, 6)):  # explosions
            x, y = rng.randint(w // 6, w - w // 6), rng.randint(h // 5, h // 2)
            r = rng.randint(6, 16) * s
            d.ellipse([x - r, y - r, x + r, y + r], fill=(255, 200, 60))
            d.ellipse([x - r / 2, y - r / 2, x + r / 2, y + r / 2], fill=(255, 255, 220))
    # player ship and its lasers
    sx, sy = rng.randint(w // 4, w * 3 // 4) - int(20 * s), int(h * 0.78)
    for k in range(3):
        lx = sx + int(20 * s) + (k - 1) * int(14 * s)
        d.line([(lx, sy - int(40 * s) - k * 30), (lx, sy - int(90 * s) - k * 30)], fill=(120, 255, 255), width=3)
    d.polygon([(sx + 20 * s, sy - 34 * s), (sx + 40 * s, sy + 16 * s), (sx + 20 * s, sy + 6 * s), (sx, sy + 16 * s)],
              fill=(200, 210, 230), outline=(255, 255, 255))
    d.ellipse([sx + 12 * s, sy + 10 * s, sx + 28 * s, sy + 30 * s], fill=(255, 160, 40))
    if w >= 200:
        hud_bar(img, 0, int(30 * s), [f"SCORE {rng.randint(10000, 99999):07d}", "LIVES 3", f"STAGE {stage}"],
                scale=max(1, round(2 * s)))
        ts = max(1, round(3 * s))
        pixel_text(img, (w - text_width(title, ts) - 14, h - 14 * ts - 8), title, ts, (255, 210, 0))
    return img


def scene_ice(size, seed, title, night=False):
    rng = random.Random(seed)
    w, h = size
    sky = ((30, 40, 90), (120, 140, 200)) if night else ((120, 170, 230), (235, 245, 255))
    img = vgradient(size, *sky, y1=int(h * 0.45))
    d = ImageDraw.Draw(img)
    horizon = int(h * 0.45)
    for layer, colour in enumerate([(170, 185, 215), (205, 215, 235)]):
        pts = [(0, horizon)]
        x = 0
        while x < w:
            x += rng.randint(w // 14, w // 7)
            pts.append((x, horizon - rng.randint(h // 12, h // 4) // (layer + 1)))
        pts += [(w, horizon), (0, horizon)]
        d.polygon(pts, fill=colour)
    d.rectangle([0, horizon, w, h], fill=(236, 242, 250))
    for _ in range(40):
        x, y = rng.randrange(w), rng.randint(horizon, h)
        d.ellipse([x - 30, y - 4, x + 30, y + 4], fill=(218, 228, 242))
    # fortress
    fx, fy = int(w * 0.55), int(h * 0.5)
    fw, fh = int(w * 0.25), int(h * 0.16)
    d.rectangle([fx, fy, fx + fw, fy + fh], fill=(120, 120, 135), outline=(60, 60, 70))
    for k in range(0, fw, fw // 8):
        d.rectangle([fx + k, fy - fh // 8, fx + k + fw // 16, fy], fill=(120, 120, 135))
    d.rectangle([fx + fw // 2 - fw // 12, fy + fh // 2, fx + fw // 2 + fw // 12, fy + fh], fill=(50, 40, 40))
    d.line([(fx + fw // 2, fy - fh // 3), (fx + fw // 2, fy - fh)], fill=(80, 60, 40), width=2)
    d.polygon([(fx + fw // 2, fy - fh), (fx + fw // 2 + fw // 6, fy - fh + fh // 6),
               (fx + fw // 2, fy - fh + fh // 3)], fill=(200, 30, 30))
    # pine trees
    for _ in range(14):
        tx, ty = rng.randrange(w), rng.randint(horizon + 10, h - h // 5)
        th = rng.randint(h // 16, h // 9)
        d.polygon([(tx, ty - th), (tx - th // 3, ty), (tx + th // 3, ty)], fill=(30, 80, 60))
        d.polygon([(tx, ty - th), (tx - th // 6, ty - th // 2), (tx + th // 6, ty - th // 2)], fill=(245, 250, 255))
    # units with selection boxes
    for _ in range(9):
        ux, uy = rng.randint(w // 10, w // 2), rng.randint(int(h * 0.6), int(h * 0.78))
        u = max(4, w // 80)
        d.ellipse([ux - u, uy + u - 2, ux + u + 4, uy + u + 3], fill=(180, 190, 205))
        d.rectangle([ux - u // 2, uy - u, ux + u // 2, uy + u], fill=(40, 70, 160))
        d.ellipse([ux - u // 2, uy - u - u // 2 - 2, ux + u // 2, uy - u + u // 2 - 2], fill=(230, 190, 160))
        d.rectangle([ux - u - 3, uy - u - u // 2 - 5, ux + u + 3, uy + u + 3], outline=(60, 255, 60))
    # command panel with a minimap
    ph = h // 5
    d.rectangle([0, h - ph, w, h], fill=(52, 48, 44))
    d.line([(0, h - ph), (w, h - ph)], fill=(160, 150, 120), width=3)
    mm = ph - 12
    d.rectangle([6, h - ph + 6, 6 + mm, h - 6], fill=(220, 230, 240), outline=(255, 255, 255))
    for _ in range(12):
        mx, my = rng.randint(8, 4 + mm), rng.randint(h - ph + 8, h - 8)
        d.rectangle([mx, my, mx + 2, my + 2], fill=rng.choice([(200, 0, 0), (0, 0, 200)]))
    for k in range(5):
        bx = 20 + mm + k * (mm + 6)
        if bx + mm > w - 10:
            break
        d.rectangle([bx, h - ph + 6, bx + mm * 0.8, h - 6], fill=(88, 80, 70), outline=(180, 170, 140))
    if night:
        img = ImageChops.multiply(img, Image.new("RGB", size, (90, 100, 160)))
        d = ImageDraw.Draw(img)
        for k in range(4):
            x = fx + fw // 10 + k * fw // 4
            d.rectangle([x, fy + fh // 5, x + max(2, fw // 20), fy + fh // 5 + max(2, fh // 8)], fill=(255, 200, 80))
        for _ in range(6):  # wolves' eyes at the forest edge
            x, y = rng.randrange(w), rng.randint(horizon + 10, h - ph - 10)
            d.point([(x, y), (x + 3, y)], fill=(255, 240, 120))
    ts = max(1, w // 320)
    pixel_text(img, (w - text_width(title, ts) - 10, h - ph + 8), title, ts, (255, 210, 0))
    return img


def scene_rally(size, seed, title, lap, terrain="grass"):
    rng = random.Random(seed)
    w, h = size
    horizon = int(h * 0.42)
    img = vgradient(size, (70, 120, 200), (250, 200, 150), y1=horizon)
    d = ImageDraw.Draw(img)
    sun = rng.uniform(0.08, 0.8)
    d.ellipse([w * sun, horizon - h * 0.16, w * (sun + 0.1), horizon - h * 0.03], fill=(255, 240, 200))
    pts = [(0, horizon)]
    for k in range(0, w + 40, 40):
        pts.append((k, horizon - int(abs(math.sin(k * 0.013 + seed)) * h * 0.08) - 6))
    pts += [(w, horizon), (0, horizon)]
    d.polygon(pts, fill=(90, 110, 80))
    ground = {"grass": ((80, 140, 60), (40, 100, 30)), "forest": ((50, 100, 50), (30, 70, 30)),
              "desert": ((235, 225, 200), (200, 180, 140))}[terrain]
    img.paste(vgradient((w, h - horizon), *ground), (0, horizon))
    d = ImageDraw.Draw(img)
    vx = w // 2 + rng.randint(-w // 10, w // 10)
    if terrain == "forest":
        for k in range(40):
            t = rng.random() ** 1.5
            side = rng.choice((-1, 1))
            tx = vx + side * (w * 0.12 + w * 0.5 * t) + rng.randint(-20, 20) * t
            ty = horizon + (h - horizon) * t * 0.8
            th = 12 + 140 * t * h / 480
            d.polygon([(tx, ty - th), (tx - th / 3, ty), (tx + th / 3, ty)], fill=(20, 60 + int(40 * t), 30))
    elif terrain == "desert":
        for k in range(6):
            cx = rng.randrange(w)
            d.rectangle([cx, horizon - rng.randint(4, 10), cx + rng.randint(20, 60), horizon], fill=(190, 150, 120))
    d.polygon([(vx - 6, horizon), (vx + 6, horizon), (int(w * 0.95), h), (int(w * 0.05), h)], fill=(95, 95, 100))
    for k in range(12):
        t0 = (k / 12) ** 2
        t1 = ((k + 0.5) / 12) ** 2
        ya, yb = horizon + (h - horizon) * t0, horizon + (h - horizon) * t1
        xa = vx + (w // 2 - vx) * t0
        xb = vx + (w // 2 - vx) * t1
        d.polygon([(xa - 1 - 6 * t0, ya), (xa + 1 + 6 * t0, ya), (xb + 1 + 6 * t1, yb), (xb - 1 - 6 * t1, yb)],
                  fill=(240, 240, 240))
        for side in (-1, 1):
            px = vx + (w * 0.45 * side + w // 2 - vx) * t0 + side * 10 * t0
            d.rectangle([px - 2 * t0 - 1, ya - 30 * t0 - 2, px + 2 * t0 + 1, ya], fill=(230, 60, 40))
    # the player's car
    cw, ch = w // 4, h // 7
    cx, cy = w // 2 - cw // 2, h - ch - h // 14
    d.rectangle([cx, cy + ch // 3, cx + cw, cy + ch], fill=(200, 20, 30), outline=(40, 0, 0))
    d.polygon([(cx + cw * 0.2, cy + ch // 3), (cx + cw * 0.3, cy), (cx + cw * 0.7, cy), (cx + cw * 0.8, cy + ch // 3)],
              fill=(170, 10, 20))
    d.rectangle([cx + cw * 0.32, cy + ch * 0.08, cx + cw * 0.68, cy + ch * 0.3], fill=(60, 80, 110))
    for wx in (cx - cw * 0.05, cx + cw * 0.85):
        d.rectangle([wx, cy + ch * 0.7, wx + cw * 0.2, cy + ch * 1.05], fill=(20, 20, 20))
    d.rectangle([cx + cw * 0.05, cy + ch * 0.45, cx + cw * 0.18, cy + ch * 0.6], fill=(255, 230, 120))
    d.rectangle([cx + cw * 0.82, cy + ch * 0.45, cx + cw * 0.95, cy + ch * 0.6], fill=(255, 230, 120))
    # speedometer
    r = h // 8
    sx, sy = w - r - 14, h - r - 14
    d.ellipse([sx - r, sy - r, sx + r, sy + r], fill=(20, 20, 30), outline=(220, 220, 220), width=2)
    for k in range(9):
        a = math.radians(135 + k * 33.75)
        d.line([(sx + r * 0.75 * math.cos(a), sy + r * 0.75 * math.sin(a)),
                (sx + r * 0.95 * math.cos(a), sy + r * 0.95 * math.sin(a))], fill=(255, 255, 255), width=2)
    speed = rng.randint(120, 230)
    a = math.radians(135 + speed / 260 * 270)
    d.line([(sx, sy), (sx + r * 0.85 * math.cos(a), sy + r * 0.85 * math.sin(a))], fill=(255, 60, 30), width=3)
    ts = max(1, round(2 * w / 640))
    pixel_text(img, (12, 10), f"LAP {lap}/3", ts, (255, 255, 0))
    pixel_text(img, (12, 10 + 14 * ts), f"{speed} KM/H", ts, (255, 255, 255))
    pixel_text(img, (w - text_width(title, ts) - 12, 10), title, ts, (255, 210, 0))
    return img


def scene_moon(size, seed, title):
    rng = random.Random(seed)
    w, h = size
    img = vgradient(size, (6, 8, 30), (40, 50, 90), y1=int(h * 0.7))
    img = ImageChops.add(img, glowlayer(size, [([w * 0.6, h * 0.05, w * 0.95, h * 0.45], (60, 60, 40))], w // 14))
    d = ImageDraw.Draw(img)
    for _ in range(120):
        x, y = rng.randrange(w), rng.randrange(int(h * 0.6))
        d.point((x, y), fill=(220, 220, 255))
    mr = h // 8
    mx, my = int(w * 0.78), int(h * 0.22)
    d.ellipse([mx - mr, my - mr, mx + mr, my + mr], fill=(245, 240, 210))
    for _ in range(7):
        cx, cy = mx + rng.randint(-mr // 2, mr // 2), my + rng.randint(-mr // 2, mr // 2)
        cr = rng.randint(mr // 10, mr // 4)
        d.ellipse([cx - cr, cy - cr, cx + cr, cy + cr], fill=(220, 214, 185))
    # castle silhouette on a hill
    hill = [(0, int(h * 0.72)), (int(w * 0.2), int(h * 0.55)), (int(w * 0.45), int(h * 0.5)),
            (int(w * 0.7), int(h * 0.62)), (w, int(h * 0.58)), (w, h), (0, h)]
    d.polygon(hill, fill=(14, 16, 26))
    bx = int(w * 0.25)
    for k, (tw, th) in enumerate([(30, 150), (60, 90), (26, 180), (70, 100), (30, 130)]):
        tw, th = tw * w // 640, th * h // 480
        d.rectangle([bx, int(h * 0.52) - th, bx + tw, int(h * 0.55)], fill=(10, 10, 18))
        d.polygon([(bx - 4, int(h * 0.52) - th), (bx + tw // 2, int(h * 0.52) - th - tw), (bx + tw + 4, int(h * 0.52) - th)],
                  fill=(10, 10, 18))
        if k % 2 == 0:
            d.rectangle([bx + tw // 3, int(h * 0.52) - th + 20, bx + tw // 3 + 5, int(h * 0.52) - th + 30],
                        fill=(255, 200, 80))
        bx += tw
    # the winding path
    for k in range(30):
        t = k / 29
        px = int(w * 0.5 + math.sin(t * 5) * w * 0.08 * (1 - t) + t * 10)
        py = int(h * 0.55 + t * h * 0.3)
        r = 3 + int(t * 20 * w / 640)
        d.ellipse([px - r, py - r // 3, px + r, py + r // 3], fill=(70, 64, 60))
    # adventure interface: dialogue line and inventory
    ih = h // 7
    d.rectangle([0, h - ih, w, h], fill=(40, 24, 16))
    d.line([(0, h - ih), (w, h - ih)], fill=(200, 160, 90), width=2)
    slot = ih - 16
    for k in range(6):
        sx = 10 + k * (slot + 8)
        d.rectangle([sx, h - ih + 8, sx + slot, h - 8], fill=(70, 46, 30), outline=(200, 160, 90))
        if k < 3:
            c = [(220, 200, 60), (120, 200, 255), (200, 60, 60)][k]
            d.ellipse([sx + slot // 4, h - ih + 8 + slot // 4, sx + 3 * slot // 4, h - 8 - slot // 4], fill=c)
    ts = max(1, w // 320)
    pixel_text(img, (12, 12), "THE GATE IS LOCKED. TRY THE OLD KEY?", ts, (230, 230, 180))
    pixel_text(img, (w - text_width(title, ts) - 12, h - ih - 14 * ts), title, ts, (255, 210, 0))
    return img


def scene_gems(size, seed, title):
    rng = random.Random(seed)
    w, h = size
    img = vgradient(size, (20, 10, 40), (60, 20, 70))
    d = ImageDraw.Draw(img)
    cell = h // 10
    gx, gy = w // 16, (h - cell * 8) // 2
    colours = [(230, 50, 50), (50, 200, 80), (60, 120, 240), (240, 210, 40), (200, 80, 220), (240, 140, 40)]
    d.rectangle([gx - 6, gy - 6, gx + cell * 8 + 6, gy + cell * 8 + 6], fill=(10, 6, 20), outline=(180, 160, 220), width=2)
    for row in range(8):
        for col in range(8):
            x, y = gx + col * cell, gy + row * cell
            if (row + col) % 2:
                d.rectangle([x, y, x + cell - 1, y + cell - 1], fill=(28, 18, 44))
            c = rng.choice(colours)
            m = cell // 6
            if rng.random() < 0.5:
                shaded_sphere(d, x + cell // 2, y + cell // 2, cell // 2 - m, lerp(c, (255, 255, 255), 0.6),
                              lerp(c, (0, 0, 0), 0.5), steps=8)
            else:
                d.polygon([(x + cell // 2, y + m), (x + cell - m, y + cell // 2), (x + cell // 2, y + cell - m),
                           (x + m, y + cell // 2)], fill=c, outline=lerp(c, (255, 255, 255), 0.6))
    d.rectangle([gx + 2 * cell - 2, gy + 3 * cell - 2, gx + 3 * cell + 1, gy + 4 * cell + 1], outline=(255, 255, 255), width=3)
    px = gx + cell * 8 + w // 16
    ts = max(1, w // 320)
    pixel_text(img, (px, gy), title, ts + 1, (255, 210, 0))
    for k, line in enumerate([f"SCORE  {rng.randint(1000, 9999) * 10}", "LEVEL  12", "MOVES  31", "", "HINT: 3 LEFT"]):
        pixel_text(img, (px, gy + 50 * ts + k * 16 * ts), line, ts, (220, 220, 255))
    return img


def jpeg_bytes(img, quality=82, **kw):
    buf = io.BytesIO()
    img.save(buf, "JPEG", quality=quality, **kw)
    return buf.getvalue()


def bmp_bytes(img):
    buf = io.BytesIO()
    img.save(buf, "BMP")
    return buf.getvalue()


def to_palette(img):
    return img.convert("P", palette=Image.ADAPTIVE, colors=256)


# ---------------------------------------------------------------------------
# Icons (.ico) and cursors (.cur, .ani), written with struct
# ---------------------------------------------------------------------------

def dib(pixels, width, height, bits, palette, mask):
    """A BITMAPINFOHEADER DIB for an icon or cursor: the XOR image (pixel
    indices for bits 4/8, (r, g, b) for 24) then the 1-bit AND mask (1 =
    transparent); both bottom-up, rows padded to 4 bytes."""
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


def icon_file(kind, images):
    """ICONDIR (kind 1 icon, 2 cursor) with entries (width, height, colours,
    a, b, dib) where a, b are planes and bit count for an icon and the hotspot
    for a cursor."""
    out = struct.pack("<HHH", 0, kind, len(images))
    offset = 6 + 16 * len(images)
    for w, h, colours, a, b, data in images:
        out += struct.pack("<BBBBHHII", w % 256, h % 256, colours % 256, 0, a, b, len(data), offset)
        offset += len(data)
    return out + b"".join(img[5] for img in images)


def ico_from_rgba(big):
    """An icon with a 32x32 24-bit image and a 16x16 image with a 256-colour
    palette, each with its transparency mask, from an RGBA drawing."""
    images = []
    for size, bits in ((32, 24), (16, 8)):
        rgba = big.resize((size, size), Image.LANCZOS)
        alpha = rgba.getchannel("A").point(lambda v: 255 if v >= 128 else 0)
        mask = [[alpha.getpixel((x, y)) == 0 for x in range(size)] for y in range(size)]
        flat = Image.new("RGB", (size, size), (0, 0, 0))
        flat.paste(rgba.convert("RGB"), (0, 0), alpha)
        if bits == 24:
            pixels = [[(0, 0, 0) if mask[y][x] else flat.getpixel((x, y)) for x in range(size)] for y in range(size)]
            palette = []
        else:
            quant = flat.convert("P", palette=Image.ADAPTIVE, colors=255)
            raw = quant.getpalette()[:255 * 3]
            raw += [0] * (255 * 3 - len(raw))
            palette = [tuple(raw[i:i + 3]) for i in range(0, 255 * 3, 3)] + [(0, 0, 0)]
            pixels = [[255 if mask[y][x] else quant.getpixel((x, y)) for x in range(size)] for y in range(size)]
        images.append((size, size, 0, 1, bits, dib(pixels, size, size, bits, palette, mask)))
    return icon_file(1, images)


def icon_art(motif, seed):
    """64x64 RGBA drawing of a little emblem on a rounded tile."""
    rng = random.Random(seed)
    img = Image.new("RGBA", (64, 64), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    tile = {"tank": (70, 90, 50), "pirates": (20, 20, 30), "metro": (180, 20, 30), "chess": (230, 220, 190),
            "diver": (20, 90, 160), "gravity": (10, 10, 40), "mansion": (50, 30, 70), "rune": (90, 60, 40),
            "mech": (80, 80, 90), "starfall": (20, 10, 50), "hex": (30, 60, 40)}[motif]
    d.rounded_rectangle([2, 2, 61, 61], radius=12, fill=tile + (255,), outline=(255, 255, 255, 255), width=3)
    white, gold = (255, 255, 255, 255), (245, 210, 0, 255)
    if motif == "tank":
        d.rectangle([12, 36, 52, 48], fill=(150, 160, 90, 255))
        d.rounded_rectangle([10, 46, 54, 54], radius=4, fill=(40, 40, 30, 255))
        d.ellipse([22, 26, 42, 40], fill=(150, 160, 90, 255))
        d.line([(40, 31), (56, 24)], fill=(150, 160, 90, 255), width=4)
    elif motif == "pirates":
        d.ellipse([20, 14, 44, 36], fill=white)
        d.rectangle([26, 32, 38, 42], fill=white)
        d.ellipse([24, 21, 30, 27], fill=tile + (255,))
        d.ellipse([34, 21, 40, 27], fill=tile + (255,))
        d.line([(12, 44), (52, 56)], fill=white, width=4)
        d.line([(12, 56), (52, 44)], fill=white, width=4)
    elif motif == "metro":
        d.polygon([(12, 50), (12, 14), (32, 38), (52, 14), (52, 50), (44, 50), (44, 30), (32, 46), (20, 30), (20, 50)],
                  fill=white)
    elif motif == "chess":
        c = (30, 30, 30, 255)
        d.ellipse([25, 10, 39, 24], fill=c)
        d.polygon([(27, 22), (37, 22), (42, 44), (22, 44)], fill=c)
        d.rectangle([16, 44, 48, 52], fill=c)
    elif motif == "diver":
        d.ellipse([12, 20, 44, 44], fill=gold)
        d.polygon([(40, 32), (54, 20), (54, 44)], fill=gold)
        d.ellipse([18, 27, 24, 33], fill=(0, 0, 0, 255))
        for k in range(3):
            d.ellipse([46 - k * 6, 8 + k * 2, 52 - k * 6, 14 + k * 2], outline=white, width=1)
    elif motif == "gravity":
        shaded = Image.new("RGBA", (64, 64), (0, 0, 0, 0))
        sd = ImageDraw.Draw(shaded)
        shaded_sphere(sd, 32, 32, 16, (120, 200, 255), (10, 40, 120), steps=12)
        img.alpha_composite(shaded)
        d.ellipse([8, 26, 56, 38], outline=gold, width=3)
    elif motif == "mansion":
        d.polygon([(10, 30), (32, 10), (54, 30)], fill=(120, 40, 40, 255))
        d.rectangle([14, 30, 50, 54], fill=(160, 150, 130, 255))
        for x in (18, 30, 42):
            d.rectangle([x, 36, x + 6, 44], fill=gold)
        d.rectangle([29, 46, 35, 54], fill=(40, 20, 10, 255))
    elif motif == "rune":
        d.polygon([(12, 38), (52, 38), (46, 46), (40, 46), (40, 54), (24, 54), (24, 46), (18, 46)], fill=(60, 60, 70, 255))
        d.line([(20, 14), (40, 34)], fill=(140, 90, 50, 255), width=5)
        d.rectangle([34, 10, 48, 22], fill=(170, 170, 180, 255))
        for _ in range(5):
            x, y = rng.randint(14, 30), rng.randint(18, 34)
            d.point((x, y), fill=gold)
    elif motif == "mech":
        d.rounded_rectangle([16, 14, 48, 42], radius=6, fill=(170, 170, 180, 255))
        d.rectangle([20, 22, 44, 30], fill=(200, 20, 20, 255))
        d.rectangle([24, 42, 40, 52], fill=(120, 120, 130, 255))
        d.line([(32, 14), (32, 6)], fill=white, width=2)
    elif motif == "starfall":
        for _ in range(12):
            x, y = rng.randint(8, 56), rng.randint(8, 56)
            d.point((x, y), fill=white)
        d.polygon([(32, 10), (46, 50), (32, 42), (18, 50)], fill=(210, 215, 235, 255))
        d.ellipse([28, 44, 36, 54], fill=(255, 150, 40, 255))
    elif motif == "hex":
        for cx, cy in ((22, 22), (42, 22), (32, 39), (12, 39), (52, 39)):
            pts = [(cx + 10 * math.cos(math.radians(60 * k + 30)), cy + 10 * math.sin(math.radians(60 * k + 30)))
                   for k in range(6)]
            d.polygon(pts, fill=rng.choice([(70, 150, 70, 255), (160, 140, 80, 255), (60, 110, 180, 255)]),
                      outline=white)
    return img


# The static cursor, drawn by hand: B black, W white, Y gold, . transparent.
ARROW = """\
B
BB
BWB
BWWB
BWWWB
BWWWWB
BWWYWWB
BWWYYWWB
BWWYYYWWB
BWWYYYYWWB
BWWYYYYYWWB
BWWYYYYYYWWB
BWWYYYYYYYWWB
BWWYYYYWBBBBBB
BWWYWWWWB
BWWWBBWWWB
BWWB.BWWWB
BWB...BWWWB
BB....BWWWB
B......BWWWB
.......BWWWB
........BWWB
........BBB
"""

CURSOR_PALETTE = [(0, 0, 0), (255, 255, 255), (245, 210, 0), (101, 101, 101)] + [(0, 0, 0)] * 12


def cursor_from_grid(rows, hotspot):
    size = 32
    index = {"B": 0, "W": 1, "Y": 2, "G": 3}
    pixels = [[0] * size for _ in range(size)]
    mask = [[True] * size for _ in range(size)]
    for y, row in enumerate(rows):
        for x, ch in enumerate(row):
            if ch != ".":
                pixels[y][x] = index[ch]
                mask[y][x] = False
    data = dib(pixels, size, size, 4, CURSOR_PALETTE, mask)
    return icon_file(2, [(size, size, 16, hotspot[0], hotspot[1], data)])


def busy_frame(step, frames=8):
    """A ring of eight dots around the centre; the lit dot moves on each step."""
    rows = [["."] * 32 for _ in range(32)]
    for k in range(frames):
        a = 2 * math.pi * k / frames - math.pi / 2
        cx, cy = 15.5 + 10 * math.cos(a), 15.5 + 10 * math.sin(a)
        lit = (k - step) % frames
        r = 3.6 if lit == 0 else 3.0 if lit == frames - 1 else 2.6
        fill = "Y" if lit == 0 else "W" if lit == frames - 1 else "G"
        for y in range(32):
            for x in range(32):
                dist = math.hypot(x - cx, y - cy)
                if dist <= r:
                    rows[y][x] = fill
                elif dist <= r + 1 and rows[y][x] == ".":
                    rows[y][x] = "B"
    return ["".join(r) for r in rows]


def riff_chunk(tag, data):
    return tag + struct.pack("<I", len(data)) + data + (b"\0" if len(data) % 2 else b"")


def ani_file(frames, rates, title, artist):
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
# Metafiles: a level map as a WMF and a compass rose as an EMF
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
    largest = max(struct.unpack_from("<I", body, i)[0] for i in record_offsets(body))
    header = struct.pack("<HHHIHIH", 1, 9, 0x0300, words, 8, largest, 0)
    placeable = struct.pack("<IHhhhhHI", 0x9AC6CDD7, 0, 0, 0, width, height, 96, 0)
    checksum = 0
    for (word,) in struct.iter_unpack("<H", placeable[:20]):
        checksum ^= word
    return placeable + struct.pack("<H", checksum) + header + body


def record_offsets(body):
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


def level_map_wmf():
    """Mission 6 of the ice game: a frozen bay with routes, as editors draw maps."""
    w, h = 640, 480
    sea = [(0, 0), (640, 0), (640, 480), (0, 480)]
    shore = [(0, 300), (90, 270), (160, 300), (250, 250), (330, 280), (420, 230), (520, 260),
             (640, 220), (640, 480), (0, 480)]
    island = [(380, 90), (450, 70), (520, 100), (500, 150), (420, 160), (370, 130)]
    route = [(60, 420), (140, 360), (230, 330), (300, 240), (360, 170), (430, 120)]
    records = [
        wmf_record(0x0103, 8),            # MM_ANISOTROPIC
        wmf_record(0x020B, 0, 0),         # window origin
        wmf_record(0x020C, h, w),         # window extent
        wmf_record(0x0102, 1),            # transparent text background
        wmf_brush((40, 90, 150)), wmf_pen((20, 40, 80), 1),
        wmf_select(0), wmf_select(1), wmf_polygon(sea),
        wmf_brush((235, 245, 255)), wmf_select(2), wmf_delete(0), wmf_polygon(shore),
        wmf_brush((210, 225, 240)), wmf_select(0), wmf_delete(2), wmf_polygon(island),
        wmf_pen((220, 30, 30), 6), wmf_select(2), wmf_delete(1),
        wmf_polygon(route, function=0x0325),
        wmf_brush((220, 30, 30)), wmf_select(1), wmf_delete(0),
        wmf_record(0x0418, 136, 448, 104, 412),   # ellipse: bottom, right, top, left
        wmf_record(0x0418, 436, 76, 404, 44),
        wmf_record(0x0209, 0xFFFF, 0x00FF),  # text colour white
        wmf_font(-36, "Arial", bold=True), wmf_select(0),
        wmf_textout(24, 20, "МИССИЯ 6: ЛЕДЯНАЯ БУХТА"),
        wmf_record(0x0209, 0x3020, 0x10),
        wmf_font(-22, "Arial"), wmf_select(3), wmf_delete(0),
        wmf_textout(40, 440, "Старт"), wmf_textout(452, 170, "Маяк"),
    ]
    return wmf_file(w, h, records)


def emf_record(kind, payload):
    return struct.pack("<II", kind, 8 + len(payload)) + payload


def emf_points16(kind, points):
    xs = [x for x, _ in points]
    ys = [y for _, y in points]
    bounds = struct.pack("<4i", min(xs), min(ys), max(xs), max(ys))
    flat = struct.pack(f"<{2 * len(points)}h", *[c for point in points for c in point])
    return emf_record(kind, bounds + struct.pack("<I", len(points)) + flat)


def emf_file(width, height, records, description):
    """An EMF of width x height device pixels at 96 dpi (0.01 mm frame)."""
    desc = description.encode("utf-16-le") + b"\0\0"
    body = b"".join(records) + emf_record(14, struct.pack("<III", 0, 16, 20))
    count = len(list(emf_offsets(body))) + 1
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


def emf_offsets(body):
    offset = 0
    while offset < len(body):
        yield offset
        offset += struct.unpack_from("<I", body, offset + 4)[0]


def compass_emf():
    """A compass rose for a sailing game: a 64 x 64 picture, drawn as an icon."""
    def brush(index, colour):
        r, g, b = colour
        return emf_record(39, struct.pack("<IIII", index, 0, r | g << 8 | b << 16, 0))

    def pen(index, colour, width):
        r, g, b = colour
        return emf_record(38, struct.pack("<IIiiI", index, 0, width, 0, r | g << 8 | b << 16))

    def select(index):
        return emf_record(37, struct.pack("<I", index))

    c = 32
    records = [
        pen(1, (30, 30, 60), 1), select(1),
        brush(2, (250, 240, 210)), select(2),
        emf_record(42, struct.pack("<4i", 2, 2, 62, 62)),            # ellipse
        brush(3, (200, 40, 40)), select(3),
        emf_points16(86, [(c, 4), (c + 7, c), (c, c), (c - 7, c)]),  # north half
        brush(4, (40, 60, 120)), select(4),
        emf_points16(86, [(c, 60), (c - 7, c), (c, c), (c + 7, c)]),
        emf_points16(86, [(4, c), (c, c - 7), (c, c + 7)]),
        emf_points16(86, [(60, c), (c, c + 7), (c, c - 7)]),
    ]
    return emf_file(64, 64, records, "Zarvinex\0compass\0")


# ---------------------------------------------------------------------------
# Content files
# ---------------------------------------------------------------------------

MENUS = [
    ("Menu1", [("Caption", "ABOUT"), ("Action", "about"), ("Parameter", "about.d"),
               ("Comment", "О диске: что в этом выпуске|About this disc")]),
    ("Menu2", [("Caption", "ИГРЫ"), ("Action", "list"), ("Parameter", "games.d"),
               ("Comment", "Игры номера: 24 новинки, обзоры, скриншоты и патчи|"
                           "Выберите игру в списке справа")]),
    ("Menu3", [("Caption", "DEMOS"), ("Action", "list"), ("Parameter", "demos.d"),
               ("Comment", "Playable demo versions: try before you buy")]),
    ("Menu4", [("Caption", "ХИТ"), ("Action", "item"), ("Parameter", "hit.d"),
               ("Comment", "Хит номера: «Ледяной рубеж»|Статья, скриншоты и установка")]),
    ("Menu5", [("Caption", "WEB"), ("Action", "web"), ("Parameter", "http://www.zarvinex.example/"),
               ("Comment", "Наш сайт: www.zarvinex.example|Visit us on the web")]),
    # Menu6 is left out on purpose: its place in the menu stays empty.
    ("Menu7", [("Caption", "АВТОРЫ"), ("Action", "about"), ("Parameter", "credits.d"),
               ("Comment", "Кто сделал этот диск|The people behind the disc")]),
    ("Main", [("ActiveMenuItem", "1"), ("ExitComment", "Выход из программы / Exit")]),
]

ABOUT = [("about", [
    ("infoA", "Zarvinex DemoCD, выпуск 11, ноябрь 1999|Игры, демо-версии, патчи и статьи"),
    ("infoB", "Добро пожаловать на диск журнала Zarvinex!||"
              "В этом номере: 24 игры в разделе ИГРЫ, шесть играбельных демо-версий, "
              "большой обзор стратегии «Ледяной рубеж» и патч для Skyhaven.||"
              "Выберите раздел в меню слева. Чтобы установить игру, откройте её страницу "
              "и нажмите INSTALL.||"
              "Welcome to the Zarvinex cover disc: pick a section on the left.||"
              "Системные требования: Pentium 133, 16 Мб ОЗУ, 4x CD-ROM."),
])]

CREDITS = [("about", [
    ("infoA", "Над диском работали|The people behind this disc"),
    ("infoB", "Главный редактор: Аркадий Полозов|"
              "Составитель диска: Вера Ланская|"
              "Обзоры: Тимур Гайдаров, Ника Светлова|"
              "Программа оболочки: Глеб Рубцов|"
              "Дизайн: Мирон Шатров||"
              "Editor in chief: Arkady Polozov|"
              "Disc compiler: Vera Lanskaya|"
              "Reviews: Timur Gaidarov, Nika Svetlova|"
              "Shell program: Gleb Rubtsov|"
              "Design: Miron Shatrov||"
              "Все игры и компании на этом диске вымышлены.|"
              "All games and companies on this disc are made up."),
])]

ICE_FRONT = [
    ("TitleA", "Ледяной рубеж"),
    ("TitleB", "Стратегия в реальном времени"),
    ("InfoA", "Жанр: RTS|Разработчик: Северный Ветер|Издатель: Zarvinex Interactive|Демо-версия: 1 кампания"),
    ("InfoB", "Северная крепость осаждена, а подкрепление застряло во льдах. "
              "Стройте укрепления, добывайте лес и уголь и ведите отряды через замёрзшие реки."),
    ("CaptionA", "ПЕЧАТЬ"),
    ("ActionA", "print"),
    ("CaptionB", "INSTALL"),
    ("ActionB", r"demos\icefront\setup.exe"),
    ("CaptionC", "НАЗАД"),
    ("article", r"data\articles\icefront.rtf"),
    ("imagelist", r"data\shots\icefront.il"),
]

HIT = [
    ("Ледяной рубеж", ICE_FRONT),
    ("Ледяной рубеж: редактор", [
        ("TitleA", "Редактор карт"),
        ("TitleB", "Бонус к «Ледяному рубежу»"),
        ("InfoA", "Редактор карт и сценариев"),
        ("InfoB", "Рисуйте свои ледяные поля и делитесь ими с друзьями."),
        ("Icon", r"data\icons\hex.ico"),
        ("CaptionB", "INSTALL"),
        ("ActionB", r"demos\icefront\editor.exe"),
    ]),
]

# The sections of the games list, in the order of the magazine's pages (the
# list page sorts them).
GAMES = [
    ("@Main", [("Title", "Игры номера")]),
    ("Starfall Legacy", [
        ("TitleA", "Starfall Legacy"),
        ("TitleB", "Шутер от Nebula Forge"),
        ("InfoA", "Жанр: аркадный шутер|Разработчик: Nebula Forge|Демо-версия: 38 Мб"),
        ("InfoB", "Вертикальный скроллер в лучших традициях жанра: сорок волн врагов, "
                  "двенадцать видов оружия и босс размером с планету."),
        ("Icon", r"data\icons\starfall.ico"),
        ("CaptionA", "ДЕМО"),
        ("ActionA", r"demos\starfall\sfdemo.exe"),
        ("CaptionB", "READ.ME"),
        ("ActionB", r"data\docs\starfall.txt"),
        ("article", r"data\Articles\Starfall.RTF"),
        ("imagelist", r"data\Shots\Starfall.il"),
    ]),
    ("Ледяной рубеж", ICE_FRONT),
    ("Gravity Wells", [
        ("TitleA", "Gravity Wells"),
        ("TitleB", "Головоломка с орбитами"),
        ("InfoA", "Жанр: головоломка|Разработчик: Apsis Games"),
        ("InfoB", "Проведите зонд между планетами, используя только их притяжение."),
        ("Icon", r"data\icons\gravity.ico"),
        ("CaptionB", "INSTALL"),
        ("ActionB", r"demos\gravity\setup.exe"),
        ("article", r"data\articles\gravity.txt"),
    ]),
    ("Tank Brigade", [
        ("TitleA", "Tank Brigade"),
        ("TitleB", "Танковая аркада на двоих"),
        ("InfoA", "Жанр: аркада|Разработчик: Ironclad Soft|Игроков: 1-2"),
        ("InfoB", "Классические танковые бои на одном экране: кирпичные стены, бетонные бункеры "
                  "и штаб, который нужно защитить любой ценой. Сорок уровней, редактор карт и "
                  "режим на двоих за одной клавиатурой.||Установка займёт 6 Мб на жёстком диске."),
        ("Icon", r"data\icons\tank.ico"),
        ("CaptionA", "INSTALL"),
        ("CaptionB", "ПАТЧ 1.1"),
        ("ActionB", r"demos\tank\patch11.exe"),
    ]),
    ("Pixel Pirates", [
        ("TitleA", "Pixel Pirates"),
        ("InfoB", "Весёлая пиратская стратегия: нанимайте команду, ищите клады на островах и берите "
                  "на абордаж торговые галеоны. Каждая карта создаётся заново, так что двух одинаковых "
                  "плаваний не бывает.||A cheerful pirate strategy game with random maps."),
        ("Icon", r"data\icons\pirates.ico"),
        ("CaptionB", "INSTALL"),
        ("ActionB", r"demos\pirates\setup.exe"),
    ]),
    ("Нитро Ралли", [
        ("TitleA", "Нитро Ралли"),
        ("TitleB", "Гонки по бездорожью"),
        ("InfoB", "Двенадцать трасс от пустыни до тайги, шесть машин и закись азота в каждом "
                  "баллоне. Поддерживаются рули и джойстики."),
        ("Icon", r"data\shots\nitro.jx"),
        ("CaptionA", "ИГРАТЬ"),
        ("ActionA", r"demos\nitro\nitro.exe"),
    ]),
    ("Hex Tactics", [
        ("TitleA", "Hex Tactics"),
        ("InfoA", "Пошаговая тактика|на шестиугольных полях"),
        ("InfoB", "Старая добрая пошаговая тактика: пехота, кавалерия и артиллерия на гексагональной "
                  "карте. Кампания из 18 сценариев."),
        ("Icon", r"DATA\ICONS\HEX.ICO"),
        ("CaptionB", "INSTALL"),
        ("ActionB", r"demos\hex\setup.exe"),
    ]),
    ("7 Ветров", [
        ("ActionC", "0"),
        ("TitleA", "7 Ветров"),
        ("TitleB", "Морская торговая стратегия"),
        ("InfoA", "Жанр: экономическая стратегия|Разработчик: Бриз Софт"),
        ("InfoB", "Покупайте пряности в южных портах, продавайте меха на севере и не попадайтесь "
                  "пиратам. Семь ветров дуют по-разному в каждом сезоне."),
        ("Icon", r"data\icons\compass.emf"),
        ("CaptionB", "INSTALL"),
        ("ActionB", r"demos\winds\setup.exe"),
    ]),
    ("1944: Бастион", [
        ("ActionC", "3"),
        ("TitleA", "1944: Бастион"),
        ("TitleB", "Военная стратегия"),
        ("InfoA", "Жанр: варгейм|Разработчик: Штаб Геймс"),
        ("InfoB", "Оборона приморской крепости: минные поля, береговые батареи и десант на рассвете."),
        ("CaptionB", "INSTALL"),
        ("ActionB", r"demos\bastion\setup.exe"),
    ]),
    ("Skyhaven Patch 1.2", [
        ("ActionC", "1"),
        ("ActionA", r"data\docs\skyhaven.txt"),
    ]),
    ("Orbit Mechanic", [
        ("actionc", "2"),
        ("ActionB", r"demos\orbit\setup.exe"),
    ]),
    ("Drakkar Online", [
        ("ActionC", "0x2"),
        ("ActionA", r"demos\drakkar\client.exe"),
        ("ActionB", r"data\docs\drakkar.txt"),
    ]),
    # Names in Cyrillic, written here in capitals while the files on the disc
    # are stored in small letters and in UTF-8, as a Linux mount shows them.
    ("Сапёр 3D", [
        ("ActionC", "2"),
        ("ActionB", r"DEMOS\САПЁР\ЗАПУСК.SH"),
    ]),
    ("Сапёр 3D: правила", [
        ("ActionC", "1"),
        ("ActionA", r"DATA\DOCS\ПРАВИЛА САПЁРА.TXT"),
    ]),
    ("Mystery Mansion", [
        ("TitleA", "Mystery Mansion"),
        ("TitleB", "Квест в старом особняке"),
        ("InfoA", "Жанр: квест|Разработчик: Lantern Works"),
        ("InfoB", "Кто-то каждую ночь переставляет портреты в галерее. Разгадайте тайну дома "
                  "за семь ночей."),
        ("Icon", r"data\icons\mansion.ico"),
        ("CaptionA", ""),
        ("ActionA", r"demos\mansion\intro.exe"),
        ("CaptionB", "INSTALL"),
        ("ActionB", r"demos\mansion\setup.exe"),
    ]),
    ("Квест: Тень Луны", [
        ("TitleA", "Тень Луны"),
        ("TitleB", "Приключенческий квест"),
        ("InfoA", "Жанр: квест|Разработчик: Полночь"),
        ("InfoB", "Замок на холме, запертые ворота и луна, которая не заходит."),
        ("CaptionA", "ПЕЧАТЬ"),
        ("ActionA", "print"),
        ("article", r"data\articles\moon.rtf"),
        ("imagelist", r"data\shots\moon.il"),
    ]),
    ("nanoBots", [
        ("TitleA", "nanoBots"),
        ("TitleB", "Головоломка «три в ряд»"),
        ("InfoA", "Жанр: головоломка|Размер: 2 Мб"),
        ("InfoB", "Собирайте в ряд одинаковых нанороботов, пока поле не заполнилось. "
                  "Сто уровней и бесконечный режим."),
        ("Icon", r"data\shots\nanobots1.jpg"),
        ("imageList", r"data\shots\nanobots.il"),
        ("CaptionB", "INSTALL"),
        ("ActionB", r"demos\nanobots\setup.exe"),
    ]),
    ("Rune Smith", [
        ("TitleA", "Rune Smith"),
        ("TitleB", '"Кузнец рун"'),
        ("InfoA", "Жанр: ролевая игра|Разработчик: Anvil & Ash"),
        ("InfoB", "Куйте оружие, вплетайте в клинки руны и продавайте их героям, которые "
                  "уходят в подземелья. Если герой не вернётся, меч вернётся к вам."),
        ("Icon", r"data\icons\runesmith.ico"),
        ("CaptionB", "INSTALL"),
        ("ActionB", r"demos\runesmith\setup.exe"),
    ]),
    ("Подземка 2", [
        ("TitleA", "Подземка 2"),
        ("TitleB", "Симулятор метрополитена"),
        ("InfoA", "Жанр: экономический симулятор|Разработчик: Тоннель"),
        ("InfoB", "Прокладывайте линии, стройте станции и следите, чтобы поезда ходили по расписанию."),
        ("Icon", r"data\icons\metro.ico"),
        ("CaptionB", "INSTALL"),
        ("ActionB", r"demos\metro\setup.exe"),
        ("CaptionC", "ВЫХОД"),
    ]),
    ("Turbo Chess 98", [
        ("TitleA", "Turbo Chess 98"),
        ("TitleB", "Шахматы с сильным движком"),
        ("InfoA", "Жанр: шахматы|Рейтинг движка: 2300"),
        ("InfoB", "Десять уровней сложности, библиотека дебютов и разбор партий."),
        ("Icon", r"data\icons\chess.ico"),
        ("CaptionB", "INSTALL"),
        ("ActionB", r"demos\chess\setup.exe"),
    ]),
    ("Volcano Rush", [
        ("TitleA", "Volcano Rush"),
        ("TitleB", "Платформер"),
        ("InfoA", "Жанр: платформер"),
        ("InfoB", "Бегите от лавы вверх по склону вулкана, собирая кристаллы."),
        ("CaptionB", "INSTALL"),
        ("ActionB", r"demos\volcano\setup.exe"),
    ]),
    ("Zeppelin Wars", [
        ("TitleA", "Zeppelin Wars"),
        ("TitleB", "Бои на дирижаблях"),
        ("InfoA", "Жанр: симулятор|Игроков: до 8 по сети"),
        ("InfoB", "Тяжёлые дирижабли, медленные и опасные. Сетевая игра по IPX и TCP/IP."),
        ("CaptionB", "INSTALL"),
        ("ActionB", r"demos\zeppelin\setup.exe"),
    ]),
    ("xenon Drift", [
        ("TitleA", "xenon Drift"),
        ("TitleB", "Гонки на антигравах"),
        ("InfoA", "Жанр: гонки"),
        ("InfoB", "Неоновые трассы, скорость 900 км/ч и музыка в стиле техно."),
        ("CaptionB", "INSTALL"),
        ("ActionB", r"demos\xenon\setup.exe"),
    ]),
    ("Шахтёр", [
        ("TitleA", "Шахтёр"),
        ("TitleB", "Аркада"),
        ("InfoA", "Жанр: аркада|Размер: 800 Кб"),
        ("InfoB", "Копайте вглубь, собирайте самоцветы и не забывайте про воздух."),
        ("CaptionB", "INSTALL"),
        ("ActionB", r"demos\miner\setup.exe"),
    ]),
    ("Элементаль", [
        ("TitleA", "Элементаль"),
        ("TitleB", "Ролевая игра"),
        ("InfoA", "Жанр: RPG|Разработчик: Четыре стихии"),
        ("InfoB", "Огонь, вода, земля и воздух: соберите четыре камня стихий."),
        ("CaptionB", "INSTALL"),
        ("ActionB", r"demos\elemental\setup.exe"),
    ]),
    ("Ящик Пандоры", [
        ("TitleA", "Ящик Пандоры"),
        ("TitleB", "Логическая игра"),
        ("InfoA", "Жанр: логика|Уровней: 60"),
        ("InfoB", "Откройте ящик, не выпустив наружу ни одной беды."),
        ("CaptionB", "INSTALL"),
        ("ActionB", r"demos\pandora\setup.exe"),
    ]),
]

DEMOS = [
    ("@Main", [("Title", "Playable Demos")]),
    ("Rally Storm Demo", [
        ("TitleA", "Rally Storm"),
        ("TitleB", "Two tracks, three cars"),
        ("InfoA", "Genre: racing|Developer: Gravel Pit Studios|Size: 24 MB"),
        ("InfoB", "Mud, gravel and snow on two stages of the full game."),
        ("CaptionA", "PLAY"),
        ("ActionA", r"demos\rally\rally.exe"),
        ("CaptionB", "PRINT"),
        ("ActionB", "print"),
        ("article", r"data\articles\rally.rtf"),
        ("imagelist", r"data\shots\rally.il"),
    ]),
    ("Deep Dive Demo", [
        ("TitleA", "Deep Dive"),
        ("TitleB", "Underwater exploration"),
        ("InfoA", "Genre: adventure|Developer: Blue Lagoon"),
        ("InfoB", "Explore a sunken city with a one-man submarine. The demo holds the first "
                  "three dives.||Демо-версия: первые три погружения."),
        ("Icon", r"data\icons\diver.ico"),
        ("CaptionA", "PLAY"),
        ("ActionA", r"demos\deepdive\dive.exe"),
        ("CaptionB", "READ.ME"),
        ("ActionB", r"data\docs\deepdive.txt"),
        ("CaptionC", "BACK"),
    ]),
    ("Frontier 2100", [
        ("ActionC", "1"),
        ("ActionA", r"demos\frontier\setup.exe"),
    ]),
    ("Lost Temple Demo", [
        ("TitleA", "Lost Temple"),
        ("InfoB", "A short adventure demo: find the way out of the temple before the torch burns down."),
    ]),
    ("Space Cab Demo", [
        ("TitleA", "Space Cab"),
        ("TitleB", "Taxi driving among the stars"),
        ("InfoA", "Genre: arcade|Developer: Meter Running|Size: 9 MB"),
        ("InfoB", "Pick up aliens, mind the traffic and land softly: the tip depends on it."),
        ("CaptionA", "PLAY"),
        ("ActionA", r"demos\spacecab\cab.exe"),
        ("CaptionB", "INSTALL"),
        ("ActionB", r"demos\spacecab\setup.exe"),
    ]),
    ("Mech Arena Demo", [
        ("TitleA", "Mech Arena"),
        ("TitleB", "One arena, two robots"),
        ("InfoA", "Genre: action"),
        ("InfoB", "The demo version of the robot fighting game reviewed in this issue."),
        ("Icon", r"data\icons\mech.ico"),
        ("CaptionA", "PLAY"),
        ("ActionA", r"demos\mecharena\demo.exe"),
    ]),
]


# ---------------------------------------------------------------------------
# Articles and documents
# ---------------------------------------------------------------------------

STARFALL_ARTICLE = [
    ("h1", "Starfall Legacy: звёзды падают снова"),
    ("q", "Обзор демо-версии. Автор: Тимур Гайдаров"),
    ("p", "Вертикальные космические шутеры давно считаются жанром для автоматов, а не для домашних "
          "компьютеров. Студия **Nebula Forge** решила доказать обратное и, кажется, ей это удалось: "
          "//Starfall Legacy// играется так, будто в системный блок кто-то тайком бросил жетон."),
    ("p", "Сюжет умещается в одну строку: флот пришельцев идёт к Земле, а на пути у него один "
          "истребитель. Но сюжет здесь и не нужен. Нужны враги, много врагов, и они есть."),
    ("h2", "Корабли"),
    ("table", [["Корабль", "Скорость", "Броня", "Оружие"],
               ["Искра", "высокая", "1", "лазер"],
               ["Молот", "низкая", "3", "ракеты"],
               ["Комета", "средняя", "2", "плазма"]]),
    ("h2", "Сорок волн"),
    ("p", "Игра разбита на пять секторов по восемь волн в каждом. Враги приходят строем, как в "
          "старых аркадах, но строй этот живой: корабли перестраиваются, прикрывают друг друга "
          "щитами и уходят из-под огня. Каждая восьмая волна заканчивается боссом."),
    ("p", "Боссы здесь настоящие. Первый из них, орбитальная станция «Кольцо», занимает весь экран "
          "и стреляет из шестнадцати орудий сразу. Последний, если верить разработчикам, размером "
          "с небольшую планету, но в демо-версию он не попал."),
    ("h2", "Враги"),
    ("p", "Бестиарий демо-версии насчитывает два десятка типов кораблей. Вот те, что встретятся "
          "уже в первом секторе:"),
    ("li", "**Осы**: мелкие и быстрые, нападают роем сверху и по бокам;"),
    ("li", "**Щитоносцы**: медленные, закрывают собой соседей, уязвимы только сзади;"),
    ("li", "**Минные заградители**: оставляют за собой поле мин, которые взрываются через три секунды;"),
    ("li", "**Близнецы**: жёлтые корабли, летающие парами (см. советы ниже);"),
    ("li", "**Разведчики**: не стреляют, но вызывают подкрепление, если их не сбить вовремя;"),
    ("li", "**Буксиры**: тащат астероиды и бросают их в игрока."),
    ("p", "Во втором секторе появляются корабли-невидимки, которых выдаёт только дрожание звёзд, "
          "а в третьем враги начинают чинить друг друга. Каждый новый тип сначала показывают "
          "в коротком ролике на движке игры, так что врасплох никто не застанет."),
    ("h2", "Оружие"),
    ("p", "Двенадцать видов оружия собираются из капсул, которые оставляют сбитые враги. "
          "Капсулы одного цвета усиливают текущее оружие, другого цвета меняют его:"),
    ("li", "**лазер** бьёт узким лучом вперёд и пробивает щиты;"),
    ("li", "**веер** стреляет пятью потоками под разными углами;"),
    ("li", "**ракеты** сами находят цель, но летят медленно;"),
    ("li", "**плазма** накапливает заряд, пока зажата кнопка огня;"),
    ("li", "**гарпун** цепляет вражеский корабль и бросает его в соседей;"),
    ("li", "**рой** выпускает маленьких дронов, которые летают вокруг истребителя."),
    ("p", "Остальные шесть видов открываются в полной версии. Оружие можно улучшать до пятого "
          "уровня, и на пятом уровне даже скромный лазер превращается в сплошную стену огня."),
    ("h2", "Управление"),
    ("p", "Играть можно с клавиатуры, мыши или джойстика. Кнопки переназначаются в меню настроек."),
    ("pre", "Arrows        move the fighter"),
    ("pre", "Ctrl          fire"),
    ("pre", "Alt           bomb"),
    ("pre", "Space         switch weapon"),
    ("pre", "P             pause"),
    ("pre", "Esc           menu"),
    ("h2", "Графика и звук"),
    ("p", "Фоны нарисованы вручную: туманности, кольца планет, обломки станций. В режиме 640 на 480 "
          "в 16-битном цвете игра выглядит превосходно и при этом не тормозит даже на Pentium 133. "
          "Есть поддержка 3D-ускорителей, но она добавляет лишь сглаживание взрывов."),
    ("p", "Музыку написал композитор **Лев Орловский**: двенадцать треков в стиле электро, по одному "
          "на каждый сектор и отдельный на каждого босса. Звуки взрывов сочные, а голос бортового "
          "компьютера (по-английски) не надоедает даже после сотой потерянной жизни."),
    ("h2", "Слово разработчику"),
    ("en", "//\"We grew up in arcades. Starfall is our love letter to the machines that ate all our "
           "coins. We wanted every wave to feel like a little puzzle that you solve with your "
           "trigger finger.\"//"),
    ("en", "Andrew Kell, lead designer, Nebula Forge"),
    ("h2", "Советы новичкам"),
    ("num", "Не собирайте все капсулы подряд: смена оружия посреди волны часто губит."),
    ("num", "Бомба делает истребитель неуязвимым на две секунды. Берегите её для боссов."),
    ("num", "Маленькие жёлтые корабли всегда летят парой. Собьёте одного, второй пойдёт на таран."),
    ("num", "У «Кольца» слабое место в центре, но открывается оно только после залпа всех орудий."),
    ("num", "Дроны «роя» ловят вражеские пули. Держите их впереди, а не сзади."),
    ("num", "Жизнь дают за каждые 50 000 очков, а не за уровни. Стреляйте по всему, что движется."),
    ("num", "В настройках можно включить автоогонь: пальцы скажут вам спасибо."),
    ("h2", "Режимы игры"),
    ("p", "Кроме обычной кампании есть режим «Выживание», где волны идут без конца, и режим "
          "«Испытание» с особыми условиями: без оружия, без бомб, с одной жизнью. Таблица рекордов "
          "хранится отдельно для каждого режима."),
    ("p", "Вдвоём за одним компьютером играть нельзя, и это, пожалуй, главный недостаток игры. "
          "Разработчики обещают добавить совместный режим в первом же патче."),
    ("h2", "Сравнение с классикой"),
    ("p", "Опытный игрок узнает в //Starfall Legacy// десятки цитат: строй врагов из старых "
          "автоматов, систему капсул из японских шутеров, огромных боссов из игр для приставок. "
          "Но цитаты не мешают: всё собрано в цельную игру со своим ритмом. Волны короткие, "
          "перерывы между ними ещё короче, и оторваться от экрана трудно."),
    ("p", "Главное отличие от классики в сложности. Здесь нет «стены пуль», которой славятся "
          "японские шутеры: снаряды крупные и хорошо видны, а истребитель выдерживает три "
          "попадания. Новичок пройдёт первый сектор с третьей-четвёртой попытки, а ветеран "
          "найдёт себе вызов в режиме «Испытание»."),
    ("h2", "О студии"),
    ("p", "**Nebula Forge** основали три выпускника политехнического института в 1996 году. "
          "До //Starfall Legacy// студия делала заказные игры для рекламных кампаний и "
          "обучающие программы по физике. Шутер она делала два года, по вечерам и выходным."),
    ("p", "Сейчас в студии девять человек. Следующий проект держится в секрете, но, по слухам, "
          "это будет гоночная игра в том же космическом мире."),
    ("h2", "Системные требования"),
    ("li", "Windows 95 или Windows 98;"),
    ("li", "процессор Pentium 133 (рекомендуется Pentium 200 MMX);"),
    ("li", "16 Мб оперативной памяти (рекомендуется 32 Мб);"),
    ("li", "видеокарта с 2 Мб памяти, DirectX 6;"),
    ("li", "звуковая карта, совместимая с DirectSound;"),
    ("li", "40 Мб на жёстком диске для демо-версии."),
    ("h2", "Установка"),
    ("p", "Нажмите кнопку **ДЕМО** справа, чтобы запустить демо-версию прямо с диска, или откройте "
          "файл README кнопкой **READ.ME**. Сохранения и таблица рекордов записываются в папку "
          "Windows, поэтому демо-версию не нужно устанавливать на жёсткий диск."),
    ("h2", "Итог"),
    ("p", "//Starfall Legacy// не изобретает жанр заново, но делает всё, что в нём положено, "
          "чисто и с любовью. Сорок волн пролетают незаметно, а после последней хочется начать "
          "сначала, чтобы пройти сектор без единой потери."),
    ("gap", ""),
    ("pre", "Graphics        9/10"),
    ("pre", "Sound           8/10"),
    ("pre", "Gameplay        9/10"),
    ("pre", "Overall         9/10"),
    ("gap", ""),
    ("q", "Полная версия выходит в декабре. Цена пока не объявлена."),
]

ICEFRONT_ARTICLE = [
    ("h1", "Ледяной рубеж"),
    ("q", "Хит номера. Автор обзора: Ника Светлова"),
    ("p", "Стратегий в реальном времени сейчас выходит больше, чем успеваешь установить. Тем "
          "приятнее, когда среди них попадается игра со своим характером. «Ледяной рубеж» студии "
          "**Северный Ветер** именно такая: холодная, медленная и очень красивая."),
    ("h2", "Зима как противник"),
    ("p", "Главный враг здесь не армия соседнего княжества, а мороз. Солдаты мёрзнут, если стоят "
          "без дела вдали от костров; реки замерзают и открывают новые дороги, а в оттепель "
          "снова становятся преградой. Смена погоды видна по небу и по цвету снега."),
    ("p", "Ресурсов три: **лес**, **уголь** и **зерно**. Уголь греет казармы, лес идёт на "
          "частоколы и мосты, зерно кормит всех. Если уголь кончится, армия начнёт таять "
          "буквально на глазах."),
    ("h2", "Кампания"),
    ("p", "Демо-версия содержит первую кампанию из шести миссий. Нужно удержать северную "
          "крепость до прихода подкрепления, которое, как водится, застряло во льдах."),
    ("num", "Сбор дров: учебная миссия."),
    ("num", "Первый обоз: проводите караван через лес."),
    ("num", "Переправа: постройте мост до оттепели."),
    ("num", "Волчья ночь: отбейте набег без потерь."),
    ("num", "Осада: продержитесь двадцать минут."),
    ("num", "Ледоход: уничтожьте вражеский лагерь на реке."),
    ("pict", "LEVEL_MAP_WMF"),
    ("q", "Карта шестой миссии из полной версии."),
    ("h2", "Интерфейс"),
    ("p", "Управление привычное: рамка выделения, правая кнопка мыши для приказа. Внизу экрана "
          "карта местности и панель построек. Удобно, что группы отрядов можно назначать на "
          "цифровые клавиши, а двойной щелчок выделяет всех бойцов одного типа."),
    ("h2", "Вердикт"),
    ("p", "//Ледяной рубеж// подойдёт тем, кто устал от бешеного темпа других стратегий. Здесь "
          "можно и нужно думать, а зима делает каждую победу заслуженной."),
    ("en", "**Ice Frontier** is the English title of the game; the international release is "
           "planned for spring."),
    ("gap", ""),
    ("q", "Кнопка ПЕЧАТЬ справа распечатает эту статью на принтере по умолчанию."),
]

RALLY_ARTICLE = [
    ("h1", "Rally Storm"),
    ("q", "Demo preview by Timur Gaidarov"),
    ("en", "Gravel Pit Studios started out making track editors for other people's racing games. "
           "**Rally Storm** is their first game of their own, and it shows that they know what a "
           "good stage looks like."),
    ("h2", "What is in the demo"),
    ("en", "Two stages of the full game: //Forest Loop//, a narrow gravel road through pine woods, "
           "and //Salt Flats//, a fast desert stage with long jumps. Three cars are available, "
           "each with its own handling."),
    ("en", "The damage model is simple but fair: hit a tree and your steering pulls to one side "
           "for the rest of the stage."),
    ("h2", "Controls"),
    ("pre", "Up / Down     throttle and brake"),
    ("pre", "Left / Right  steer"),
    ("pre", "Space         handbrake"),
    ("pre", "C             change camera"),
    ("pict", "RALLY_PNG"),
    ("h2", "The cars"),
    ("li", "**Falcon GT**: light and nervous, the fastest car on gravel;"),
    ("li", "**Brumby 4x4**: heavy and stable, forgives mistakes on the salt;"),
    ("li", "**Kestrel S**: a classic rear-wheel car for drivers who like to slide."),
    ("en", "Every car can be tuned before a stage: gear ratios, suspension height and tyres. "
           "The demo keeps the settings between runs, so you can find your own set-up."),
    ("h2", "Sound and music"),
    ("en", "The engine sounds were recorded from real rally cars, and it shows. The co-driver "
           "reads the pace notes in English; the full game will add other languages. Music "
           "plays only in the menus, which is the right choice for a game that is all about "
           "listening to your engine."),
    ("h2", "По-русски"),
    ("p", "Коротко для тех, кто не читает по-английски: две трассы, три машины, честная модель "
          "повреждений и отличный звук мотора. Руль поддерживается."),
    ("h2", "Verdict"),
    ("en", "A promising debut. The full game will have twenty stages and a championship mode."),
]

MOON_ARTICLE = [
    ("h1", "Тень Луны"),
    ("p", "Небольшой квест от студии **Полночь**: замок на холме, запертые ворота и луна, которая "
          "почему-то не заходит уже третью ночь."),
    ("p", "Головоломки логичные, предметов немного, а подсказки можно получить у ворона на "
          "воротах. Прохождение займёт вечер."),
    ("q", "Скриншот справа можно увеличить, нажав на него мышью."),
]

GRAVITY_TEXT = """\
GRAVITY WELLS
=============

Головоломка с орбитами. Обзор: Глеб Рубцов

Идея игры проста: у вас есть зонд и несколько планет. Двигатель
у зонда включается всего один раз, в самом начале. Дальше
работает только притяжение. Задача: довести зонд до станции
на другом краю системы.

Первые уровни решаются за минуту. К двадцатому приходится
чертить траектории на бумаге: планеты движутся, у некоторых
есть луны, а чёрная дыра на тридцатом уровне съедает всё,
что подлетит ближе трёх радиусов.

ЧТО ХОРОШО
  - пятьдесят уровней и редактор;
  - честная физика без поддавков;
  - запись решений и обмен ими с друзьями.

ЧТО ПЛОХО
  - графика скромная;
  - музыки всего два трека.

In English: a physics puzzle about gravity assists. Fifty
levels, a level editor and replays you can share.

Оценка: 8 из 10.
"""

STARFALL_README = """\
Starfall Legacy - demo version
==============================

Запуск: кнопка ДЕМО на странице игры или файл sfdemo.exe.

Управление
  Стрелки   движение
  Ctrl      огонь
  Alt       бомба
  Пробел    смена оружия

Nebula Forge, 1999
"""

SKYHAVEN_TEXT = """\
Skyhaven, патч 1.2
==================

Что исправлено:
  - зависание при сохранении на втором острове;
  - неверный звук дождя на картах SB Live!;
  - опечатки в русском тексте.

Установка: скопируйте файлы патча в папку игры
и запустите sky12.exe.
"""

DRAKKAR_TEXT = """\
Drakkar Online - вопросы и ответы
=================================

В: Нужен ли Интернет?
О: Да, для игры по сети нужен модем не медленнее 28 800.

В: Сколько стоит подписка?
О: Первый месяц бесплатно.

Q: Is there an English version?
A: Yes, the client asks for the language at start.
"""

DEEPDIVE_TEXT = """\
Deep Dive - demo
================

Run dive.exe from the demos\\deepdive folder.
The demo holds the first three dives.

Демо-версия: первые три погружения.
"""


MINESWEEPER_RULES = """\
Сапёр 3D - правила
==================

Поле - куб из клеток, под некоторыми спрятаны мины.
Щелчок открывает клетку, правая кнопка ставит флажок.
Число в клетке - сколько мин вокруг неё, по всем трём осям.
"""

# The disc ships no programs; this stand-in for the demo opens its rules, so
# that the list entry does something a reader can see. The shell starts it in
# the disc's root.
MINESWEEPER_STAND_IN = """\
#!/bin/sh
exec xdg-open "data/docs/правила сапёра.txt"
"""


# ---------------------------------------------------------------------------
# The disc
# ---------------------------------------------------------------------------

def with_pictures(blocks, pictures):
    """The article's blocks with each pict placeholder replaced by its RTF picture."""
    return [(kind, pictures[text] if kind == "pict" else text) for kind, text in blocks]


def image_list(pictures, notes=None):
    """An image list: one section per picture path; sections may stay empty."""
    notes = notes or {}
    return ini([(path, [("Caption", notes[path])] if path in notes else []) for path in pictures])


def build():
    FILES.clear()
    EXECUTABLES.clear()

    # content files
    put_text("data/menus.d", ini(MENUS))
    put_text("data/about.d", ini(ABOUT))
    put_text("data/credits.d", ini(CREDITS))
    put_text("data/games.d", ini(GAMES))
    put_text("data/demos.d", ini(DEMOS))
    put_text("data/hit.d", ini(HIT))

    # articles and documents
    put_text("data/articles/starfall.rtf",
             rtf_document("Starfall Legacy", "Timur Gaidarov", STARFALL_ARTICLE))
    put_text("data/articles/icefront.rtf",
             rtf_document("Ледяной рубеж", "Nika Svetlova",
                          with_pictures(ICEFRONT_ARTICLE, {"LEVEL_MAP_WMF": rtf_wmf(level_map_wmf(), 300)})))
    rally_png = rtf_png(scene_rally((320, 180), 310, "", 1, "forest"), 300)
    put_text("data/articles/rally.rtf", rtf_document("Rally Storm", "Timur Gaidarov",
                                                     with_pictures(RALLY_ARTICLE, {"RALLY_PNG": rally_png})))
    put_text("data/articles/moon.rtf", rtf_document("Тень Луны", "Vera Lanskaya", MOON_ARTICLE))
    put_text("data/articles/gravity.txt", GRAVITY_TEXT)
    put_text("data/docs/starfall.txt", STARFALL_README)
    put_text("data/docs/skyhaven.txt", SKYHAVEN_TEXT)
    put_text("data/docs/drakkar.txt", DRAKKAR_TEXT)
    put_text("data/docs/deepdive.txt", DEEPDIVE_TEXT)
    put_text("data/docs/правила сапёра.txt", MINESWEEPER_RULES)
    put("demos/сапёр/запуск.sh", MINESWEEPER_STAND_IN.encode("utf-8"), executable=True)

    # screenshots; the names inside the image lists differ in letter case
    # from the files in places, as on a disc mastered on Windows
    put("data/shots/starfall1.jpg", jpeg_bytes(scene_space((640, 480), 101, "STARFALL LEGACY", 1)))
    put("data/shots/starfall2.jpg", jpeg_bytes(scene_space((800, 600), 102, "STARFALL LEGACY", 3),
                                               progressive=True))
    put("data/shots/starfall3.jx", jpeg_bytes(scene_space((640, 480), 103, "BOSS: THE RING", 8, boss=True)))
    put("data/shots/starfall4.bmp", bmp_bytes(scene_space((320, 240), 104, "SECTOR 2", 12)))
    put("data/shots/starfall5.jpg", jpeg_bytes(scene_space((100, 80), 105, "", 1), quality=90))
    put_text("data/shots/starfall.il", image_list(
        [r"data\shots\starfall1.jpg", r"data\Shots\Starfall2.JPG", r"data\shots\starfall3.jx",
         r"data\shots\starfall4.bmp", r"data\shots\starfall5.jpg"],
        {r"data\shots\starfall1.jpg": "Sector 1, wave 3"}))

    put("data/shots/icefront1.jpg", jpeg_bytes(scene_ice((640, 480), 201, "ICE FRONTIER")))
    put("data/shots/icefront2.jpg", jpeg_bytes(scene_ice((640, 480), 202, "MISSION 4: WOLF NIGHT", night=True)))
    put("data/shots/icefront3.bmp", bmp_bytes(to_palette(scene_ice((320, 240), 203, "MISSION 5"))))
    put("data/shots/icefront4.bx", bmp_bytes(to_palette(scene_ice((200, 150), 204, "MAP", night=True))))
    put("data/shots/icefront5.wmf", level_map_wmf())
    put_text("data/shots/icefront.il", image_list(
        [r"data\shots\icefront1.jpg", r"data\shots\icefront2.jpg", r"data\shots\icefront3.bmp",
         r"DATA\SHOTS\ICEFRONT4.BX", r"data\shots\icefront5.wmf"]))

    put("data/shots/rally1.jpg", jpeg_bytes(scene_rally((800, 600), 301, "RALLY STORM", 1), progressive=True))
    put("data/shots/rally2.jx", jpeg_bytes(scene_rally((640, 480), 302, "FOREST LOOP", 2, "forest")))
    put("data/shots/rally3.jpeg", jpeg_bytes(scene_rally((640, 480), 303, "SALT FLATS", 3, "desert").convert("L")))
    put_text("data/shots/rally.il", image_list(
        [r"data\shots\rally1.jpg", r"data\shots\rally2.jx", r"data\shots\Rally3.jpeg"]))

    put("data/shots/nitro.jx", jpeg_bytes(scene_rally((320, 240), 401, "NITRO", 1)))
    put("data/shots/moon1.jpg", jpeg_bytes(scene_moon((640, 480), 501, "SHADOW OF THE MOON")))
    put_text("data/shots/moon.il", image_list([r"data\shots\moon1.jpg"]))
    put("data/shots/nanobots1.jpg", jpeg_bytes(scene_gems((640, 480), 601, "NANOBOTS")))
    put_text("data/shots/nanobots.il", image_list([r"data\shots\nanobots1.jpg"]))

    # icons
    for n, motif in enumerate(["starfall", "gravity", "tank", "pirates", "hex", "mansion", "metro",
                               "chess", "diver", "mech"]):
        put(f"data/icons/{motif}.ico", ico_from_rgba(icon_art(motif, 700 + n)))
    put("data/icons/runesmith.ico", ico_from_rgba(icon_art("rune", 799)))
    put("data/icons/compass.emf", compass_emf())

    # cursors: the program's cursor, and an animated spare for tests
    put("data/cursors/a.cr", cursor_from_grid(ARROW.splitlines(), (0, 0)))
    frames = [cursor_from_grid(busy_frame(k), (15, 15)) for k in range(8)]
    put("data/cursors/busy.ani", ani_file(frames, [12] + [6] * 7, "Zarvinex busy", "Zarvinex DemoCD"))
    return FILES


def on_disc():
    found = {}
    for path in sorted(DISC.rglob("*")):
        rel = path.relative_to(DISC).as_posix()
        if path.is_file() and rel not in HAND_WRITTEN:
            found[rel] = path.read_bytes()
    return found


def is_executable(rel):
    return os.access(DISC / rel, os.X_OK)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true",
                        help="compare the disc with a fresh build instead of writing it")
    args = parser.parse_args()
    files = build()
    if args.check:
        present = on_disc()
        problems = [f"missing: {p}" for p in sorted(files.keys() - present.keys())]
        problems += [f"not generated: {p}" for p in sorted(present.keys() - files.keys())]
        problems += [f"differs: {p}" for p in sorted(files.keys() & present.keys()) if files[p] != present[p]]
        problems += [f"execute bit differs: {p}" for p in sorted(files.keys() & present.keys())
                     if (p in EXECUTABLES) != is_executable(p)]
        for line in problems:
            print(line)
        return 1 if problems else 0
    for rel, data in files.items():
        target = DISC / rel
        target.parent.mkdir(parents=True, exist_ok=True)
        if not target.exists() or target.read_bytes() != data:
            target.write_bytes(data)
        mode = target.stat().st_mode
        target.chmod(mode | 0o111 if rel in EXECUTABLES else mode & ~0o111)
    stale = sorted(on_disc().keys() - files.keys())
    for rel in stale:
        print(f"make-sample-disc: {rel} is not generated by this script", file=sys.stderr)
    total = sum(len(d) for d in files.values())
    print(f"sample disc: {len(files)} files, {total} bytes in {DISC}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
