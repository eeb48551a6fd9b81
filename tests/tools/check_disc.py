#!/usr/bin/python3
"""democd-check on a disc made broken in every way it reports, on the sample
disc, which must come out without errors, and on a root it cannot use.

    check_disc.py CHECKER SOURCE-DIR"""
import json
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile

CHECKER, SOURCE = sys.argv[1], sys.argv[2]


def content(text):
    """A content file as a Windows editor saves it: Windows-1251, CR LF."""
    return text.replace("\n", "\r\n").encode("cp1251")


FILLERS = "".join(f"[Zfiller {n:02}]\nTitleA=F\nInfoB=F\n" for n in range(40))
# Two hundred names of 100 bytes each pass the 16,384 bytes of the section list.
LONG_SECTIONS = "[@Main]\nTitle=Long\n" + "".join(f"[{n:03}{'x' * 97}]\nActionC=1\nActionA=docs\\readme.txt\n"
                                                   for n in range(200))



def first_cut():
    """The number of the first name the section list cannot hold whole: each
    name takes its bytes and one more, and the list one byte at its end."""
    used = len("@Main") + 1
    for n in range(200):
        used += 100 + 1
        if used + 1 > 16384:
            return n
    raise AssertionError("the names fit")


# The list shows the entries at places 1 to 38 of the sorted names. The fillers
# sort last, after every other section of games.d ("@Aardvark" takes place 0
# and "@Main" shows as an entry), so the first filler out of reach is the one
# at place 39.
def first_unreachable(games):
    others = [line for line in games.split("\n") if line.startswith("[") and not line.startswith("[Zfiller")]
    return 39 - len(others)


def data_file(folder, name):
    """A file of tests/data: real-world pictures (see the SOURCES.md beside them)."""
    with open(os.path.join(SOURCE, "tests", "data", folder, name), "rb") as data:
        return data.read()


