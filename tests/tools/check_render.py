#!/usr/bin/python3
"""democd-check --render on a small disc whose section names are hostile:
the pictures are named after what they show by the naming rule below, none
lands outside the output folder, each has a thumbnail the contact sheet
links, and a second run removes what the first wrote and nothing else.

    check_render.py CHECKER"""
import html
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import urllib.parse
from pathlib import Path

from PIL import Image

CHECKER = sys.argv[1]
THUMB_BOX = (160, 120)
PART_BYTES = 80


def content(text):
    """A content file as a Windows editor saves it: Windows-1251, CR LF."""
    return text.replace("\n", "\r\n").encode("cp1251")


def jpeg(colour):
    path = Path(tempfile.mkstemp(suffix=".jpg")[1])
    Image.new("RGB", (64, 48), colour).save(path, "JPEG")
    data = path.read_bytes()
    path.unlink()
    return data


def name_part(text):
    """The naming rule: characters a file system refuses or reads as a path
    become "_", and so do leading dots; then at most PART_BYTES bytes of
    UTF-8, cut at a character's end."""
    chars = ["_" if c in '/\\:*?"<>|' or ord(c) < 0x20 or ord(c) == 0x7f else c for c in text]
    for n, c in enumerate(text):
        if c != ".":
            break
        chars[n] = "_"
    return "".join(chars).encode()[:PART_BYTES].decode("utf-8", "ignore")


LONG = "Я" * 60
# Names in a list that sort before "@Main" would take its place, so those
# that start with a dot or a slash are each the one section of an item entry's
# file.
HOSTILE = ["Ночь: <Дракон> & \"Кино\"", LONG, "a:b", "a*b", "Скидка 50% #1"]
ITEM_ENTRIES = {"hit.d": r"..\..\x", "evil.d": "/etc/passwd", "dots.d": ".hidden"}
GALLERY = "Starfall"
BROKEN = "Broken"


def disc_files(gallery_pictures):
    games = "[@Main]\nTitle=Games\n"
    games += f"[{GALLERY}]\nTitleA=S\nInfoB=B\narticle=art\\a.rtf\nimagelist=shots\\s.il\n"
    games += f"[{BROKEN}]\nTitleA=No description\n"
    games += "".join(f"[{name}]\nTitleA=T\nInfoB=B\n" for name in HOSTILE)
    shots = "".join(f"[shots\\{n}.jpg]\n" for n in range(1, gallery_pictures + 1))
    files = {
        "data/menus.d": content("[Main]\nActiveMenuItem=1\nExitComment=Exit\n"
                                "[Menu1]\nCaption=ABOUT\nAction=about\nParameter=about.d\nComment=c\n"
                                "[Menu2]\nCaption=GAMES\nAction=list\nParameter=games.d\nComment=c\n"
                                + "".join(f"[Menu{n}]\nCaption=ITEM\nAction=item\nParameter={file}\nComment=c\n"
                                          for n, file in enumerate(ITEM_ENTRIES, start=3))),
        "data/about.d": content("[about]\ninfoA=A\ninfoB=B\n"),
        "data/games.d": content(games),
        "art/a.rtf": b"{\\rtf1\\ansi Article\\par}",
        "shots/s.il": content(shots),
    }
    for file, section in ITEM_ENTRIES.items():
        files[f"data/{file}"] = content(f"[{section}]\nTitleA=T\nInfoB=B\n")
    for n in range(1, gallery_pictures + 1):
        files[f"shots/{n}.jpg"] = jpeg((40 * n, 80, 120))
    return files


def expected_names(gallery_pictures):
    """The pictures' names by the rule, each page's name from the disc's
    file and section names; "a:b" and "a*b" come to one name, so one of the
    two takes "-2"."""
    names = {"main-start.png", "about-about.d.png", "list-games.d.png"}
    names |= {f"main-entry-{n}.png" for n in range(1, 3 + len(ITEM_ENTRIES))}
    names |= {f"item-{file}-{name_part(section)}.png" for file, section in ITEM_ENTRIES.items()}
    for section in [GALLERY, BROKEN] + HOSTILE:
        names.add(f"item-games.d-{name_part(section)}.png")
    names.add(f"item-games.d-{name_part('a:b')}-2.png")
    names |= {f"item-games.d-{GALLERY}-picture-{n}.png" for n in range(1, gallery_pictures + 1)}
    return names


def fail(message):
    print("FAIL: " + message, file=sys.stderr)
    sys.exit(1)


