#!/usr/bin/python3
"""scripts/make-disc-image.sh as an editor runs it: the image of a small disc
with Cyrillic names in UTF-8 and in Windows-1251, long names and executable
files, and of the sample disc, read back with xorriso; the volume labels it
gives; and the ways it refuses to run.

    disc_image.py CHECKER SOURCE-DIR"""
import os
import shutil
import stat
import subprocess
import sys
import tempfile
from pathlib import Path

CHECKER, SOURCE = sys.argv[1], Path(sys.argv[2])
SCRIPT = SOURCE / "scripts" / "make-disc-image.sh"
SAMPLE_DISC = SOURCE / "sample-disc"

# 98 characters: more than the Joliet standard's 64, fewer than the 103 Windows reads.
LONG_NAME = "Обзор всех игр и демо-версий этого выпуска журнала с оценками, скриншотами и советами редакции.txt"
# Relative path (bytes, as the folder stores it), content, mode.
FIXTURE = [
    ("autorun.sh".encode(), b"#!/bin/sh\nexit 0\n", 0o755),
    # Executable for its owner only, as an editor's copy may be.
    ("demos/сапёр/запуск.sh".encode(), b"#!/bin/sh\nexit 0\n", 0o700),
    ("demos/сапёр/правила сапёра.txt".encode(), b"rules\n", 0o644),
    (LONG_NAME.encode(), b"long\n", 0o664),
    # Two Windows-1251 names of one length, which Joliet cannot tell apart.
    ("data/Обзор.txt".encode("cp1251"), b"review\n", 0o644),
    ("data/Демки.txt".encode("cp1251"), b"demos\n", 0o600),
    ("data/Архив/readme.txt".encode("cp1251"), b"archive\n", 0o644),
]


def fail(message):
    print("FAIL: " + message, file=sys.stderr)
    sys.exit(1)


def make_fixture(root):
    for path, data, mode in FIXTURE:
        target = os.path.join(os.fsencode(root), path)
        os.makedirs(os.path.dirname(target), exist_ok=True)
        with open(target, "wb") as out:
            out.write(data)
        os.chmod(target, mode)


def make_image(root, image, *options):
    """Runs the script in the C locale: the names must come out right whatever the editor's locale."""
    return subprocess.run(["/bin/sh", str(SCRIPT), *options, str(root), str(image)], capture_output=True,
                          env=dict(os.environ, LC_ALL="C"))


def folder_tree(root):
    """Every path under root (bytes, relative, with "/") with whether it is a
    folder and whether any execute bit of a file is set."""
    tree = {}
    base = os.fsencode(root)
    for folder, folders, files in os.walk(base):
        for name in folders + files:
            path = os.path.join(folder, name)
            mode = os.lstat(path).st_mode
            executable = stat.S_ISREG(mode) and bool(mode & 0o111)
            tree[os.path.relpath(path, base)] = (stat.S_ISDIR(mode), executable)
    return tree


def disc_mode(is_folder, executable):
    """The mode a file has on the disc: readable by everyone, and executable
    by everyone when the folder's copy has any execute bit."""
    if is_folder:
        return b"dr-xr-xr-x"
    return b"-r-xr-xr-x" if executable else b"-r--r--r--"


def image_tree(image, read_fs):
    """The tree xorriso loads from the image (read_fs "any" for Rock Ridge,
    "norock" for Joliet): each path with its mode as ls writes it and its owner."""
    listing = subprocess.run(["xorriso", "-read_fs", read_fs, "-indev", str(image), "-find", "/", "-exec", "lsdl"],
                             capture_output=True, check=True).stdout
    tree = {}
    for line in listing.splitlines():
        start = line.find(b" '/")
        if start < 0 or not line.endswith(b"'"):
            continue
        path = line[start + 3:-1]
        if path:
            mode, _, owner, group = line.split()[:4]
            tree[path] = (mode, owner, group)
    return tree


