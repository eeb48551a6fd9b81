#!/usr/bin/env bash
# Takes the screenshots of the AppStream metadata from the sample disc into
# docs/screenshots/. The disc checker draws the pages with the shell's own
# windows, pixel for pixel as the shell shows them on screen; each picture is
# picked by its caption on the checker's contact sheet, so that new pages on
# the disc do not shift them.
# Usage: scripts/make-screenshots.sh [BUILD-DIR]   (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
checker=${1:-build}/democd-check
[ -x "$checker" ] || { echo "make-screenshots: no $checker; build the project first" >&2; exit 1; }

pages=$(mktemp -d)
trap 'rm -rf "$pages"' EXIT
"$checker" sample-disc --render "$pages" >/dev/null

# shot CAPTION NAME: copies the page shown under CAPTION to docs/screenshots/NAME.
shot() {
  local page
  page=$(grep -o "page-[0-9]*\.png\" alt=\"\"><figcaption>[^<]*" "$pages/index.html" |
    grep -F -m 1 "\"><figcaption>$1" | cut -d'"' -f1 || true)
  [ -n "$page" ] || { echo "make-screenshots: no page \"$1\" on the contact sheet" >&2; exit 1; }
  cp "$pages/$page" "docs/screenshots/$2"
}

shot "main menu: at start" main-menu.png
shot "main menu: entry 2 chosen" games-list.png
shot "item page data\\games.d [Starfall Legacy]: as it opens" item-page.png
echo "screenshots in docs/screenshots/"