def write_disc(root, files):
    shutil.rmtree(root, ignore_errors=True)
    for rel, data in files.items():
        (root / rel).parent.mkdir(parents=True, exist_ok=True)
        (root / rel).write_bytes(data)


def render(disc, out):
    result = subprocess.run([CHECKER, str(disc), "--render", str(out)], capture_output=True)
    if result.returncode != 1:
        fail(f"status {result.returncode} for a disc with one error: {result.stderr.decode()}")


def snapshot(root, leave_out):
    """Every file under root but those under leave_out, with its bytes."""
    return {path: path.read_bytes() for path in root.rglob("*")
            if path.is_file() and leave_out not in path.parents}


def png_size(path):
    header = path.read_bytes()[:24]
    if header[:8] != b"\x89PNG\r\n\x1a\n":
        fail(f"{path.name} is no PNG file")
    return struct.unpack(">II", header[16:24])


def check_pictures(out, expected, own_files):
    pictures = {p.name for p in out.iterdir() if p.is_file() and p.suffix == ".png"} - own_files
    if pictures != expected:
        fail(f"pictures differ from the rule: missing {sorted(expected - pictures)}, "
             f"unexpected {sorted(pictures - expected)}")
    thumbs = {p.name for p in (out / "thumbs").iterdir()} - {"mine.png"}
    if thumbs != expected:
        fail(f"thumbnails differ from the pictures: {sorted(thumbs ^ expected)}")
    for name in expected:
        width, height = png_size(out / "thumbs" / name)
        if width > THUMB_BOX[0] or height > THUMB_BOX[1]:
            fail(f"the thumbnail of {name} is {width} x {height}")
    sheet = (out / "index.html").read_text(encoding="utf-8")
    for name in expected:
        link = f'<a href="{urllib.parse.quote(name)}"><img src="{urllib.parse.quote("thumbs/" + name)}"'
        if link not in sheet:
            fail(f"the contact sheet links no thumbnail of {name}")
    if sheet.count('loading="lazy"') != len(expected):
        fail("not every thumbnail loads lazily")
    return sheet


def check_sheet(sheet):
    if html.escape(HOSTILE[2], quote=True).replace("&#x27;", "&#39;") not in sheet or "<Дракон>" in sheet:
        fail("the contact sheet does not escape a section name")
    broken = f"item page data\\games.d [{BROKEN}]"
    heading = f"<h2>{html.escape(broken)} <span"
    at = sheet.find(heading)
    if at < 0:
        fail("the page with an error has no marked heading")
    section = sheet.rfind("<section", 0, at)
    anchor = sheet[section:at].split('id="')[1].split('"')[0]
    if 'class="bad"' not in sheet[section:at]:
        fail("the page with an error is not marked")
    summary = sheet[:sheet.find("<section")]
    if f'<a href="#{anchor}">{html.escape(broken)}</a>' not in summary:
        fail("the summary does not link the page with an error")
    if not re.search(r"\b1 error\b", re.sub("<[^>]*>", "", summary)):
        fail("the summary does not count the one error")


def main():
    with tempfile.TemporaryDirectory() as tmp:
        root = Path(tmp)
        disc, out = root / "disc", root / "a" / "b" / "out"
        # An editor's own files in the folder, and one beside it that a
        # damaged manifest names.
        (out / "thumbs").mkdir(parents=True)
        user_files = {out / "notes.txt": b"mine", out / "page-1.png": b"mine", out / "user.png": b"mine",
                      out / "thumbs" / "mine.png": b"mine", root / "a" / "b" / "victim.png": b"mine"}
        for path, data in user_files.items():
            path.write_bytes(data)
        write_disc(disc, disc_files(3))
        before = snapshot(root, out)
        render(disc, out)
        if snapshot(root, out) != before:
            fail("the checker wrote outside the output folder")
        sheet = check_pictures(out, expected_names(3), {"page-1.png", "user.png"})
        check_sheet(sheet)
        print("ok: pictures are named by the rule, stay in the folder, and the sheet links each")

        # The second disc shows one gallery picture fewer; the manifest
        # names a file outside the folder, as a hand-edited one might.
        with (out / ".democd-check-files").open("a") as manifest:
            manifest.write("../victim.png\n/etc/hostname\nnotes.txt\n")
        write_disc(disc, disc_files(2))
        render(disc, out)
        check_pictures(out, expected_names(2), {"page-1.png", "user.png"})
        for path, data in user_files.items():
            if not path.exists() or path.read_bytes() != data:
                fail(f"the second run removed or changed {path.relative_to(root)}")
        print("ok: a second run removes what the first wrote and nothing else")


main()
