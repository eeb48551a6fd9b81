#!/usr/bin/env python3
"""Generate the bundled sample disc in sample-disc/.

Every file of sample-disc/ but its README is produced here: the content
files, the articles and documents (Windows-1251 with CR LF line ends), the
screenshots (JPEG, BMP and the disc's private "jx"/"bx" extensions), the
icons, the two mouse cursors, the stand-in scripts of the demos and the
disc's autorun.sh. All randomness has fixed seeds, so running the script
again reproduces the disc byte for byte. The texts are in
generators/disc_content.py, the drawings in generators/disc_art.py, the file
formats in generators/formats.py, and generators/sample_disc.py puts them
together.

    scripts/make-sample-disc.py           write the disc
    scripts/make-sample-disc.py --check   compare the committed disc with a
                                          fresh build; exit 1 on a difference

Needs Python 3 with PIL (Debian: python3-pil).
"""

import sys

from generators import require_pil

require_pil("make-sample-disc")

from generators import output, sample_disc  # noqa: E402  (needs PIL)

if __name__ == "__main__":
    sys.exit(output.main("make-sample-disc", __doc__, "sample disc", sample_disc.DISC, sample_disc.build,
                         sample_disc.HAND_WRITTEN))