def joliet_name(name):
    """A name as Joliet carries it: one underscore for each byte that is not UTF-8."""
    return name.decode("utf-8", errors="replace").replace("\ufffd", "_").encode()


def check_trees(what, root, image):
    expected = {path: (disc_mode(*kinds), b"0", b"0") for path, kinds in folder_tree(root).items()}
    rock_ridge = image_tree(image, "any")
    if rock_ridge != expected:
        fail(f"{what}: the Rock Ridge tree differs from the folder: "
             f"missing {sorted(expected.keys() - rock_ridge.keys())}, "
             f"extra {sorted(rock_ridge.keys() - expected.keys())}, "
             f"mode or owner differs for "
             f"{sorted(p for p in expected.keys() & rock_ridge.keys() if expected[p] != rock_ridge[p])}")
    # Joliet keeps no modes; names that coincide once written in Unicode get a
    # digit before their extension, in an order of xorriso's own.
    joliet = set(image_tree(image, "norock"))
    wanted = {}
    for path in expected:
        wanted.setdefault(b"/".join(joliet_name(part) for part in path.split(b"/")), []).append(path)
    for name, paths in wanted.items():
        if len(paths) == 1:
            if name not in joliet:
                fail(f"{what}: Joliet lacks {name.decode()} for {paths[0]!r}; it holds {sorted(joliet)}")
            continue
        stem, dot, extension = name.rpartition(b".")
        told_apart = {stem + str(n).encode() + dot + extension for n in range(len(paths))}
        if not told_apart <= joliet:
            fail(f"{what}: Joliet does not tell {paths} apart as {sorted(told_apart)}; it holds {sorted(joliet)}")
    print(f"ok: {what}: the Rock Ridge names and the Joliet names are the folder's, the modes the disc's")


def extract(image, into):
    subprocess.run(["xorriso", "-osirrox", "on", "-indev", str(image), "-extract", "/", str(into)],
                   capture_output=True, check=True)
    # Everything comes out read-only, as it lies on the disc.
    for folder, _, _ in os.walk(into):
        os.chmod(folder, 0o755)


def check_extracted(what, root, into):
    expected = folder_tree(root)
    extracted = folder_tree(into)
    if extracted != expected:
        fail(f"{what}: the extracted tree differs: {sorted(set(expected.items()) ^ set(extracted.items()))}")
    for path, (is_folder, _) in expected.items():
        if not is_folder and (Path(os.fsdecode(root)) / os.fsdecode(path)).read_bytes() != \
                (Path(os.fsdecode(into)) / os.fsdecode(path)).read_bytes():
            fail(f"{what}: {path!r} comes out changed")
    print(f"ok: {what}: the extracted tree is the folder's, byte for byte")


def check_fixture(scratch):
    root = scratch / "fixture"
    make_fixture(root)
    image = scratch / "fixture.iso"
    result = make_image(root, image)
    if result.returncode != 0:
        fail(f"the fixture gives status {result.returncode}: {result.stderr.decode(errors='replace')}")
    # The warning names the Windows-1251 names, whose Joliet names are underscores, and no other.
    named = {path for path, _, _ in FIXTURE if path.split(b"/")[-1] in result.stderr}
    not_utf8 = {path for path, _, _ in FIXTURE if joliet_name(path) != path}
    if named != not_utf8:
        fail(f"the warning names {sorted(named)} instead of {sorted(not_utf8)}: {result.stderr!r}")
    check_trees("fixture", root, image)
    into = scratch / "fixture-out"
    extract(image, into)
    check_extracted("fixture", root, into)


def check_sample_disc(scratch):
    image = scratch / "sample.iso"
    result = make_image(SAMPLE_DISC, image)
    if result.returncode != 0:
        fail(f"the sample disc gives status {result.returncode}: {result.stderr.decode(errors='replace')}")
    check_trees("sample disc", SAMPLE_DISC, image)
    into = scratch / "sample-out"
    extract(image, into)
    check_extracted("sample disc", SAMPLE_DISC, into)
    checked = subprocess.run([CHECKER, str(into)], capture_output=True, text=True)
    if checked.returncode != 0:
        fail(f"democd-check on the extracted sample disc gives status {checked.returncode}:\n{checked.stdout}")
    print("ok: democd-check finds no error on the sample disc taken out of its image")


