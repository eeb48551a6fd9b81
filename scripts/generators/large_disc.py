"""A large disc, as a full issue would fill it: an about page and nine
lists of item pages (500 items in all), RTF articles, and 2,000 gallery
pictures, each file its own drawing. Seven lists fit their page's 38 entries;
the last two are archives of earlier issues that hold more, as discs did, so
their later entries are out of reach. The item names mix Russian and English
and carry the punctuation real titles do (colons, quotes, slashes).

Nothing is random but through fixed seeds, so a second run writes the same
bytes.
"""

import random

from .disc_art import scene_gems, scene_ice, scene_moon, scene_rally, scene_space
from .formats import adaptive_palette, bmp_bytes, cp1251_crlf, image_list, ini, jpeg_bytes, rtf_document
from .output import GeneratedFiles

ITEMS = 500
PICTURES = 2000
# (file, caption, title, entries); the last two outgrow the page's 38 entries.
LISTS = [
    ("games.d", "ИГРЫ", "Игры номера", 38),
    ("demos.d", "DEMOS", "Играбельные демо-версии", 38),
    ("patches.d", "ПАТЧИ", "Патчи и обновления", 38),
    ("utils.d", "УТИЛИТЫ", "Утилиты и драйверы", 38),
    ("mods.d", "MODS", "Моды, карты и уровни", 38),
    ("video.d", "ВИДЕО", "Ролики и трейлеры", 38),
    ("shareware.d", "SHAREWARE", "Shareware", 34),
    ("archive98.d", "АРХИВ 98", "Архив: выпуски 1998 года", 119),
    ("archive99.d", "АРХИВ 99", "Архив: выпуски 1999 года", 119),
]
FIRST_WORDS = ["Starfall", "Ледяной", "Rally", "Тень", "Gravity", "Iron", "Pixel", "Нитро", "Hex",
               "Северный", "Deep", "Skyhaven", "Drakkar", "Metro", "Chess", "Звёздный", "Mech",
               "Runesmith", "Bastion", "Тёмный", "Crystal", "Space", "Последний", "Night"]
SECOND_WORDS = ["Legacy", "рубеж", "Storm", "Луны", "Wells", "Brigade", "Pirates", "Ралли", "Tactics",
                "ветер", "Dive", "Knights", "Saga", "Rush", "Master", "десант", "Warrior", "Forge",
                "Siege", "лес", "Caverns", "Raiders", "рейс", "Shift"]
SUFFIXES = ["", "", "", " 2", " II", ": Gold Edition", ": редактор карт", " / Mission Pack", " '99",
            " «Клинок»", " (патч 1.1)", " - Demo"]
GENRES = ["аркада", "стратегия", "RTS", "шутер", "головоломка", "гонки", "RPG", "квест", "симулятор"]
SENTENCES = [
    "Сорок уровней, редактор карт и режим на двоих за одной клавиатурой.",
    "Проведите отряд через замёрзшие реки и отстройте северную крепость.",
    "Двенадцать трасс от пустыни до тайги и закись азота в каждом баллоне.",
    "Пошаговая тактика на шестиугольных полях: пехота, кавалерия, артиллерия.",
    "A cheerful game with random maps and a soundtrack on the disc.",
    "Поддерживаются рули, джойстики и 3D-ускорители.",
    "Установка займёт 20 Мб на жёстком диске.",
    "Кампания из 18 сценариев и свободная игра на любой карте.",
]
SCENES = [
    lambda size, seed, title: scene_space(size, seed, title, seed % 20 + 1),
    lambda size, seed, title: scene_ice(size, seed, title, night=seed % 3 == 0),
    lambda size, seed, title: scene_rally(size, seed, title, seed % 5 + 1, ("grass", "forest", "desert")[seed % 3]),
    lambda size, seed, title: scene_moon(size, seed, title),
    lambda size, seed, title: scene_gems(size, seed, title),
]


def item_names(rng):
    """ITEMS distinct item names."""
    names = []
    seen = set()
    while len(names) < ITEMS:
        name = f"{rng.choice(FIRST_WORDS)} {rng.choice(SECOND_WORDS)}{rng.choice(SUFFIXES)}"
        if name.lower() not in seen:
            seen.add(name.lower())
            names.append(name)
    return names