# A real JPEG, and the same cut to half its bytes.
PHOTO = data_file("jpeg", "hopper.jpg")
CUT_PHOTO = PHOTO[:len(PHOTO) // 2]

# A word with letters beyond ASCII, which content files and articles write in
# Windows-1251, and how the shell shows it when it is written in UTF-8.
WORD = "Гонки"
WORD_IN_1251 = WORD.encode().decode("cp1251")

CUT_NAME = f"{first_cut():03}{'x' * 97}"
UNLISTED_NAME = f"{first_cut() + 1:03}{'x' * 97}"

DISC = {
    "data/menus.d": content(
        "[Main]\nActiveMenuItem=12\n"
        "[Menu1]\nCaption=ABOUT\nAction=about\nParameter=about.d\n"
        "[Menu2]\nCaption=NO ACTION\n"
        "[Menu3]\nCaption=LIST\nAction=List\nParameter=games.d\nComment=c\n"
        "[Menu4]\nCaption=WEB\nAction=web\nParameter=x\nComment=c\n"
        "[Menu5]\nCaption=GAMES\nAction=list\nParameter=games.d\nComment=c\n"
        "[Menu6]\nCaption=EMPTY\nAction=item\nParameter=empty.d\nComment=c\n"
        "[Menu7]\nCaption=A CAPTION FAR TOO WIDE FOR ITS BUTTON\nAction=item\nParameter=Нет.d\nComment=c\n"
        "[Menu8]\nCaption=ITEM\nAction=item\nParameter=ИГРА.D\nComment=c\n"
        "[Menu9]\nCaption=LONG\nAction=list\nParameter=long.d\nComment=c\n"
        "[Menu09]\nCaption=NINE\n"
        "[Menu10]\nCaption=MORE\nAction=list\nParameter=more.d\nComment=c\n"),
    "data/about.d": content("[about]\ninfoA=Only the first text\n"),
    "data/empty.d": content("; no sections\n"),
    "data/игра.d": content("[Игра]\nTitleA=Игра\nInfoB=Описание\nCaptionA=RUN\nActionA=docs\\README.TXT\n"),
    "data/long.d": content(LONG_SECTIONS),
    "data/games.d": content(
        "[@Main]\nTitle=Games\n"
        "[@Aardvark]\nTitleA=A\nInfoB=B\n"
        "[Runs missing]\nActionC=1\nActionA=tools\\missing.sh\n"
        "[Runs nothing]\nActionC=2\n"
        "[Runs typo]\nActionC=1\nActionA=docs\\raedme.txt\n"
        "[Windows]\nActionC=1\nActionA=demos\\setup.exe\n"
        "[Script]\nActionC=1\nActionA=demos\\run.sh\n"
        "[With arguments]\nActionC=1\nActionA=demos\\setup.exe /silent\n"
        "[Web]\nActionC=1\nActionA=http://www.example.com/\n"
        "[Folder]\nActionC=1\nActionA=docs\n"
        "[Item 1]\nInfoB=B\nIcon=icons\\gone.ico\narticle=articles\\plain.txt\nimagelist=shots\\list.il\n"
        "CaptionA=PRINT\nActionA=print\n"
        "[Item 2]\nTitleA=T\nInfoB=B\narticle=articles\\broken.rtf\n"
        "[Item 3]\nTitleA=T\nInfoB=B\nimagelist=shots\\list.il\nCaptionA=PRINT\nActionA=print\nTitleA=Again\n"
        "[Item 4]\nTitleA=A title far too wide for the label that shows it on the page\nInfoB=B\n"
        "article=articles\\gone.rtf\n"
        "[Item 5]\nTitleA=T\nInfoB=B\nTitel=T\narticle=articles\\plain.txt\nimagelist=shots\\empty.il\n"
        f"[Item 6]\nTitleA=T\nInfoB={'x' * 3000}\n"
        "[Item 7]\nTitleA=T\nInfoB=B\nCaptionB=GO\nCaptionA=EMPTY\nActionA=\n"
        "[Item 8]\nTitleA=T\nInfoB=B\narticle=docs\n"
        "[Item 9]\nTitleA=T\nInfoB=B\narticle=articles\\plain.rtf\nCaptoinA=READ\n"
        "[item 2]\nTitleA=Never read\nInfoB=B\n"
        + FILLERS),
    "articles/plain.txt": b"Plain text\r\n",
    "articles/broken.rtf": b"{\\rtf1\\ansi {\\b unclosed",
    "shots/list.il": content("[shots\\bad.jpg]\n[shots\\pic.xyz]\n[shots\\gone.jpg]\n[SHOTS\\OK.BMP]\n"
                             "[shots\\zero2.jpg]\n[shots\\ok]\n"
                             "[shots\\noext]\n[shots\\zero.jpg]\n[shots\\huge.bmp]\n[shots\\huge.jpg]\n"
                             "[shots\\wide.bmp]\n"),
    "shots/empty.il": content("; nothing\n"),
    "shots/bad.jpg": b"\xff\xd8\xff\xe0 not a JPEG",
    "shots/pic.xyz": b"whatever",
    "shots/zero.jpg": b"",
    "docs/readme.txt": b"read me\r\n",
    "demos/setup.exe": b"MZ",
    # Written without its execute mark, as a copy from a Windows machine leaves it.
    "demos/run.sh": b"#!/bin/sh\necho run\n",
    "data/fonts/a.fx": b"not a font",
    "data/cursors/a.cr": b"not a cursor",
    # Files saved in other encodings than Windows-1251, documents and pictures
    # of other formats than their names say, and damaged pictures.
    "data/more.d": content(
        "[@Main]\nTitle=More\n"
        "[Article bom]\nTitleA=T\nInfoB=B\narticle=articles\\bom.txt\n"
        "[Article docx]\nTitleA=T\nInfoB=B\narticle=articles\\report.txt\n"
        "[Article odt]\nTitleA=T\nInfoB=B\narticle=articles\\story.rtf\n"
        "[Article pdf]\nTitleA=T\nInfoB=B\narticle=articles\\manual.rtf\n"
        "[Article rtf code page]\nTitleA=T\nInfoB=B\narticle=articles\\cpg.rtf\n"
        "[Article rtf utf8]\nTitleA=T\nInfoB=B\narticle=articles\\utf8.rtf\n"
        "[Article utf16]\nTitleA=T\nInfoB=B\narticle=articles\\utf16.txt\n"
        "[Article utf8]\nTitleA=T\nInfoB=B\narticle=articles\\utf8.txt\n"
        "[Article word]\nTitleA=T\nInfoB=B\narticle=articles\\word.rtf\n"
        "[Gallery bom]\nTitleA=T\nInfoB=B\narticle=articles\\ok.rtf\nimagelist=shots\\bom.il\n"
        "[Gallery damaged]\nTitleA=T\nInfoB=B\narticle=articles\\ok.rtf\nimagelist=shots\\damaged.il\n"
        "[Gallery utf16]\nTitleA=T\nInfoB=B\narticle=articles\\ok.rtf\nimagelist=shots\\utf16.il\n"
        "[Gallery utf8]\nTitleA=T\nInfoB=B\narticle=articles\\ok.rtf\nimagelist=shots\\utf8.il\n"
        # The whole disc: list entries whose ActionC opens an item page where a
        # command was meant, names that lead off the disc, an article longer than
        # the box reads (made sparse, see main), one that is missing along with
        # the gallery and button that need it, and files nothing names.
        "[Choice l]\nActionC=l\nActionA=docs\\readme.txt\n"
        "[Choice I]\nActionC=I\nActionA=docs\\readme.txt\n"
        "[Choice 1.]\nActionC=1.\nActionA=docs\\readme.txt\n"
        "[Choice one]\nActionC=one\nTitleA=T\nActionA=docs\\readme.txt\n"
        # With both commands written, the value tells which was meant.
        "[Choice 2a]\nActionC=2a\nActionA=docs\\readme.txt\nActionB=docs\\readme.txt\n"
        "[Choice two]\nActionC=two\nActionA=docs\\readme.txt\nActionB=docs\\readme.txt\n"
        "[Choice 3]\nActionC=3\nActionA=docs\\readme.txt\n"
        "[Choice 0]\nActionC=0\nActionB=docs\\readme.txt\n"
        "[Choice -1]\nActionC=-1\nActionA=docs\\readme.txt\n"
        "[Choice 0 with a button]\nActionC=0\nTitleA=T\nInfoB=B\nCaptionA=READ\nActionA=docs\\readme.txt\n"
        "[Abs drive]\nActionC=1\nActionA=C:\\Games\\setup.exe\n"
        "[Abs tail]\nActionC=1\nActionA=D:\\disc\\docs\\readme.txt\n"
        "[Abs share]\nActionC=1\nActionA=\\\\server\\share\\nothing.exe\n"
        "[Abs root]\nActionC=2\nActionB=/demos/setup.exe\n"
        "[Abs names]\nTitleA=T\nInfoB=B\nIcon=C:\\icons\\x.ico\narticle=articles\\plain.txt\n"
        "imagelist=D:shots\\list.il\n"
        "[Abs article]\nTitleA=T\nInfoB=B\narticle=\\articles\\plain.txt\n"
        "[Abs climb]\nTitleA=T\nInfoB=B\narticle=..\\..\\articles\\plain.txt\n"
        "[Abs gallery]\nTitleA=T\nInfoB=B\narticle=articles\\plain.txt\nimagelist=shots\\abs.il\n"
        "[Long article]\nTitleA=T\nInfoB=B\narticle=articles\\huge.rtf\n"
        "[Gone article]\nTitleA=T\nInfoB=B\narticle=articles\\none.rtf\nimagelist=shots\\list.il\n"
        "CaptionA=PRINT\nActionA=print\n"
        "[Notes]\nTitleA=T\nInfoB=B\nReadme=DATA\\СПРАВКА.TXT\n")
    + "[Choice full width]\r\nActionC=１\r\nActionA=docs\\readme.txt\r\n".encode(),
    "shots/abs.il": content("[C:\\shots\\ok.bmp]\n"),
    "articles/huge.rtf": b"{\\rtf1\\ansi A long article",
    "data/справка.txt": b"named in another case\r\n",
    "data/stray.txt": b"nothing names me\r\n",
    **{f"data/old/{letter}.d": content("[x]\n") for letter in "abcde"},

    "articles/ok.rtf": b"{\\rtf1\\ansi ok}",
    "articles/bom.txt": b"\xef\xbb\xbfPlain text\r\n",
    "articles/utf8.txt": f"{WORD} and more\r\n".encode(),
    "articles/utf16.txt": "Plain text\r\n".encode("utf-16"),
    "articles/utf8.rtf": b"{\\rtf1\\ansi\\ansicpg1251 " + WORD.encode() + b"}",
    # 1200 is Windows' number for UTF-16, no code page of bytes.
    "articles/cpg.rtf": b"{\\rtf1\\ansi\\ansicpg1200 \\'c3\\'ee}",
    "articles/word.rtf": b"\xd0\xcf\x11\xe0\xa1\xb1\x1a\xe1" + b"\0" * 504,
    "articles/report.txt": b"PK\x03\x04\x14\0\0\0\x08\0[Content_Types].xml...PK\x03\x04word/document.xml",
    "articles/story.rtf": b"PK\x03\x04\x14\0\0\0\0\0mimetypeapplication/vnd.oasis.opendocument.textPK",
    "articles/manual.rtf": b"%PDF-1.4\n%\xe2\xe3\xcf\xd3\n",
    "shots/bom.il": b"\xef\xbb\xbf" + content("[shots\\ok.bmp]\n[shots\\wide.bmp]\n"),
    "shots/utf16.il": "[shots\\ok.bmp]\r\n".encode("utf-16"),
    "shots/utf8.il": f"; the gallery\r\n[shots\\{WORD}.jpg]\r\n".encode(),
    b"shots/" + f"{WORD}.jpg".encode("cp1251"): PHOTO,
    "shots/damaged.il": content("[shots\\cut.jpg]\n[shots\\extra.jpg]\n[shots\\cut.bmp]\n[shots\\png.jpg]\n"
                                "[shots\\gif.bmp]\n[shots\\webp.jx]\n[shots\\photo.bmp]\n[shots\\bitmap.jpg]\n"),
    "shots/cut.jpg": CUT_PHOTO,
    "shots/extra.jpg": data_file("jpeg", "extraneous-data.jpg"),
    "shots/png.jpg": b"\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\0\x01\0\0\0\x01\x08\x02\0\0\0",
    "shots/gif.bmp": b"GIF89a\x01\0\x01\0\0\0\0;",
    "shots/webp.jx": b"RIFF\x1a\0\0\0WEBPVP8L\x0d\0\0\0/\0\0\0\x10\x07\x10\x11\x11\x88\x88\xfe\x07\0",
    "shots/photo.bmp": PHOTO,
}

# The article's size: beyond the 16 MB the box reads.
HUGE_ARTICLE = int(23.4 * 1024 * 1024)

# Places that name a file the disc holds in another letter case or code page:
# the shell finds it, so nothing is to be reported there.
FOUND_ALL_THE_SAME = [
    (r"data\menus.d", "Menu8", "Parameter"),  # ИГРА.D for игра.d
    (r"shots\list.il", r"SHOTS\OK.BMP", ""),  # for shots/ok.bmp
]

FIRST_UNREACHABLE = first_unreachable(DISC["data/games.d"].decode("cp1251").replace("\r", ""))

# level, rule, file, section, key, a part of the message, the hint it must give
# (None: no hint). The file and section are as the content files write them.
EXPECTED = [
    ("error", "start-entry", r"data\menus.d", "Main", "ActiveMenuItem", "no entry number from 0 to 10", None),
    ("error", "shows-err", r"data\menus.d", "Main", "ExitComment", "while the exit button is hovered", None),
    ("error", "shows-err", r"data\menus.d", "Menu1", "Comment", "\"###ERR\" while the entry is hovered", None),
    ("error", "hidden-entry", r"data\menus.d", "Menu2", "Action", "entry 2 is hidden", None),
    ("error", "action-case", r"data\menus.d", "Menu3", "Action", "only in lower case", "write \"list\""),
    ("notice", "unknown-action", r"data\menus.d", "Menu4", "Action", "none of \"about\", \"list\" and \"item\"", "the shell opens a page only for \"about\", \"list\" or \"item\""),
    ("error", "error-box", r"data\menus.d", "Menu6", "Parameter", "List index out of bounds (0)", None),
    ("error", "missing-file", r"data\menus.d", "Menu7", "Parameter", "does not exist", None),
    ("notice", "text-cut-off", r"data\menus.d", "Menu7", "Caption", "cut off", None),
    ("error", "shows-err", r"data\about.d", "about", "infoB", "shows \"###ERR\"", None),
    ("error", "section-list-full", r"data\long.d", CUT_NAME, "", "it is listed cut short", None),
    ("error", "section-list-full", r"data\long.d", UNLISTED_NAME, "", "never listed", None),
    ("error", "list-order", r"data\games.d", "@Aardvark", "", "sorts before \"@Main\"", None),
    ("error", "missing-file", r"data\games.d", "Runs missing", "ActionA", "does not exist", None),
    ("error", "missing-file", r"data\games.d", "Runs typo", "ActionA", "does not exist",
     "the folder holds \"readme.txt\""),
    ("error", "missing-key", r"data\games.d", "Runs nothing", "ActionB", "\"###ERR\" is handed to the desktop", None),
    ("error", "shows-err", r"data\games.d", "Item 1", "TitleA", "the title shows \"###ERR\"", None),
    ("error", "missing-file", r"data\games.d", "Item 1", "Icon", "does not exist", None),
    ("notice", "not-rtf", r"data\games.d", "Item 1", "article", "shown as plain text", "save it as RTF for its formatting to show"),
    ("error", "picture-unreadable", r"shots\list.il", r"shots\bad.jpg", "", "does not show: JPEG error", None),
    ("error", "picture-unreadable", r"shots\list.il", r"shots\zero.jpg", "", "the error box \"JPEG error", None),
    ("error", "picture-no-extension", r"shots\list.il", r"shots\noext", "", "has no extension", None),
    ("error", "picture-too-large", r"shots\list.il", r"shots\huge.bmp", "",
     "is 20000 x 20000 pixels, more than the 67108864 pixels (256 MB) a picture may have, "
     "so it does not show", None),
    ("error", "picture-too-large", r"shots\list.il", r"shots\huge.jpg", "",
     "is 30000 x 30000 pixels, more than the 67108864 pixels (256 MB) a picture may have, "
     "so it does not show: JPEG error #40", None),
    ("error", "repeated-section", r"data\games.d", "item 2", "", "a section named \"Item 2\" stands earlier", None),
    ("notice", "repeated-key", r"data\games.d", "Item 3", "TitleA", "written again", None),
    ("error", "picture-unreadable", r"shots\list.il", r"shots\pic.xyz", "", "Unknown picture file extension (.xyz)", None),
    ("error", "missing-file", r"shots\list.il", r"shots\gone.jpg", "", "does not exist", None),
    ("notice", "rtf-damaged", r"data\games.d", "Item 2", "article", "read only in part", None),
    ("notice", "never-acts", r"data\games.d", "Item 3", "imagelist", "the gallery is never shown", None),
    ("notice", "never-acts", r"data\games.d", "Item 3", "ActionA", "no article shows", None),
    ("notice", "text-cut-off", r"data\games.d", "Item 4", "TitleA", "cut off", None),
    ("error", "missing-file", r"data\games.d", "Item 4", "article", "does not exist", None),
    ("error", "not-a-file", r"data\games.d", "Item 8", "article", "is not a file", None),
    ("error", "empty-gallery", r"data\games.d", "Item 5", "imagelist", "names no picture", None),
    ("error", "value-too-long", r"data\games.d", "Item 6", "InfoB", "cut at 2047", None),
    ("error", "missing-key", r"data\games.d", "Item 7", "ActionB", "\"###ERR\" is handed to the desktop", None),
    ("error", "empty-command", r"data\games.d", "Item 7", "ActionA", "the command is empty", None),
    ("error", "unreachable-entry", r"data\games.d", f"Zfiller {FIRST_UNREACHABLE:02}", "", "can never be reached", None),
    ("notice", "font-broken", r"data\fonts\a.fx", "", "", "does not load", None),
    # The disc holds a.fx of the eight font files a.fx to h.fx.
    ("notice", "font-missing", r"data\fonts", "", "", "7 font files missing (b.fx to h.fx): their faces", None),
    ("notice", "cursor-broken", r"data\cursors\a.cr", "", "", "damaged or no cursor", None),
    ("notice", "face-substituted", r"data\fonts", "", "", "no font file provides the face", None),
    # The decoder's number as the shell shows it, then libjpeg's words for it;
    # not for the shell's own limit, which the message names already.
    ("error", "picture-too-large", r"shots\list.il", r"shots\huge.jpg", "",
     "a picture may have, so it does not show: JPEG error #40", None),
    ("error", "picture-unreadable", r"shots\list.il", r"shots\zero.jpg", "",
     "the error box \"JPEG error #41.\" (Empty input file) comes up", None),
    ("error", "article-encoding", r"data\more.d", "Article bom", "article",
     "with a byte-order mark, which shows as \"\u043f\u00bb\u0457\" before its first line",
     "save it as Windows-1251, without a byte-order mark"),
    ("error", "article-binary", r"data\more.d", "Article docx", "article",
     "is a Word document (DOCX), shown as a page of unreadable characters",
     "open it in a word processor and save it as RTF"),
    ("error", "article-binary", r"data\more.d", "Article odt", "article", "is an OpenDocument text",
     "open it in a word processor and save it as RTF"),
    ("error", "article-binary", r"data\more.d", "Article pdf", "article", "is a PDF document",
     "open it in a word processor and save it as RTF"),
    ("error", "article-encoding", r"data\more.d", "Article rtf code page", "article",
     "names the code page 1200 (\\ansicpg), which the shell cannot decode",
     "save it from a word processor as RTF with the Cyrillic (Windows-1251) encoding"),
    ("error", "article-encoding", r"data\more.d", "Article rtf utf8", "article",
     f"the RTF holds UTF-8 text, which the shell reads as Windows-1251: \"{WORD}\" shows as \"{WORD_IN_1251}\"",
     "save it from a word processor as RTF with the Cyrillic (Windows-1251) encoding"),
    ("error", "article-encoding", r"data\more.d", "Article utf16", "article", "saved in UTF-16",
     "save it as Windows-1251, without a byte-order mark"),
    ("error", "article-encoding", r"data\more.d", "Article utf8", "article",
     f"the article is saved in UTF-8: \"{WORD}\" shows as \"{WORD_IN_1251}\"", "save it as Windows-1251"),
    ("error", "article-binary", r"data\more.d", "Article word", "article",
     "the article is a Word 97-2003 document, shown as a page of unreadable characters",
     "open it in a word processor and save it as RTF"),
    ("error", "content-encoding", r"shots\bom.il", "", "", "the file is saved in UTF-8 with a byte-order "
     "mark: its first line \"[shots\\ok.bmp]\" is no section to the shell",
     "save it as Windows-1251, without a byte-order mark"),
    ("error", "content-encoding", r"shots\utf16.il", "", "", "saved in UTF-16, of which the shell reads no section",
     "save it as Windows-1251, without a byte-order mark"),
    ("error", "content-encoding", r"shots\utf8.il", "", "",
     f"the file is saved in UTF-8: \"{WORD}.jpg\" shows as \"{WORD_IN_1251}.jpg\"", "save it as Windows-1251"),
    # The name in UTF-8 leads to the picture under its Windows-1251 name.
    ("error", "missing-file", r"shots\utf8.il", f"shots\\{WORD_IN_1251}.jpg", "", "does not exist",
     r"the name is written in UTF-8; save shots\utf8.il as Windows-1251"),
    ("notice", "picture-damaged", r"shots\damaged.il", r"shots\cut.jpg", "",
     "ends early (libjpeg: \"Premature end of JPEG file\"): the shell shows it with its lower part grey",
     "save it again from the original picture"),
    ("notice", "picture-damaged", r"shots\damaged.il", r"shots\extra.jpg", "",
     "is damaged (libjpeg: \"Corrupt JPEG data: 3 extraneous bytes before marker 0xd9\")",
     "save it again from the original picture"),
    # Four rows declared, two stored; rows are stored from the bottom.
    ("notice", "picture-damaged", r"shots\damaged.il", r"shots\cut.bmp", "",
     "ends early, holding 2 of its 4 rows: the shell shows it with the top 2 rows black",
     "save it again from the original picture"),
    ("error", "picture-wrong-format", r"shots\damaged.il", r"shots\png.jpg", "",
     "the gallery picture \"shots\\png.jpg\" is a PNG file, which the shell cannot show", "convert it to JPEG"),
    ("error", "picture-wrong-format", r"shots\damaged.il", r"shots\gif.bmp", "", "is a GIF file, which the shell "
     "cannot show: read as a bitmap for its extension, it does not show: Bitmap image is not valid",
     "convert it to JPEG"),
    ("error", "picture-wrong-format", r"shots\damaged.il", r"shots\webp.jx", "",
     "is a WebP file, which the shell cannot show", "convert it to JPEG"),
    ("error", "picture-wrong-format", r"shots\damaged.il", r"shots\photo.bmp", "",
     "is a JPEG file: read as a bitmap for its extension, it does not show: Bitmap image is not valid",
     "name it .jpg"),
    ("error", "picture-wrong-format", r"shots\damaged.il", r"shots\bitmap.jpg", "",
     "is a bitmap (BMP) file: read as a JPEG for its extension, it does not show: JPEG error #52 "
     "(Not a JPEG file: starts with 0x42 0x4d)", "name it .bmp"),
    ("error", "action-typo", r"data\more.d", "Choice l", "ActionC",
     "\"l\" is not a number, so choosing the entry opens an item page instead of running ActionA; "
     "its title and its description show \"###ERR\"", "write \"1\""),
    ("error", "action-typo", r"data\more.d", "Choice I", "ActionC", "instead of running ActionA", "write \"1\""),
    ("error", "action-typo", r"data\more.d", "Choice 1.", "ActionC", "instead of running ActionA", "write \"1\""),
    ("error", "action-typo", r"data\more.d", "Choice one", "ActionC",
     "instead of running ActionA; its description shows", "write \"1\""),
    ("error", "action-typo", r"data\more.d", "Choice 2a", "ActionC", "instead of running ActionB", "write \"2\""),
    ("error", "action-typo", r"data\more.d", "Choice two", "ActionC", "instead of running ActionB", "write \"2\""),
    ("error", "action-typo", r"data\more.d", "Choice full width", "ActionC", "\"１\" is not a number", "write \"1\""),
    ("error", "action-typo", r"data\more.d", "Choice 3", "ActionC", "\"3\" is neither 1 nor 2", "write \"1\""),
    ("error", "action-typo", r"data\more.d", "Choice 0", "ActionC", "\"0\" is neither 1 nor 2", "write \"2\""),
    ("error", "action-typo", r"data\more.d", "Choice -1", "ActionC", "\"-1\" is neither 1 nor 2", "write \"1\""),
    ("error", "absolute-path", r"data\more.d", "Abs drive", "ActionA",
     "\"C:\\Games\\setup.exe\" names a place on the editor's own machine; on a reader's machine it "
     "leads nowhere", "the disc holds demos\\setup.exe; write that"),
    ("error", "absolute-path", r"data\more.d", "Abs tail", "ActionA", "the editor's own machine",
     "the disc holds docs\\readme.txt; write \"docs\\readme.txt\""),
    ("error", "absolute-path", r"data\more.d", "Abs share", "ActionA", "names a share on the editor's network",
     None),
    ("error", "absolute-path", r"data\more.d", "Abs root", "ActionB", "starts at the top of the editor's drive",
     "the disc holds demos\\setup.exe; write \"demos\\setup.exe\""),
    ("error", "absolute-path", r"data\more.d", "Abs names", "Icon", "the icon \"C:\\icons\\x.ico\"", None),
    ("error", "absolute-path", r"data\more.d", "Abs names", "imagelist", "the image list \"D:shots\\list.il\"",
     "the disc holds shots\\list.il; write \"shots\\list.il\""),
    ("error", "absolute-path", r"data\more.d", "Abs article", "article",
     "the article \"\\articles\\plain.txt\" starts at the top",
     "the disc holds articles\\plain.txt; write \"articles\\plain.txt\""),
    ("error", "absolute-path", r"data\more.d", "Abs climb", "article",
     "the article \"..\\..\\articles\\plain.txt\" climbs out of the disc through \"..\"",
     "the disc holds articles\\plain.txt; write \"articles\\plain.txt\""),
    ("error", "absolute-path", r"shots\abs.il", r"C:\shots\ok.bmp", "", "the gallery picture",
     "the disc holds shots\\ok.bmp; write \"shots\\ok.bmp\""),
    ("error", "article-too-long", r"data\more.d", "Long article", "article",
     "the box reads the first 16 MB of 23.4 MB; 7.4 MB at the end never show", None),
    ("error", "missing-file", r"data\more.d", "Gone article", "article",
     "does not exist, so the gallery is never shown and the button \"PRINT\" prints nothing", None),
    ("notice", "unused-file", r"data\stray.txt", "", "", "no content file names this file", None),
    ("notice", "unknown-section", r"data\menus.d", "Menu09", "",
     "the menu reads only [Main] and [Menu1] to [Menu10], so this section is never read", "write [Menu9]"),
    ("notice", "unknown-key", r"data\games.d", "Item 5", "Titel", "no page reads this key in this section, so "
     "its value is never used", "write \"TitleA\""),
    ("notice", "unknown-key", r"data\more.d", "Notes", "Readme", "its value is never used", None),
    ("notice", "unknown-key", r"data\games.d", "Item 9", "CaptoinA",
     "its value is never used, and the section has no \"CaptionA\" of its own", "write \"CaptionA\""),
    ("error", "missing-file", r"data\games.d", "With arguments", "ActionA",
     "the shell takes the whole value for one file name, and runs no program with arguments",
     "name demos\\setup.exe alone, or a script on the disc that runs it with its arguments"),
    ("error", "not-executable", r"data\games.d", "Script", "ActionA",
     "the program \"demos\\run.sh\" is not marked executable, so the desktop opens it as a document",
     "mark it executable (chmod +x), and make the disc image with Rock Ridge so that the mark is kept"),
    # The file meant by its name but for the extension; none for another number of a series.
    ("error", "missing-file", r"data\games.d", "Item 9", "article", "does not exist",
     "the folder holds \"plain.txt\""),
    ("error", "missing-file", r"shots\list.il", r"shots\zero2.jpg", "", "does not exist", None),
    ("error", "picture-no-extension", r"shots\list.il", r"shots\ok", "", "has no extension",
     "the folder holds \"ok.bmp\""),
    ("notice", "unused-file", r"data\old", "", "", "5 files in data\\old nothing names: a.d, b.d and 3 more", None),
]

# Findings the walk must not give, as (rule, file, section, key): consequences
# of a cause reported once, values that are right, files that are named.
NOT_REPORTED = [
    ("error-box", r"data\menus.d", "Menu7", "Parameter"),  # its file is missing: one finding says both
    ("missing-file", r"data\more.d", "Abs drive", "ActionA"),  # said as absolute-path
    ("action-typo", r"data\more.d", "Choice 0 with a button", "ActionC"),  # ActionA is its button's
    ("shows-err", r"data\more.d", "Choice l", "TitleA"),  # no item page was meant
    ("never-acts", r"data\more.d", "Gone article", "imagelist"),
    ("never-acts", r"data\more.d", "Gone article", "ActionA"),
    ("rtf-damaged", r"data\more.d", "Long article", "article"),  # the cut is the cause
    ("unused-file", r"data\справка.txt", "", ""),  # named as DATA\СПРАВКА.TXT
    ("unused-file", r"data\more.d", "", ""),
    ("unused-file", r"data\fonts\a.fx", "", ""),
    ("unused-file", r"data\cursors\a.cr", "", ""),
    # "item 2" reads the keys of "Item 2": its page is that one, walked once.
    ("rtf-damaged", r"data\games.d", "item 2", "article"),
]


if shutil.which("wine") is None:
    EXPECTED.append(("notice", "no-wine", r"data\games.d", "Windows", "ActionA", "no Wine", None))
if shutil.which("xdg-open") is None:
    EXPECTED.append(("notice", "no-xdg-open", r"data\games.d", "Web", "ActionA", "xdg-open", None))


def bmp(width, height, pixels):
    """A 24-bit bitmap of the given size holding the given pixel bytes."""
    header = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(pixels), 0, 0, 0, 0)
    return b"BM" + struct.pack("<IHHI", 14 + len(header) + len(pixels), 0, 0, 54) + header + pixels