def volume_ids(image):
    """The volume ids of the primary (ISO 9660) and the Joliet volume
    descriptor, read where ECMA-119 puts them: descriptors from sector 16 on,
    the id at byte 40, 32 bytes; Joliet's in UCS-2."""
    data = Path(image).read_bytes()
    primary = joliet = None
    for sector in range(16, 32):
        descriptor = data[sector * 2048:(sector + 1) * 2048]
        kind, volume_id = descriptor[0], descriptor[40:72]
        if kind == 1:
            primary = volume_id.decode("ascii").rstrip(" ")
        elif kind == 2:
            joliet = volume_id.decode("utf-16-be").rstrip(" ")
        elif kind == 255:
            break
    return primary, joliet


# Folder name, options, the ISO 9660 volume id.
LABELS = [
    ("sample-disc", [], "SAMPLE_DISC"),
    ("Диск 12 (ноябрь)", [], "12"),
    ("диск", [], "DEMOCD"),
    ("zarvinex demo cd 1999-11, issue eleven", [], "ZARVINEX_DEMO_CD_1999_11_ISSUE_E"),
    ("disc", ["-V", "zx_1999_11"], "ZX_1999_11"),
    ("disc", ["--label", "A" * 32], "A" * 32),
]


def check_labels(scratch):
    for n, (folder, options, expected) in enumerate(LABELS):
        root = scratch / f"label-{n}" / folder
        root.mkdir(parents=True)
        (root / "readme.txt").write_bytes(b"x\n")
        image = scratch / f"label-{n}.iso"
        result = make_image(root, image, *options)
        if result.returncode != 0:
            fail(f"{folder} {options} gives status {result.returncode}: {result.stderr.decode(errors='replace')}")
        primary, joliet = volume_ids(image)
        if (primary, joliet) != (expected, expected[:16]):
            fail(f"{folder} {options}: volume ids {primary!r} and Joliet {joliet!r}, "
                 f"not {expected!r} and {expected[:16]!r}")
    print(f"ok: {len(LABELS)} volume labels from folder names and options")


def check_refusals(scratch):
    disc = scratch / "disc"
    disc.mkdir()
    (disc / "readme.txt").write_bytes(b"x\n")
    no_tools = scratch / "no-tools"
    no_tools.mkdir()
    # What is wrong, the arguments, PATH, and a word the message must hold.
    refusals = [
        ("a missing folder", [str(scratch / "нет такой папки")], os.environ["PATH"], "нет такой папки"),
        ("no xorriso", [str(disc)], str(no_tools), "xorriso"),
        ("a label with a space", ["-V", "demo cd", str(disc)], os.environ["PATH"], "DEMO CD"),
        ("a label of 33 characters", ["-V", "A" * 33, str(disc)], os.environ["PATH"], "32"),
    ]
    for what, arguments, path, word in refusals:
        image = scratch / "refused.iso"
        result = subprocess.run(["/bin/sh", str(SCRIPT), *arguments, str(image)], capture_output=True,
                                env=dict(os.environ, PATH=path))
        message = result.stderr.decode(errors="replace")
        if result.returncode == 0 or word not in message or image.exists():
            fail(f"{what}: status {result.returncode}, image made: {image.exists()}, message {message!r}")
    print(f"ok: {len(refusals)} refusals, each with its reason and no image")


def main():
    with tempfile.TemporaryDirectory() as scratch_name:
        scratch = Path(scratch_name)
        check_fixture(scratch)
        check_sample_disc(scratch)
        check_labels(scratch)
        check_refusals(scratch)
    return 0


if __name__ == "__main__":
    sys.exit(main())
