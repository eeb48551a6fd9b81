"""The bundled sample disc, sample-disc/, file by file.

The texts come from disc_content, the drawings from disc_art; here they are
put at their paths in the disc's formats: content files, articles and
documents in Windows-1251 with CR LF line ends, screenshots as JPEG, BMP and
the disc's private "jx"/"bx" extensions, icons and cursors, and the scripts:
the demos' stand-ins and autorun.sh.
"""

from pathlib import Path

from PIL import Image

from . import disc_content as content
from .disc_art import (ARROW, CURSOR_INKS, busy_frame, compass_emf, icon_art, level_map_wmf, scene_gems, scene_ice,
                       scene_moon, scene_rally, scene_space)
from .formats import (adaptive_palette, ani_file, bmp_bytes, cp1251_crlf, cur_file, ico_file, image_list, ini,
                      jpeg_bytes, rtf_document, rtf_png, rtf_wmf)
from .output import GeneratedFiles

DISC = Path(__file__).resolve().parents[2] / "sample-disc"
# Files under sample-disc/ that are written by hand, not generated.
HAND_WRITTEN = frozenset({"README.md"})


def put_text(disc, path, text):
    disc.put(path, cp1251_crlf(text))


def with_pictures(blocks, pictures):
    """The article's blocks with each pict placeholder replaced by its RTF picture."""
    return [(kind, pictures[text] if kind == "pict" else text) for kind, text in blocks]


def icon_bytes(drawing):
    """An icon with a 32x32 24-bit image and a 16x16 image with a 256-colour
    palette, each with its transparency mask, from an RGBA drawing."""
    images = []
    for size, bits in ((32, 24), (16, 8)):
        rgba = drawing.resize((size, size), Image.LANCZOS)
        alpha = rgba.getchannel("A").point(lambda v: 255 if v >= 128 else 0)
        mask = [[alpha.getpixel((x, y)) == 0 for x in range(size)] for y in range(size)]
        flat = Image.new("RGB", (size, size), (0, 0, 0))
        flat.paste(rgba.convert("RGB"), (0, 0), alpha)
        if bits == 24:
            pixels = [[(0, 0, 0) if mask[y][x] else flat.getpixel((x, y)) for x in range(size)] for y in range(size)]
            palette = []
        else:
            # 255 colours for the picture; the last entry, black, for the transparent pixels
            quant = flat.convert("P", palette=Image.ADAPTIVE, colors=255)
            raw = quant.getpalette()[:255 * 3]
            raw += [0] * (255 * 3 - len(raw))
            palette = [tuple(raw[i:i + 3]) for i in range(0, 255 * 3, 3)] + [(0, 0, 0)]
            pixels = [[255 if mask[y][x] else quant.getpixel((x, y)) for x in range(size)] for y in range(size)]
        images.append((pixels, bits, palette, mask))
    return ico_file(images)


def cursor_bytes(rows, hotspot):
    """A 32x32 cursor in 16 colours from a grid of CURSOR_INKS."""
    size = 32
    inks = list(CURSOR_INKS)
    palette = list(CURSOR_INKS.values()) + [(0, 0, 0)] * (16 - len(inks))
    pixels = [[0] * size for _ in range(size)]
    mask = [[True] * size for _ in range(size)]
    for y, row in enumerate(rows):
        for x, ink in enumerate(row):
            if ink != ".":
                pixels[y][x] = inks.index(ink)
                mask[y][x] = False
    return cur_file(pixels, 4, palette, mask, hotspot)


def put_content_files(disc):
    put_text(disc, "data/menus.d", ini(content.MENUS))
    put_text(disc, "data/about.d", ini(content.ABOUT))
    put_text(disc, "data/credits.d", ini(content.CREDITS))
    put_text(disc, "data/games.d", ini(content.GAMES))
    put_text(disc, "data/demos.d", ini(content.DEMOS))
    put_text(disc, "data/hit.d", ini(content.HIT))


def put_articles_and_documents(disc):
    put_text(disc, "data/articles/starfall.rtf",
             rtf_document("Starfall Legacy", "Timur Gaidarov", content.STARFALL_ARTICLE))
    put_text(disc, "data/articles/icefront.rtf",
             rtf_document("Ледяной рубеж", "Nika Svetlova",
                          with_pictures(content.ICEFRONT_ARTICLE,
                                        {"LEVEL_MAP_WMF": rtf_wmf(level_map_wmf(), 300)})))
    rally_png = rtf_png(scene_rally((320, 180), 310, "", 1, "forest"), 300)
    put_text(disc, "data/articles/rally.rtf",
             rtf_document("Rally Storm", "Timur Gaidarov",
                          with_pictures(content.RALLY_ARTICLE, {"RALLY_PNG": rally_png})))
    put_text(disc, "data/articles/moon.rtf", rtf_document("Тень Луны", "Vera Lanskaya", content.MOON_ARTICLE))
    put_text(disc, "data/articles/gravity.txt", content.GRAVITY_TEXT)
    put_text(disc, "data/docs/starfall.txt", content.STARFALL_README)
    put_text(disc, "data/docs/skyhaven.txt", content.SKYHAVEN_TEXT)
    put_text(disc, "data/docs/drakkar.txt", content.DRAKKAR_TEXT)
    put_text(disc, "data/docs/deepdive.txt", content.DEEPDIVE_TEXT)
    put_text(disc, "data/docs/правила сапёра.txt", content.MINESWEEPER_RULES)
    disc.put("demos/сапёр/запуск.sh", content.MINESWEEPER_STAND_IN.encode("utf-8"), executable=True)
    put_text(disc, "data/docs/demo.txt", content.DEMO_NOTE)
    put_demo_stand_ins(disc)