def tiny_bmp():
    """A 1 x 1 24-bit bitmap."""
    return bmp(1, 1, b"\x00\x00\xff\x00")


def wide_bmp():
    """A grey strip of 16385 x 10 pixels: wider than any screen, 480 KB."""
    row = b"\x80" * (16385 * 3)
    return bmp(16385, 10, (row + b"\x00" * (-len(row) % 4)) * 10)


def segment(marker, payload):
    return b"\xff" + bytes([marker]) + struct.pack(">H", len(payload) + 2) + payload


def huge_jpeg(width, height):
    """The header of a grey JPEG of the given size, up to its scan."""
    return (b"\xff\xd8" + segment(0xDB, b"\x00" + bytes([1] * 64))
            + segment(0xC0, struct.pack(">BHHB", 8, height, width, 1) + b"\x01\x11\x00")
            + segment(0xDA, b"\x01\x01\x00\x00\x3f\x00") + b"\x00" * 64 + b"\xff\xd9")


# Small discs for what concerns the whole menu: what each must report, as
# (level, rule, file, section, key, a part of the message[, the hint it must give]),
# and where given, the places (rule, file, section, key) it must report nothing at.
SMALL_DISCS = [
    ("a start entry that fails at start-up", {
        "data/menus.d": content("[Main]\nActiveMenuItem=1\nExitComment=x\n"
                                "[Menu1]\nCaption=ITEM\nAction=item\nParameter=empty.d\nComment=c\n"),
        "data/empty.d": content("; no sections\n"),
    }, ("error", "error-box", r"data\menus.d", "Menu1", "Parameter",
        "the file has no section, so the error box \"List index out of bounds (0)\" shows at start-up, and the "
        "disc's fonts and cursor are then not installed"),
        [("error-box", r"data\menus.d", "Main", "ActiveMenuItem")]),
    ("an empty menu file", {
        "data/menus.d": b"",
    }, ("error", "empty-menu", r"data\menus.d", "", "", "the menu shows no entry")),
    ("a hidden start entry whose page opens at start", {
        "data/menus.d": content("[Main]\nActiveMenuItem=1\nExitComment=x\n"
                                "[Menu1]\nAction=about\nParameter=about.d\n"
                                "[Menu2]\nCaption=SHOWN\nAction=none\nComment=c\n"),
        "data/about.d": content("[about]\ninfoA=A\n"),
    }, ("error", "shows-err", r"data\about.d", "about", "infoB", "shows \"###ERR\"")),
    # The start entry is one of the ten places, 1 to 10, or 0 for none: 10 is
    # the last place, here hidden, and 11 no place at all.
    ("the last place as the start entry", {
        "data/menus.d": content("[Main]\nActiveMenuItem=10\nExitComment=x\n"
                                "[Menu1]\nCaption=SHOWN\nAction=none\nComment=c\n"),
    }, ("error", "start-entry", r"data\menus.d", "Main", "ActiveMenuItem", "the start entry 10 is hidden",
        "give [Menu10] a Caption and an Action, or name a shown entry here")),
    ("a start entry one past the last place", {
        "data/menus.d": content("[Main]\nActiveMenuItem=11\nExitComment=x\n"
                                "[Menu1]\nCaption=SHOWN\nAction=none\nComment=c\n"),
    }, ("error", "start-entry", r"data\menus.d", "Main", "ActiveMenuItem", "no entry number from 0 to 10")),
    ("a disc without its cursor", {
        "data/menus.d": b"",
    }, ("notice", "cursor-missing", r"data\cursors\a.cr", "", "", "the cursor file is missing")),
    # A content file saved in UTF-8 names a file the disc holds under its
    # Windows-1251 name.
    ("a name written in UTF-8", {
        "data/menus.d": content("[Main]\nActiveMenuItem=0\nExitComment=x\n"
                                "[Menu1]\nCaption=LIST\nAction=list\nParameter=l.d\nComment=c\n"),
        "data/l.d": content("[@Main]\nTitle=T\n[Run]\nActionC=1\n") + "ActionA=docs\\Правила.txt\r\n".encode(),
        "docs/".encode() + "Правила.txt".encode("cp1251"): b"rules\r\n",
    }, ("error", "missing-file", r"data\l.d", "Run", "ActionA", "does not exist",
        r"the name is written in UTF-8; save data\l.d as Windows-1251")),
    # Eight font files, a.fx to h.fx: three missing, the others no fonts.
    ("three font files missing and five broken", {
        "data/menus.d": b"",
        **{f"data/fonts/{letter}.fx": b"not a font" for letter in "befgh"},
    }, [("notice", "font-missing", r"data\fonts", "", "",
         "3 font files missing (a.fx, c.fx and d.fx): their faces are drawn in substitutes"),
        ("notice", "font-broken", r"data\fonts", "", "", "5 font files do not load (b.fx and e.fx to h.fx)")]),
    # "@Main" takes place 0 and the list shows places 1 to 38: of 45 entries
    # the last seven are out of reach, reported once at the first of them.
    ("a list of 45 entries", {
        "data/menus.d": content("[Main]\nActiveMenuItem=0\nExitComment=x\n"
                                "[Menu1]\nCaption=LIST\nAction=list\nParameter=l.d\nComment=c\n"),
        "data/l.d": content("[@Main]\nTitle=T\n" + "".join(f"[Entry {n:02}]\nTitleA=T\nInfoB=B\n" for n in range(1, 46))),
    }, ("error", "unreachable-entry", r"data\l.d", "Entry 39", "",
        "entries 39 to 45 in order, 7 of them, can never be reached: \"Entry 39\", \"Entry 40\", "
        "\"Entry 41\" and 4 more")),
    ("a list without its @Main section", {
        "data/menus.d": content("[Main]\nActiveMenuItem=0\nExitComment=x\n"
                                "[Menu1]\nCaption=LIST\nAction=list\nParameter=l.d\nComment=c\n"),
        "data/l.d": content("[Title]\nTitle=T\n[Game]\nTitleA=T\nInfoB=B\n"),
    }, ("error", "missing-section", r"data\l.d", "", "",
        "the file has no section \"@Main\": the page title shows \"###ERR\" and the entry \"Game\", first in "
        "order, is never shown", "add a section \"[@Main]\" with \"Title=...\""),
        [("shows-err", r"data\l.d", "@Main", "Title"), ("missing-section", r"data\l.d", "Game", "")]),
    ("a list whose @Main is written Main", {
        "data/menus.d": content("[Main]\nActiveMenuItem=0\nExitComment=x\n"
                                "[Menu1]\nCaption=LIST\nAction=list\nParameter=l.d\nComment=c\n"),
        "data/l.d": content("[Main]\nTitle=T\n[Game]\nTitleA=T\nInfoB=B\n"),
    }, ("error", "missing-section", r"data\l.d", "", "", "the file has no section \"@Main\"",
        "write [@Main] for [Main]"),
        [("unknown-key", r"data\l.d", "Main", "Title")]),
    ("a disc without its menu file", {
        "data/about.d": content("[about]\ninfoA=A\ninfoB=B\n"),
    }, ("error", "missing-file", r"data\menus.d", "", "", "does not exist, so the menu shows no entry"),
        [("empty-menu", r"data\menus.d", "", "")]),
    # Action words a slip away from a page kind, and one far from all; a page
    # file named by a full path, found on the disc under the name it should have.
    ("menu actions a slip away", {
        "data/menus.d": content("[Main]\nActiveMenuItem=0\nExitComment=x\n"
                                "[Menu1]\nCaption=A\nAction=abuot\nParameter=about.d\nComment=c\n"
                                "[Menu2]\nCaption=B\nAction=itme\nParameter=hit.d\nComment=c\n"
                                "[Menu3]\nCaption=C\nAction=item.\nParameter=hit.d\nComment=c\n"
                                "[Menu4]\nCaption=D\nAction=lists\nParameter=about.d\nComment=c\n"
                                "[Menu5]\nCaption=E\nAction=Lsit\nParameter=l.d\nComment=c\n"
                                "[Menu6]\nCaption=F\nAction=web\nParameter=x\nComment=c\n"
                                "[Menu7]\nCaption=G\nAction=item\nParameter=C:\\Disc\\data\\hit.d\nComment=c\n"),
        "data/about.d": content("[about]\ninfoA=A\ninfoB=B\n"),
        "data/hit.d": content("[Hit]\nTitleA=T\nInfoB=B\n"),
        # The list the slip in Menu5 hides: the files it names are meant all the same.
        "data/l.d": content("[@Main]\nTitle=T\n[Game]\nIcon=data\\g.ico\nimagelist=data\\g.il\n"),
        "data/g.ico": b"icon",
        "data/g.il": content("[data\\g1.jpg]\n"),
        "data/g1.jpg": b"picture",
    }, [("error", "action-typo", r"data\menus.d", "Menu1", "Action",
         "the action \"abuot\" is none of \"about\", \"list\" and \"item\", so choosing the entry opens nothing",
         "write \"about\""),
        ("error", "action-typo", r"data\menus.d", "Menu2", "Action", "a slip away from \"item\"", "write \"item\""),
        ("error", "action-typo", r"data\menus.d", "Menu3", "Action", "a slip away", "write \"item\""),
        ("error", "action-typo", r"data\menus.d", "Menu4", "Action", "a slip away", "write \"list\""),
        ("error", "action-typo", r"data\menus.d", "Menu5", "Action", "a slip away", "write \"list\""),
        ("notice", "unknown-action", r"data\menus.d", "Menu6", "Action", "none of"),
        ("error", "absolute-path", r"data\menus.d", "Menu7", "Parameter",
         "the page file \"C:\\Disc\\data\\hit.d\" names a place on the editor's own machine; on a reader's machine "
         "it leads nowhere, as the shell finds files from the disc's root, so choosing the entry shows the error box",
         "the disc holds data\\hit.d; write \"hit.d\"")],
        [("action-typo", r"data\menus.d", "Menu6", "Action"), ("missing-file", r"data\menus.d", "Menu7", "Parameter"),
         ("error-box", r"data\menus.d", "Menu7", "Parameter"),
         *[("unused-file", rf"data\{name}", "", "") for name in ("l.d", "g.ico", "g.il", "g1.jpg")]]),
    # What such a file's sections then read like is the one finding's to tell.
    ("content files with a byte-order mark and of binary data", {
        "data/menus.d": content("[Main]\nActiveMenuItem=0\nExitComment=x\n"
                                "[Menu1]\nCaption=ABOUT\nAction=about\nParameter=about.d\nComment=c\n"
                                "[Menu2]\nCaption=LIST\nAction=list\nParameter=list.d\nComment=c\n"),
        "data/about.d": b"\xef\xbb\xbf" + content("[about]\ninfoA=A\ninfoB=B\n"),
        "data/list.d": b"\x00\x80\x81\x07junk\r\n[Zz]\r\nFoo=1\r\n[Zz]\r\nFoo=2\r\nFoo=3\r\n",
    }, [("error", "content-encoding", r"data\about.d", "", "", "with a byte-order mark",
         "save it as Windows-1251, without a byte-order mark"),
        ("error", "content-encoding", r"data\list.d", "", "", "the file holds binary data, not text",
         "name the right file, or save it again as text in Windows-1251")],
        [("shows-err", r"data\about.d", "about", "infoA"), ("shows-err", r"data\about.d", "about", "infoB"),
         ("unknown-key", r"data\list.d", "Zz", "Foo"), ("repeated-section", r"data\list.d", "Zz", ""),
         ("repeated-key", r"data\list.d", "Zz", "Foo")]),
]


