"""The sample disc's drawings: the screenshots of its games, the icons, the
two mouse cursors, a level map and a compass rose.

Every drawing takes a seed for its randomness and uses PIL's built-in bitmap
font only, so that it comes out the same on every run.
"""

import math
import random
import struct

from PIL import Image, ImageChops, ImageDraw, ImageFilter, ImageFont

from .formats import (emf_brush, emf_file, emf_pen, emf_points16, emf_record, emf_select, wmf_brush, wmf_delete,
                      wmf_file, wmf_font, wmf_pen, wmf_polygon, wmf_record, wmf_select, wmf_textout)

# ---------------------------------------------------------------------------
# Drawing helpers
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


# ---------------------------------------------------------------------------
# Screenshots
# ---------------------------------------------------------------------------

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
        d.polygon([(bx - 4, int(h * 0.52) - th), (bx + tw // 2, int(h * 0.52) - th - tw),
                   (bx + tw + 4, int(h * 0.52) - th)],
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
    d.rectangle([gx - 6, gy - 6, gx + cell * 8 + 6, gy + cell * 8 + 6], fill=(10, 6, 20), outline=(180, 160, 220),
                width=2)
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
    d.rectangle([gx + 2 * cell - 2, gy + 3 * cell - 2, gx + 3 * cell + 1, gy + 4 * cell + 1], outline=(255, 255, 255),
                width=3)
    px = gx + cell * 8 + w // 16
    ts = max(1, w // 320)
    pixel_text(img, (px, gy), title, ts + 1, (255, 210, 0))
    for k, line in enumerate([f"SCORE  {rng.randint(1000, 9999) * 10}", "LEVEL  12", "MOVES  31", "", "HINT: 3 LEFT"]):
        pixel_text(img, (px, gy + 50 * ts + k * 16 * ts), line, ts, (220, 220, 255))
    return img


# ---------------------------------------------------------------------------
# Icons, drawn large and made into .ico files at 32 and 16 pixels
# ---------------------------------------------------------------------------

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
        d.polygon([(12, 38), (52, 38), (46, 46), (40, 46), (40, 54), (24, 54), (24, 46), (18, 46)],
                  fill=(60, 60, 70, 255))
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


# ---------------------------------------------------------------------------
# Cursors, drawn as grids of inks; a dot is transparent
# ---------------------------------------------------------------------------

# The inks: black, white, gold and grey, in the order of the cursors' palette.
CURSOR_INKS = {"B": (0, 0, 0), "W": (255, 255, 255), "Y": (245, 210, 0), "G": (101, 101, 101)}

# The static cursor, drawn by hand.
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


# ---------------------------------------------------------------------------
# Metafiles: a level map as a WMF and a compass rose as an EMF
# ---------------------------------------------------------------------------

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


def compass_emf():
    """A compass rose for a sailing game: a 64 x 64 picture, drawn as an icon."""
    c = 32
    records = [
        emf_pen(1, (30, 30, 60), 1), emf_select(1),
        emf_brush(2, (250, 240, 210)), emf_select(2),
        emf_record(42, struct.pack("<4i", 2, 2, 62, 62)),            # ellipse
        emf_brush(3, (200, 40, 40)), emf_select(3),
        emf_points16(86, [(c, 4), (c + 7, c), (c, c), (c - 7, c)]),  # north half
        emf_brush(4, (40, 60, 120)), emf_select(4),
        emf_points16(86, [(c, 60), (c - 7, c), (c, c), (c + 7, c)]),
        emf_points16(86, [(4, c), (c, c - 7), (c, c + 7)]),
        emf_points16(86, [(60, c), (c, c + 7), (c, c - 7)]),
    ]
    return emf_file(64, 64, records, "Zarvinex\0compass\0")