def named_demos():
    """The programs under demos\\ that the content files name, each once."""
    def pairs(node):
        if isinstance(node, tuple) and len(node) == 2 and all(isinstance(part, str) for part in node):
            yield node
        elif isinstance(node, (list, tuple)):
            for child in node:
                yield from pairs(child)

    names = set()
    for key, value in pairs([content.GAMES, content.DEMOS, content.HIT, content.ICE_FRONT]):
        if key.startswith("Action") and value.startswith("demos\\") and value.endswith(".sh"):
            names.add(value.replace("\\", "/"))
    return sorted(names)


def put_demo_stand_ins(disc):
    for path in named_demos():
        if path != "demos/сапёр/запуск.sh":
            disc.put(path, content.DEMO_STAND_IN.encode("utf-8"), executable=True)


def put_screenshots(disc):
    """The screenshots and their image lists; the names inside the lists
    differ in letter case from the files in places, as on a disc mastered on
    Windows."""
    disc.put("data/shots/starfall1.jpg", jpeg_bytes(scene_space((640, 480), 101, "STARFALL LEGACY", 1)))
    disc.put("data/shots/starfall2.jpg", jpeg_bytes(scene_space((800, 600), 102, "STARFALL LEGACY", 3),
                                                    progressive=True))
    disc.put("data/shots/starfall3.jx", jpeg_bytes(scene_space((640, 480), 103, "BOSS: THE RING", 8, boss=True)))
    disc.put("data/shots/starfall4.bmp", bmp_bytes(scene_space((320, 240), 104, "SECTOR 2", 12)))
    disc.put("data/shots/starfall5.jpg", jpeg_bytes(scene_space((100, 80), 105, "", 1), quality=90))
    put_text(disc, "data/shots/starfall.il", image_list(
        [r"data\shots\starfall1.jpg", r"data\Shots\Starfall2.JPG", r"data\shots\starfall3.jx",
         r"data\shots\starfall4.bmp", r"data\shots\starfall5.jpg"],
        {r"data\shots\starfall1.jpg": "Sector 1, wave 3"}))

    disc.put("data/shots/icefront1.jpg", jpeg_bytes(scene_ice((640, 480), 201, "ICE FRONTIER")))
    disc.put("data/shots/icefront2.jpg",
             jpeg_bytes(scene_ice((640, 480), 202, "MISSION 4: WOLF NIGHT", night=True)))
    disc.put("data/shots/icefront3.bmp", bmp_bytes(adaptive_palette(scene_ice((320, 240), 203, "MISSION 5"))))
    disc.put("data/shots/icefront4.bx", bmp_bytes(adaptive_palette(scene_ice((200, 150), 204, "MAP", night=True))))
    disc.put("data/shots/icefront5.wmf", level_map_wmf())
    put_text(disc, "data/shots/icefront.il", image_list(
        [r"data\shots\icefront1.jpg", r"data\shots\icefront2.jpg", r"data\shots\icefront3.bmp",
         r"DATA\SHOTS\ICEFRONT4.BX", r"data\shots\icefront5.wmf"]))

    disc.put("data/shots/rally1.jpg", jpeg_bytes(scene_rally((800, 600), 301, "RALLY STORM", 1), progressive=True))
    disc.put("data/shots/rally2.jx", jpeg_bytes(scene_rally((640, 480), 302, "FOREST LOOP", 2, "forest")))
    disc.put("data/shots/rally3.jpeg",
             jpeg_bytes(scene_rally((640, 480), 303, "SALT FLATS", 3, "desert").convert("L")))
    put_text(disc, "data/shots/rally.il", image_list(
        [r"data\shots\rally1.jpg", r"data\shots\rally2.jx", r"data\shots\Rally3.jpeg"]))

    disc.put("data/shots/nitro.jx", jpeg_bytes(scene_rally((320, 240), 401, "NITRO", 1)))
    disc.put("data/shots/moon1.jpg", jpeg_bytes(scene_moon((640, 480), 501, "SHADOW OF THE MOON")))
    put_text(disc, "data/shots/moon.il", image_list([r"data\shots\moon1.jpg"]))
    disc.put("data/shots/nanobots1.jpg", jpeg_bytes(scene_gems((640, 480), 601, "NANOBOTS")))
    put_text(disc, "data/shots/nanobots.il", image_list([r"data\shots\nanobots1.jpg"]))


def put_icons(disc):
    for n, motif in enumerate(["starfall", "gravity", "tank", "pirates", "hex", "mansion", "metro",
                               "chess", "diver", "mech"]):
        disc.put(f"data/icons/{motif}.ico", icon_bytes(icon_art(motif, 700 + n)))
    disc.put("data/icons/runesmith.ico", icon_bytes(icon_art("rune", 799)))
    disc.put("data/icons/compass.emf", compass_emf())


def put_cursors(disc):
    """The program's cursor, and an animated spare for tests."""
    disc.put("data/cursors/a.cr", cursor_bytes(ARROW.splitlines(), (0, 0)))
    frames = [cursor_bytes(busy_frame(k), (15, 15)) for k in range(8)]
    disc.put("data/cursors/busy.ani", ani_file(frames, [12] + [6] * 7, "Zarvinex busy", "Zarvinex DemoCD"))


def build():
    """Every generated file of sample-disc/."""
    disc = GeneratedFiles()
    disc.put("autorun.sh", content.AUTORUN.encode("utf-8"), executable=True)
    put_content_files(disc)
    put_articles_and_documents(disc)
    put_screenshots(disc)
    put_icons(disc)
    put_cursors(disc)
    return disc