def make_disc(root, files):
    """Names are text, or bytes for a name as a disc holds it in its own code page."""
    for name, data in files.items():
        path = os.path.join(os.fsencode(root), name if isinstance(name, bytes) else os.fsencode(name))
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as out:
            out.write(data)


def run(*arguments):
    result = subprocess.run([CHECKER, *arguments], capture_output=True)
    return result.returncode, result.stdout.decode("utf-8")


def fail(message):
    print("FAIL: " + message, file=sys.stderr)
    sys.exit(1)


def findings_of(output):
    report = json.loads(output)
    if report.get("format") != 1:
        fail(f"the report is not of format 1: {output[:200]}")
    return report["findings"]


def line_of(file, section, key, disc=DISC, writing=1):
    """The line, counted from 1, of the key in the section of a content file of
    the broken disc, or of the section when the key is not there; None for
    files that are no content file and places without a section. Sections are
    matched as written first, then ignoring letter case, as the reader finds them;
    of a key written more than once, the given writing of it."""
    name = file.replace("\\", "/")
    if name not in disc or name.startswith("data/fonts") or name.startswith("data/cursors"):
        return None
    if not section:
        # A finding on a whole content file points at its first text beyond ASCII.
        lines = re.split(rb"\r\n|\r|\n", disc[name])
        return next((n + 1 for n, line in enumerate(lines) if any(byte >= 0x80 for byte in line)), None)
    lines = disc[name].decode("cp1251").split("\r\n")
    starts = [n for n, line in enumerate(lines) if line == f"[{section}]"]
    starts = starts or [n for n, line in enumerate(lines) if line.lower() == f"[{section}]".lower()]
    start = starts[0]
    for n in range(start + 1, len(lines)):
        if lines[n].startswith("["):
            break
        if key and lines[n].lower().startswith(key.lower() + "="):
            writing -= 1
            if writing == 0:
                return n + 1
    return start + 1


