#!/usr/bin/python3
"""The sample disc's autorun.sh as a desktop and as readers start it: it
hands the installed shell the disc's root, as argument and as working
directory, from wherever and however it is started; without the shell it
says which package to install, on standard error and, on a display, in a
window.

    autorun.py SOURCE-DIR"""
import os
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

AUTORUN = Path(sys.argv[1]) / "sample-disc" / "autorun.sh"

RECORDER = """#!/bin/sh
printf '%s\\n' "$@" >"$RECORD.${0##*/}"
pwd -P >>"$RECORD.${0##*/}"
"""


def fail(message):
    print("FAIL: " + message, file=sys.stderr)
    sys.exit(1)


def put_program(folder, name):
    """A stand-in for a program that records its arguments and its working
    directory, one a line, in $RECORD.NAME."""
    folder.mkdir(exist_ok=True)
    (folder / name).write_text(RECORDER)
    (folder / name).chmod(0o755)


def put_disc(folder):
    folder.mkdir(parents=True)
    shutil.copy2(AUTORUN, folder / "autorun.sh")
    return folder


def run(command, cwd, path, scratch, **env):
    for record in scratch.glob("record.*"):
        record.unlink()
    environment = {"PATH": str(path), "RECORD": str(scratch / "record"), "HOME": str(scratch), **env}
    result = subprocess.run(command, cwd=cwd, env=environment, capture_output=True, text=True,
                            errors="replace", timeout=30)
    records = {record.suffix[1:]: record.read_text().splitlines() for record in scratch.glob("record.*")}
    return result, records


def check_starts(scratch):
    programs = scratch / "programs"
    put_program(programs, "democd")
    work = scratch / "work"
    disc = put_disc(work / "Zarvinex 1999-11 диск")
    dashed = put_disc(work / "-диск")
    # A folder of the same name under CDPATH must not take the disc's place.
    (scratch / "decoy" / disc.name).mkdir(parents=True)
    # What the case is, the folder it starts in, the command, more environment, the disc.
    cases = [
        ("a desktop: the root as working directory", disc, ["./autorun.sh"], {}, disc),
        ("sh autorun.sh in the root", disc, ["/bin/sh", "autorun.sh"], {}, disc),
        ("a relative path with spaces, CDPATH set", work, ["/bin/sh", f"{disc.name}/autorun.sh"],
         {"CDPATH": str(scratch / "decoy")}, disc),
        ("an absolute path from elsewhere", scratch, [str(disc / "autorun.sh")], {}, disc),
        ("a folder whose name starts with a dash", work, ["/bin/sh", "--", f"{dashed.name}/autorun.sh"], {}, dashed),
    ]
    for what, cwd, command, env, expected in cases:
        result, records = run(command, cwd, programs, scratch, **env)
        root = os.path.realpath(expected)
        if result.returncode != 0 or records.get("democd") != [root, root]:
            fail(f"{what}: status {result.returncode}, democd got arguments and working directory "
                 f"{records.get('democd')}, not {[root, root]}; {result.stderr}")
    print(f"ok: {len(cases)} ways to start autorun.sh hand democd the disc's root")


def check_without_shell(scratch):
    disc = put_disc(scratch / "bare" / "disc")
    with_xmessage = scratch / "with-xmessage"
    put_program(with_xmessage, "xmessage")
    nothing = scratch / "nothing"
    nothing.mkdir()
    # What the case is, PATH, DISPLAY, whether a window must say it.
    cases = [
        ("a display and xmessage", with_xmessage, ":99", True),
        ("xmessage but no display", with_xmessage, "", False),
        ("a display but no xmessage", nothing, ":99", False),
    ]
    for what, path, display, window in cases:
        result, records = run(["./autorun.sh"], disc, path, scratch, DISPLAY=display)
        said = result.stderr.strip()
        if result.returncode == 0 or "\n" in said or "install" not in said or "democd" not in said:
            fail(f"{what}: status {result.returncode}, standard error {result.stderr!r}")
        shown = records.get("xmessage")
        if window and (not shown or said not in shown):
            fail(f"{what}: xmessage shows {shown}, not {said!r}")
        if not window and shown:
            fail(f"{what}: xmessage ran: {shown}")
    print(f"ok: without democd autorun.sh says what to install, in {len(cases)} settings")


def main():
    if not os.access(AUTORUN, os.X_OK):
        fail(f"{AUTORUN} is not executable")
    with tempfile.TemporaryDirectory() as scratch:
        check_starts(Path(scratch))
        check_without_shell(Path(scratch))
    return 0


if __name__ == "__main__":
    sys.exit(main())
