#!/usr/bin/env python3
"""Draw the program's built-in pictures and icon into src/assets/images/.

The four window backgrounds, the lit exit marking, the winking portrait of
the about page and the application icon are all drawn from shapes and a
small pixel font of our own, with no system font and no randomness, so that
running the script again reproduces every file byte for byte. The drawing is
in generators/builtin_pictures.py, the file formats in generators/formats.py.

    scripts/make-builtin-pictures.py           write the pictures
    scripts/make-builtin-pictures.py --check   compare the committed pictures
                                               with a fresh build; exit 1 on a
                                               difference

Needs Python 3 with PIL (Debian: python3-pil).
"""

import sys

from generators import require_pil

require_pil("make-builtin-pictures")

from generators import builtin_pictures, output  # noqa: E402  (needs PIL)

if __name__ == "__main__":
    sys.exit(output.main("make-builtin-pictures", __doc__, "built-in pictures", builtin_pictures.IMAGES,
                         builtin_pictures.build))
