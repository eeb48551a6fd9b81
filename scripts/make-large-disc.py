#!/usr/bin/env python3
"""Generate a large disc for timing the checker and looking at its contact
sheet: an about page, nine lists with 500 item pages in all, RTF articles and
2,000 gallery pictures (generators/large_disc.py says what it holds).

    scripts/make-large-disc.py OUT-DIR

The same bytes on every run. Needs Python 3 with PIL (Debian: python3-pil).
"""

import argparse
import sys
from pathlib import Path

from generators import require_pil

require_pil("make-large-disc")

from generators import large_disc, output  # noqa: E402  (needs PIL)

if __name__ == "__main__":
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("out_dir", metavar="OUT-DIR", help="the disc's root; made if missing")
    folder = Path(parser.parse_args().out_dir)
    generated = large_disc.build()
    output.write(generated, folder, frozenset(), "make-large-disc")
    total = sum(len(data) for data in generated.contents.values())
    print(f"large disc: {len(generated.contents)} files, {total} bytes in {folder}")
    sys.exit(0)