def check_broken_disc(root):
    status, output = run(root, "--json")
    if status != 1:
        fail(f"the broken disc gives status {status}, not 1")
    findings = findings_of(output)
    for level, rule, file, section, key, part, hint in EXPECTED:
        found = [f for f in findings if (f["level"], f["rule"], f["file"], f["section"], f["key"]) ==
                 (level, rule, file, section, key) and part in f["message"]]
        if not found:
            near = [f for f in findings if f["file"] == file and f["section"] == section]
            fail(f"no {level} [{rule}] for {file} [{section}] {key} saying {part!r}; found there: {near}")
        # A key written again is reported where it is written again.
        line = line_of(file, section, key, writing=2 if rule == "repeated-key" else 1)
        if found[0]["line"] != line:
            fail(f"{file} [{section}] {key} is put at line {found[0]['line']}, not {line}")
        if found[0]["hint"] != hint:
            fail(f"{file} [{section}] {key} gives the hint {found[0]['hint']!r}, not {hint!r}")
    # A picture beyond the shell's own limit is not put down to the decoder's.
    for f in findings:
        if f["rule"] == "picture-too-large" and "65500" in f["message"]:
            fail(f"a picture beyond the shell's limit is told with the decoder's: {f['message']}")
    # Nor a picture far wider than a screen, within the memory a picture may take.
    unexpected = [f for f in findings if f["level"] == "error" and (
        (f["section"].startswith("Zfiller") and int(f["section"][-2:]) < FIRST_UNREACHABLE)
        or f["section"] in ("Web", "Folder", r"shots\wide.bmp"))]
    if unexpected:
        fail(f"reachable entries or openable commands reported: {unexpected}")
    check_folded("the broken disc", findings)
    check_not_reported("the broken disc", findings, NOT_REPORTED)
    for place in FOUND_ALL_THE_SAME:
        reported = [f for f in findings if (f["file"], f["section"], f["key"]) == place]
        if reported:
            fail(f"a file the shell finds is reported at {place}: {reported}")
    print(f"ok: the broken disc gives {len(EXPECTED)} expected findings and status 1")
    return findings


