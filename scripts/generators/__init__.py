"""What this project generates byte for byte, and how.

scripts/make-sample-disc.py, scripts/make-builtin-pictures.py and
scripts/make-large-disc.py are the command lines; this package holds their
work:

    formats           the file formats both write (INI, RTF, BMP, ICO, CUR,
                      ANI, WMF, EMF; JPEG and PNG through PIL)
    output            writing the files, or comparing them (--check)
    builtin_pictures  the program's window pictures and icon
    disc_art          the sample disc's drawings: screenshots, icons,
                      cursors, a level map and a compass rose
    disc_content      the sample disc's texts: menus, lists, items,
                      articles and documents
    sample_disc       the sample disc, file by file
    large_disc        a large disc of 500 items and 2,000 pictures, for
                      timing the checker

Nothing here imports PIL until a generator module is imported, so that a
command line can first make sure of it with require_pil().
"""

import importlib.util
import os
import sys


def require_pil(program):
    """Runs the program again with Debian's Python when this Python (a pyenv
    or venv one, say) lacks PIL; exits with a hint when neither has it."""
    if importlib.util.find_spec("PIL") is not None:
        return
    system_python = "/usr/bin/python3"
    if os.path.exists(system_python) and os.path.realpath(sys.executable) != os.path.realpath(system_python):
        os.execv(system_python, [system_python, *sys.argv])
    sys.exit(f"{program}: PIL is missing; install python3-pil")
