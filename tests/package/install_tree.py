#!/usr/bin/python3
"""What cmake --install puts where a Linux desktop looks: the programs, a
menu entry and software-centre metadata that the desktop's own validators
accept and that name what was installed, the icon as the program's own icon
file draws it, manual pages that man renders without a warning, and the
sample disc with its execute bits.

    install_tree.py BUILD-DIR SOURCE-DIR"""
import configparser
import gzip
import os
import re
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ElementTree
from pathlib import Path

from PIL import Image

BUILD, SOURCE = Path(sys.argv[1]), Path(sys.argv[2])
PROGRAMS = ["democd", "democd-check"]


def fail(message):
    print("FAIL: " + message, file=sys.stderr)
    sys.exit(1)


def install(destination):
    subprocess.run(["cmake", "--install", str(BUILD), "--prefix", "/usr"], check=True, capture_output=True,
                   env=dict(os.environ, DESTDIR=str(destination)))
    return destination / "usr"


def check_programs(usr):
    for program in PROGRAMS:
        if not os.access(usr / "bin" / program, os.X_OK):
            fail(f"bin/{program} is not installed as a program")
    print("ok: the programs are in bin")


def validator_says(command):
    result = subprocess.run(command, capture_output=True, text=True)
    return result.returncode, (result.stdout + result.stderr).strip()


def check_desktop_entry(usr):
    entry_file = usr / "share" / "applications" / "democd.desktop"
    status, said = validator_says(["desktop-file-validate", str(entry_file)])
    if status != 0 or said:
        fail(f"desktop-file-validate gives status {status}: {said}")
    entry = configparser.ConfigParser(interpolation=None)
    entry.optionxform = str
    entry.read(entry_file, encoding="utf-8")
    section = entry["Desktop Entry"]
    command = section["Exec"].split()
    # A desktop hands the inserted disc over through the field code.
    if command[0] not in PROGRAMS or len(command) != 2 or command[1] not in ("%u", "%f"):
        fail(f"Exec={section['Exec']} does not start an installed program with the disc")
    if "x-content/win32-software" not in section.get("MimeType", "").split(";"):
        fail(f"MimeType={section.get('MimeType')} does not offer the shell for discs made for Windows")
    icons = list((usr / "share" / "icons" / "hicolor").glob(f"*/apps/{section['Icon']}.png"))
    if not icons:
        fail(f"no hicolor icon for Icon={section['Icon']}")
    print("ok: the menu entry validates and names an installed program and icon")


def check_metainfo(usr):
    files = list((usr / "share" / "metainfo").glob("*.metainfo.xml"))
    if len(files) != 1:
        fail(f"share/metainfo holds {files}, not one metainfo file")
    status, said = validator_says(["appstreamcli", "validate", "--no-net", str(files[0])])
    if status != 0:
        fail(f"appstreamcli validate gives status {status}: {said}")
    component = ElementTree.parse(files[0]).getroot()
    if files[0].name != component.findtext("id") + ".metainfo.xml":
        fail(f"{files[0].name} is not named after the component id {component.findtext('id')}")
    for launchable in component.findall("launchable[@type='desktop-id']"):
        if not (usr / "share" / "applications" / launchable.text).is_file():
            fail(f"the launchable {launchable.text} is not installed")
    for binary in component.findall("provides/binary"):
        if not (usr / "bin" / binary.text).is_file():
            fail(f"the binary {binary.text} it provides is not installed")
    # The screenshots are published from docs/screenshots under the same names.
    for image in component.findall("screenshots/screenshot/image"):
        picture = SOURCE / "docs" / "screenshots" / image.text.rsplit("/", 1)[1]
        if not picture.is_file():
            fail(f"the screenshot {image.text} has no {picture} to publish")
        size = Image.open(picture).size
        if size != (int(image.get("width")), int(image.get("height"))):
            fail(f"{picture} is {size}, the metadata says {image.get('width')} x {image.get('height')}")
    print("ok: the AppStream metadata validates and names what is installed and published")


def check_icons(usr):
    """Every size of the program's icon file, and no other, in the hicolor
    theme, pixel for pixel as Pillow reads the icon file."""
    icon = Image.open(SOURCE / "src" / "assets" / "images" / "democd.ico")
    sizes = sorted(icon.ico.sizes())
    installed = sorted((usr / "share" / "icons" / "hicolor").glob("*/apps/democd.png"))
    folders = sorted(f"{width}x{height}" for width, height in sizes)
    if sorted(path.parent.parent.name for path in installed) != folders:
        fail(f"icons installed in {[str(path) for path in installed]}, not in each of {folders}")
    for width, height in sizes:
        png = Image.open(usr / "share" / "icons" / "hicolor" / f"{width}x{height}" / "apps" / "democd.png")
        drawn = icon.ico.getimage((width, height)).convert("RGBA")
        if png.size != (width, height) or list(png.convert("RGBA").getdata()) != list(drawn.getdata()):
            fail(f"the {width}x{height} icon is not the icon file's picture of that size")
    print(f"ok: the icon at {', '.join(folders)}, as the icon file draws it")


def check_manual_pages(usr):
    for program in PROGRAMS:
        page = usr / "share" / "man" / "man1" / f"{program}.1.gz"
        if not page.is_file():
            fail(f"no manual page {page}")
        gzip.decompress(page.read_bytes())
        rendered = subprocess.run(["man", "--warnings", "-l", str(page)], capture_output=True, text=True,
                                  env=dict(os.environ, MANWIDTH="80"))
        if rendered.returncode != 0 or rendered.stderr:
            fail(f"man renders {page.name} with status {rendered.returncode}: {rendered.stderr}")
        # mandb indexes a page by the NAME line that lexgrog reads.
        name = subprocess.run(["lexgrog", str(page)], capture_output=True, text=True).stdout
        if not re.search(rf'"{re.escape(program)} - \S', name):
            fail(f"the NAME section of {page.name} does not name {program}: {name}")
    print("ok: the manual pages render without warnings and name their programs")


def check_sample_disc(usr):
    disc = SOURCE / "sample-disc"
    installed = usr / "share" / "democd" / "sample-disc"
    files = {path.relative_to(disc) for path in disc.rglob("*") if path.is_file()}
    there = {path.relative_to(installed) for path in installed.rglob("*") if path.is_file()}
    if files != there:
        fail(f"the installed sample disc lacks {sorted(map(str, files - there))} "
             f"and has {sorted(map(str, there - files))}")
    for path in files:
        if (disc / path).read_bytes() != (installed / path).read_bytes():
            fail(f"sample-disc/{path} is installed changed")
        if os.access(disc / path, os.X_OK) != os.access(installed / path, os.X_OK):
            fail(f"sample-disc/{path} is installed with other execute bits")
    print(f"ok: the sample disc's {len(files)} files are installed with their execute bits")


def main():
    with tempfile.TemporaryDirectory() as destination:
        usr = install(Path(destination))
        check_programs(usr)
        check_desktop_entry(usr)
        check_metainfo(usr)
        check_icons(usr)
        check_manual_pages(usr)
        check_sample_disc(usr)
    return 0


if __name__ == "__main__":
    sys.exit(main())