# The text report: a line a finding, "file:line: level [rule] where: message (hint)".
GONE_LINE = line_of(r"shots\list.il", r"shots\gone.jpg", "")
TYPO_LINE = line_of(r"data\games.d", "Runs typo", "ActionA")
TEXT_LINES = [
    f"shots\\list.il:{GONE_LINE}: error [missing-file] [shots\\gone.jpg]: the gallery picture \"shots\\gone.jpg\" "
    "does not exist\n",
    f"data\\games.d:{TYPO_LINE}: error [missing-file] [Runs typo] ActionA: the command's file \"docs\\raedme.txt\" "
    "does not exist (the folder holds \"readme.txt\")\n",
    "data\\fonts: notice [font-missing] 7 font files missing (b.fx to h.fx): their faces are drawn in substitutes\n",
]


def check_text_report(root, findings):
    status, text = run(root)
    for line in TEXT_LINES:
        if status != 1 or line not in text:
            fail(f"the text report (status {status}) lacks {line!r}:\n{text}")
    errors = sum(f["level"] == "error" for f in findings)
    summary = f"{errors} errors, {len(findings) - errors} notices\n"
    if not text.endswith(summary):
        fail(f"the text report does not end with {summary!r}")
    print("ok: the text report gives file, level, rule, place, message and hint")