def picture_counts(rng):
    """How many gallery pictures each item shows, PICTURES in all; an item
    without pictures may still have an article."""
    counts = [0] * ITEMS
    for _ in range(PICTURES):
        counts[rng.randrange(ITEMS)] += 1
    return counts


def picture(disc, rng, number, title):
    """One gallery picture: mostly 640x480 JPEG, some larger or progressive,
    some small bitmaps; returns its path as the disc names it."""
    scene = SCENES[number % len(SCENES)]
    # The pictures' bitmap font has Latin letters only.
    latin = "".join(c for c in title.upper() if c.isascii() and (c.isalnum() or c == " ")).strip()
    label = f"{latin[:16] or 'ZARVINEX'} {number}"
    kind = rng.random()
    if kind < 0.06:
        path = f"data/shots/s{number:04}.bmp"
        disc.put(path, bmp_bytes(adaptive_palette(scene((320, 240), 5000 + number, label))))
    elif kind < 0.18:
        path = f"data/shots/s{number:04}.jpg"
        disc.put(path, jpeg_bytes(scene((800, 600), 5000 + number, label), progressive=True))
    else:
        path = f"data/shots/s{number:04}.jpg"
        disc.put(path, jpeg_bytes(scene((640, 480), 5000 + number, label)))
    return path.replace("/", "\\")


def article(rng, name):
    blocks = [("h1", name), ("p", " ".join(rng.sample(SENTENCES, 3)))]
    for heading in ("Впечатления", "Системные требования"):
        blocks += [("h2", heading), ("p", " ".join(rng.sample(SENTENCES, 4)))]
    blocks.append(("li", "Pentium 166, 32 Мб ОЗУ"))
    return rtf_document(name, "Zarvinex", blocks)


def build():
    rng = random.Random(19991101)
    disc = GeneratedFiles()
    names = item_names(rng)
    counts = picture_counts(rng)
    demo = "#!/bin/sh\necho \"demo stand-in: $0\"\n".encode("utf-8")
    menus = [("Menu1", [("Caption", "ABOUT"), ("Action", "about"), ("Parameter", "about.d"),
                        ("Comment", "О диске: что в этом выпуске|About this disc")])]
    item = 0
    shot = 0
    for n, (file, caption, title, entries) in enumerate(LISTS):
        menus.append((f"Menu{n + 2}", [("Caption", caption), ("Action", "list"), ("Parameter", file),
                                       ("Comment", f"{title}: {entries} программ|Выберите в списке справа")]))
        sections = [("@Main", [("Title", title)])]
        for _ in range(entries):
            name = names[item]
            slug = f"i{item:03}"
            keys = [("TitleA", name), ("TitleB", f"{rng.choice(GENRES).capitalize()} от Zarvinex"),
                    ("InfoA", f"Жанр: {rng.choice(GENRES)}|Демо-версия: {rng.randrange(3, 90)} Мб"),
                    ("InfoB", " ".join(rng.sample(SENTENCES, 2))),
                    ("CaptionA", "INSTALL"), ("ActionA", f"demos\\{slug}\\setup.sh")]
            disc.put(f"demos/{slug}/setup.sh", demo, executable=True)
            if counts[item] or rng.random() < 0.5:
                disc.put(f"data/articles/{slug}.rtf", cp1251_crlf(article(rng, name)))
                keys.append(("article", f"data\\articles\\{slug}.rtf"))
                keys += [("CaptionB", "ПЕЧАТЬ"), ("ActionB", "print")]
            if counts[item]:
                paths = [picture(disc, rng, shot + k, name) for k in range(counts[item])]
                shot += counts[item]
                disc.put(f"data/shots/{slug}.il", cp1251_crlf(image_list(paths)))
                keys.append(("imagelist", f"data\\shots\\{slug}.il"))
            sections.append((name, keys))
            item += 1
        disc.put(f"data/{file}", cp1251_crlf(ini(sections)))
    menus.append(("Main", [("ActiveMenuItem", "1"), ("ExitComment", "Выход из программы / Exit")]))
    disc.put("data/menus.d", cp1251_crlf(ini(menus)))
    disc.put("data/about.d", cp1251_crlf(ini([("about", [
        ("infoA", "Zarvinex DemoCD, большой выпуск|500 программ и 2000 скриншотов"),
        ("infoB", "Выберите раздел в меню слева.||Welcome to the Zarvinex cover disc."),
    ])])))
    return disc
