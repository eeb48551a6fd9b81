"""The program's built-in pictures and icon, for src/assets/images/.

The four window backgrounds, the lit exit marking, the winking portrait of
the about page and the application icon are all drawn here from shapes and a
small pixel font of our own, with no system font and no randomness, so that
every build gives the same bytes.
"""

from pathlib import Path

from PIL import Image, ImageDraw

from .formats import bmp_bytes, exact_palette, exactly_indexed, ico_file, png_bytes
from .output import GeneratedFiles

IMAGES = Path(__file__).resolve().parents[2] / "src" / "assets" / "images"

WHITE = (255, 255, 255)
BLACK = (0, 0, 0)
GOLD = (245, 210, 0)
# The exit marking's grey. The lit picture is the same tab with exactly these
# pixels turned black, so no other pixel of the main background may have it.
EXIT_GREY = (127, 127, 127)

# The pages open at (132, 23) inside the main window's panel; drawing their
# panels from the same window rows keeps the fine lines in step across the
# page edges.
PAGE_TOP_IN_WINDOW = 23

# ---------------------------------------------------------------------------
# A 5 x 7 pixel font, drawn block by block so that no font file or
# rasteriser version can change a byte.
# ---------------------------------------------------------------------------

GLYPHS = {
    "A": [".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"],
    "C": [".###.", "#...#", "#....", "#....", "#....", "#...#", ".###."],
    "D": ["####.", "#...#", "#...#", "#...#", "#...#", "#...#", "####."],
    "E": ["#####", "#....", "#....", "####.", "#....", "#....", "#####"],
    "G": [".###.", "#...#", "#....", "#.###", "#...#", "#...#", ".###."],
    "H": ["#...#", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"],
    "I": ["###", ".#.", ".#.", ".#.", ".#.", ".#.", "###"],
    "M": ["#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"],
    "N": ["#...#", "#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#"],
    "O": [".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."],
    "R": ["####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"],
    "S": [".####", "#....", "#....", ".###.", "....#", "....#", "####."],
    "T": ["#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."],
    "V": ["#...#", "#...#", "#...#", "#...#", "#...#", ".#.#.", "..#.."],
    "X": ["#...#", "#...#", ".#.#.", "..#..", ".#.#.", "#...#", "#...#"],
    "Z": ["#####", "....#", "...#.", "..#..", ".#...", "#....", "#####"],
    " ": ["..", "..", "..", "..", "..", "..", ".."],
    ">": ["......#...", "......##..", "......###.", "##########", "......###.", "......##..", "......#..."],
}
GLYPH_HEIGHT = 7


def text_width(text, scale=1):
    return sum((len(GLYPHS[c][0]) + 1) * scale for c in text) - scale


def draw_text(draw, text, left, top, colour, scale=1):
    """Draws text in the pixel font with its top-left corner at (left, top)."""
    x = left
    for c in text:
        rows = GLYPHS[c]
        for row, line in enumerate(rows):
            for column, ink in enumerate(line):
                if ink == "#":
                    x0, y0 = x + column * scale, top + row * scale
                    draw.rectangle((x0, y0, x0 + scale - 1, y0 + scale - 1), fill=colour)
        x += (len(rows[0]) + 1) * scale


# ---------------------------------------------------------------------------
# Surfaces
# ---------------------------------------------------------------------------

def panel_row(window_y):
    """The colour of one row of the dark blue panel, by its row in the main
    window: navy darkening towards the bottom, every third row lighter."""
    t = window_y / 479
    base = (round(16 - 10 * t), round(26 - 16 * t), round(84 - 40 * t))
    if window_y % 3 == 2:
        return (base[0] + 8, base[1] + 12, base[2] + 26)
    return base


def fill_panel(img, box, window_top):
    """Fills box (inclusive corners) with the panel; window_top is the
    window row of the image's first row."""
    draw = ImageDraw.Draw(img)
    left, top, right, bottom = box
    for y in range(top, bottom + 1):
        draw.line((left, y, right, y), fill=panel_row(window_top + y))


def texture_pixel(x, y):
    """Blue-grey diagonal hatching with a fixed per-pixel grain."""
    grain = ((x * 73856093) ^ (y * 19349663)) % 9 - 4
    base = (44, 50, 64) if ((x + y) // 3) % 4 == 0 else (30, 34, 46)
    return tuple(c + grain for c in base)


def fill_texture(img, box):
    left, top, right, bottom = box
    for y in range(top, bottom + 1):
        for x in range(left, right + 1):
            img.putpixel((x, y), texture_pixel(x, y))


# ---------------------------------------------------------------------------
# The emblem: a gold disc with a navy Z, for the icon and the logos
# ---------------------------------------------------------------------------

# The Z on a 32-pixel grid: top bar, diagonal, bottom bar; scaled for the
# logos. Scaled down to 16 pixels its diagonal would smear into the bars, so
# the small icon has an outline fitted to its own grid.
Z_OUTLINE = [(8, 7), (23, 7), (23, 11), (14, 20), (23, 20), (23, 24), (8, 24), (8, 20), (17, 11), (8, 11)]
Z_OUTLINE_16 = [(4, 4), (11, 4), (11, 5), (6, 10), (11, 10), (11, 11), (4, 11), (4, 10), (9, 5), (4, 5)]


def emblem(size):
    """The emblem as RGBA, fully transparent outside the disc."""
    img = Image.new("RGBA", (size, size), (0, 0, 0, 0))
    draw = ImageDraw.Draw(img)
    rim = max(1, size // 16)
    draw.ellipse((0, 0, size - 1, size - 1), fill=(150, 104, 0, 255))
    draw.ellipse((rim, rim, size - 1 - rim, size - 1 - rim), fill=GOLD + (255,))
    if size == 16:
        outline = Z_OUTLINE_16
    else:
        outline = [(round(x * size / 32), round(y * size / 32)) for x, y in Z_OUTLINE]
    draw.polygon(outline, fill=(16, 24, 80, 255))
    return img


def paste_emblem(img, size, left, top):
    art = emblem(size)
    img.paste(art.convert("RGB"), (left, top), art.getchannel("A"))


# ---------------------------------------------------------------------------
# Main window
# ---------------------------------------------------------------------------

EXIT_LIT_BOX = (592, 2, 44, 14)  # left, top, width, height: the lit picture's place


def exit_tab(img):
    """The white tab at the top right with its grey marking: EXIT and an arrow."""
    draw = ImageDraw.Draw(img)
    draw.polygon([(580, 2), (637, 2), (637, 15), (593, 15)], fill=WHITE)
    draw_text(draw, "EXIT >", 596, 5, EXIT_GREY)


def corner_logo(img):
    fill_texture(img, (517, 432, 637, 477))
    paste_emblem(img, 30, 521, 440)
    draw_text(ImageDraw.Draw(img), "DEMO CD", 556, 448, (170, 180, 205), scale=2)


def main_background():
    # White first: what no region covers is the frame and the separating lines.
    img = Image.new("RGB", (640, 480), WHITE)
    fill_texture(img, (2, 2, 122, 429))
    fill_texture(img, (2, 432, 122, 477))
    fill_panel(img, (125, 2, 637, 429), 0)
    ImageDraw.Draw(img).rectangle((125, 432, 514, 477), fill=BLACK)
    corner_logo(img)
    exit_tab(img)
    return img


def exit_lit(background):
    left, top, width, height = EXIT_LIT_BOX
    lit = background.crop((left, top, left + width, top + height))
    lit.putdata([BLACK if p == EXIT_GREY else p for p in lit.getdata()])
    return lit


# ---------------------------------------------------------------------------
# About page
# ---------------------------------------------------------------------------

PORTRAIT_AT = (320, 221)
PORTRAIT_SIZE = 168
SKIN = (232, 190, 150)
HAIR = (74, 42, 22)
IRIS = (40, 70, 130)
# The eye that winks, in portrait coordinates (inclusive corners). It lies on
# plain skin, so the winking picture can repaint it without touching the rest.
WINK_EYE_BOX = (90, 66, 112, 82)


def portrait():
    """A framed face with both eyes open."""
    img = Image.new("RGB", (PORTRAIT_SIZE, PORTRAIT_SIZE))
    draw = ImageDraw.Draw(img)
    for y in range(4, 164):  # a teal backdrop, lighter at the top
        t = (y - 4) / 159
        draw.line((4, y, 163, y), fill=(round(40 - 20 * t), round(110 - 50 * t), round(120 - 40 * t)))
    draw.rectangle((72, 112, 96, 140), fill=SKIN)  # neck
    draw.pieslice((18, 130, 150, 230), 180, 360, fill=(150, 36, 40))  # shoulders
    draw.polygon([(72, 131), (96, 131), (84, 146)], fill=SKIN)  # collar opening
    draw.ellipse((36, 18, 132, 100), fill=HAIR)
    draw.ellipse((38, 66, 52, 92), fill=SKIN)  # ears
    draw.ellipse((116, 66, 130, 92), fill=SKIN)
    draw.ellipse((46, 34, 122, 128), fill=SKIN)
    draw.polygon([(46, 62), (50, 40), (70, 28), (98, 28), (118, 40), (122, 62), (110, 46), (92, 50),
                  (84, 42), (74, 50), (58, 48)], fill=HAIR)  # fringe
    draw.line((58, 62, 74, 59), fill=HAIR, width=2)  # eyebrows
    draw.line((94, 59, 110, 62), fill=HAIR, width=2)
    for left in (58, 92):
        draw.ellipse((left, 68, left + 18, 80), fill=WHITE)
        draw.ellipse((left + 5, 69, left + 13, 79), fill=IRIS)
        draw.ellipse((left + 7, 72, left + 11, 76), fill=BLACK)
        draw.point((left + 10, 72), fill=WHITE)
    draw.line((84, 80, 80, 98, 87, 98), fill=(196, 146, 110), width=2)  # nose
    draw.chord((68, 100, 100, 118), 10, 170, fill=(170, 50, 56))  # smile
    draw.line((72, 108, 96, 108), fill=WHITE)  # teeth
    # The frame last, so that the shoulders end at it.
    draw.rectangle((0, 0, 167, 167), outline=WHITE, width=2)
    draw.rectangle((2, 2, 165, 165), outline=BLACK, width=2)
    return img


def about_background():
    img = Image.new("RGB", (500, 400))
    fill_panel(img, (0, 0, 499, 399), PAGE_TOP_IN_WINDOW)
    paste_emblem(img, 84, 16, 12)
    draw = ImageDraw.Draw(img)
    draw_text(draw, "ZARVINEX", 110, 22, (4, 6, 30), scale=4)  # shadow
    draw_text(draw, "ZARVINEX", 108, 20, GOLD, scale=4)
    draw_text(draw, "DEMO CD", 108, 62, WHITE, scale=3)
    draw.rectangle((16, 106, 299, 107), fill=GOLD)
    draw_text(draw, "THE MAGAZINE DEMO DISC", 16, 118, (170, 180, 205), scale=2)
    img.paste(portrait(), PORTRAIT_AT)
    return img


def about_blink(background):
    left, top = PORTRAIT_AT
    img = background.crop((left, top, left + PORTRAIT_SIZE, top + PORTRAIT_SIZE))
    draw = ImageDraw.Draw(img)
    draw.rectangle(WINK_EYE_BOX, fill=SKIN)
    draw.arc((92, 68, 110, 80), 20, 160, fill=BLACK, width=2)  # the closed lid
    draw.line((93, 75, 91, 78), fill=BLACK)  # lashes
    draw.line((109, 75, 111, 78), fill=BLACK)
    return img


# ---------------------------------------------------------------------------
# List and item pages
# ---------------------------------------------------------------------------

def list_background():
    img = Image.new("RGB", (500, 400))
    fill_panel(img, (0, 0, 499, 399), PAGE_TOP_IN_WINDOW)
    return img


def item_background():
    img = Image.new("RGB", (500, 400), WHITE)
    fill_panel(img, (2, 2, 374, 397), PAGE_TOP_IN_WINDOW)
    fill_texture(img, (377, 2, 497, 397))
    return img


# ---------------------------------------------------------------------------
# Files
# ---------------------------------------------------------------------------

def window_bmp(img):
    """The window pictures are stored uncompressed, with a palette of exactly
    their colours where it fits, because they are decoded at every start-up."""
    return bmp_bytes(exactly_indexed(img))


def icon_bytes(icons):
    """An ICO with the 32 x 32 picture in 24-bit colour and the 16 x 16 one
    with a 256-colour palette, each with its 1-bit transparency mask."""
    images = []
    for img, bits in ((icons[32], 24), (icons[16], 8)):
        size = img.width
        rgba = [[img.getpixel((x, y)) for x in range(size)] for y in range(size)]
        mask = [[p[3] == 0 for p in row] for row in rgba]
        colours = [[p[:3] for p in row] for row in rgba]
        palette = []
        if bits == 8:
            palette = exact_palette(img.convert("RGB"))
            colours = [[palette.index(c) for c in row] for row in colours]
            palette += [BLACK] * (256 - len(palette))
        images.append((colours, bits, palette, mask))
    return ico_file(images)


def check_wink(background, blink):
    """The winking picture may differ from the background only in the eye."""
    left, top = PORTRAIT_AT
    region = background.crop((left, top, left + PORTRAIT_SIZE, top + PORTRAIT_SIZE))
    changed = [(x, y) for y in range(PORTRAIT_SIZE) for x in range(PORTRAIT_SIZE)
               if region.getpixel((x, y)) != blink.getpixel((x, y))]
    x0, y0, x1, y1 = WINK_EYE_BOX
    if not changed or any(not (x0 <= x <= x1 and y0 <= y <= y1) for x, y in changed):
        raise ValueError("the wink must change the eye and nothing else")


def build():
    """Every file of src/assets/images/."""
    main = main_background()
    about = about_background()
    blink = about_blink(about)
    check_wink(about, blink)
    icons = {size: emblem(size) for size in (32, 16)}
    pictures = GeneratedFiles()
    pictures.put("main-background.bmp", window_bmp(main))
    pictures.put("exit-lit.bmp", window_bmp(exit_lit(main)))
    pictures.put("about-background.bmp", window_bmp(about))
    pictures.put("about-blink.bmp", window_bmp(blink))
    pictures.put("list-background.bmp", window_bmp(list_background()))
    pictures.put("item-background.bmp", window_bmp(item_background()))
    pictures.put("democd.ico", icon_bytes(icons))
    pictures.put("democd-32.png", png_bytes(icons[32]))
    pictures.put("democd-16.png", png_bytes(icons[16]))
    return pictures