# Options: the arguments after the disc root, the status, and what the findings
# must then be: a test on the whole list, given the findings without options.
OPTION_ROWS = [
    ("--errors-only", ["--errors-only"], 1,
     lambda found, full: found == [f for f in full if f["level"] == "error"]),
    ("--ignore of one rule", ["--ignore", "missing-file"], 1,
     lambda found, full: found == [f for f in full if f["rule"] != "missing-file"]),
    ("--ignore given twice", ["--ignore", "missing-file", "--ignore", "not-rtf"], 1,
     lambda found, full: found == [f for f in full if f["rule"] not in ("missing-file", "not-rtf")]),
]


def check_options(root, full):
    for what, arguments, expected_status, test in OPTION_ROWS:
        status, output = run(root, "--json", *arguments)
        report = json.loads(output)
        found = report["findings"]
        errors = sum(f["level"] == "error" for f in found)
        if status != expected_status or not test(found, full) or report["summary"] != {
                "errors": errors, "notices": len(found) - errors}:
            fail(f"{what}: status {status}, summary {report['summary']}, {len(found)} findings")
        print(f"ok: {what}")
    # Only errors left out make a disc pass.
    errors = {f["rule"] for f in full if f["level"] == "error"}
    status, _ = run(root, *[a for rule in sorted(errors) for a in ("--ignore", rule)])
    if status != 0:
        fail(f"with every error's rule ignored the status is {status}, not 0")
    print("ok: ignoring every error's rule gives status 0")
    status, output = run(root, "--json", "--ignore", "no-such-rule")
    if status != 2 or "no-such-rule" not in json.loads(output).get("error", ""):
        fail(f"an unknown rule gives status {status} and {output!r}")
    print("ok: an unknown rule is a usage error, told in JSON")
    result = subprocess.run([CHECKER, "--help"], capture_output=True)
    help_text = result.stdout.decode("utf-8")
    rules = {row[1] for row in EXPECTED} | {one[1] for row in SMALL_DISCS
                                             for one in (row[2] if isinstance(row[2], list) else [row[2]])}
    missing = [rule for rule in sorted(rules) if f"  {rule} " not in help_text]
    if result.returncode != 0 or missing or "--errors-only" not in help_text or "--ignore" not in help_text:
        fail(f"--help gives status {result.returncode} and lacks {missing}:\n{help_text}")
    print("ok: --help lists the options and every rule")


def check_small_disc(root, what, files, expected, absent=()):
    status, output = run(root, "--json")
    findings = findings_of(output)
    for one in expected if isinstance(expected, list) else [expected]:
        level, rule, file, section, key, part, *hint = one
        found = [f for f in findings if (f["level"], f["rule"], f["file"], f["section"], f["key"]) ==
                 (level, rule, file, section, key) and part in f["message"] and (not hint or f["hint"] == hint[0])]
        if status != 1 or not found:
            fail(f"{what}: status {status}, expected {one} in {output}")
        if found[0]["line"] != line_of(file, section, key, files):
            fail(f"{what}: {file} [{section}] {key} is put at line {found[0]['line']}, "
                 f"not {line_of(file, section, key, files)}")
    check_folded(what, findings)
    check_not_reported(what, findings, absent)
    print(f"ok: {what} is reported")


def check_not_reported(what, findings, places):
    for place in places:
        reported = [f for f in findings if (f["rule"], f["file"], f["section"], f["key"]) == place]
        if reported:
            fail(f"{what}: reported at {place}, where the cause is told once elsewhere or nothing is "
                 f"wrong: {reported}")


# Rules whose findings on one page are folded into one: the font files, the
# entries a list cannot show.
FOLDED_RULES = ("font-missing", "font-broken", "unreachable-entry")


def check_folded(what, findings):
    places = [(f["rule"], f["page"]) for f in findings if f["rule"] in FOLDED_RULES]
    repeated = sorted({place for place in places if places.count(place) > 1})
    if repeated:
        fail(f"{what}: more than one finding of a rule on a page: {repeated}")


# Places of the sample disc that name a file in another letter case than the
# disc stores it (see scripts/generators): the shell finds them all the same.
SAMPLE_OTHER_CASE = [
    (r"data\games.d", "Hex Tactics", "Icon"),  # DATA\ICONS\HEX.ICO
    (r"data\games.d", "Starfall Legacy", "imagelist"),  # data\Shots\Starfall.il
    (r"data\Shots\Starfall.il", r"data\Shots\Starfall2.JPG", ""),
    (r"data\shots\rally.il", r"data\shots\Rally3.jpeg", ""),
]


def check_sample_disc():
    status, output = run(os.path.join(SOURCE, "sample-disc"), "--json")
    findings = findings_of(output)
    errors = [f for f in findings if f["level"] == "error"]
    if status != 0 or errors:
        fail(f"the sample disc gives status {status} and errors {errors}")
    reported = [f for f in findings if (f["file"], f["section"], f["key"]) in SAMPLE_OTHER_CASE]
    if reported:
        fail(f"the sample disc reports files named in another letter case: {reported}")
    print("ok: the sample disc has no errors, nor findings on names in another letter case")


def check_unusable_roots(scratch):
    not_a_disc = os.path.join(scratch, "no data")
    os.makedirs(not_a_disc)
    for name, root in [("a missing folder", os.path.join(scratch, "no such folder")),
                       ("a file", os.path.join(scratch, "disc", "data", "menus.d")),
                       ("a folder without data", not_a_disc)]:
        status, _ = run(root)
        if status != 2:
            fail(f"{name} as the disc root gives status {status}, not 2")
        status, output = run(root, "--json")
        if status != 2 or not json.loads(output).get("error"):
            fail(f"{name} as the disc root with --json gives status {status} and {output!r}")
    print("ok: unusable disc roots give status 2")


def main():
    scratch = tempfile.mkdtemp()
    try:
        root = os.path.join(scratch, "disc")
        make_disc(root, dict(DISC, **{"shots/ok.bmp": tiny_bmp(), "shots/wide.bmp": wide_bmp(),
                                      "shots/huge.bmp": bmp(20000, 20000, b""),
                                      "shots/huge.jpg": huge_jpeg(30000, 30000),
                                      "shots/cut.bmp": bmp(4, 4, b"\x80" * 24), "shots/bitmap.jpg": tiny_bmp()}))
        # Sparse: the article takes no room in the scratch folder.
        os.truncate(os.path.join(root, "articles", "huge.rtf"), HUGE_ARTICLE)
        findings = check_broken_disc(root)
        check_text_report(root, findings)
        check_options(root, findings)
        for number, (what, files, expected, *absent) in enumerate(SMALL_DISCS):
            small = os.path.join(scratch, f"small{number}")
            make_disc(small, files)
            check_small_disc(small, what, files, expected, *absent)
        check_sample_disc()
        check_unusable_roots(scratch)
    finally:
        shutil.rmtree(scratch)


main()
