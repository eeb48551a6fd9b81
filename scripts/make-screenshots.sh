#!/usr/bin/env bash
# Takes the screenshots of the AppStream metadata from the sample disc into
# docs/screenshots/. The disc checker draws the pages with the shell's own
# windows, pixel for pixel as the shell shows them on screen, and names each
# picture after the page it shows.
# Usage: scripts/make-screenshots.sh [BUILD-DIR]   (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
checker=${1:-build}/democd-check
[ -x "$checker" ] || { echo "make-screenshots: no $checker; build the project first" >&2; exit 1; }

pages=$(mktemp -d)
trap 'rm -rf "$pages"' EXIT
"$checker" sample-disc --render "$pages" >/dev/null

# shot PICTURE NAME: copies the checker's picture to docs/screenshots/NAME.
shot() {
  [ -f "$pages/$1" ] || { echo "make-screenshots: the checker drew no $1" >&2; exit 1; }
  cp "$pages/$1" "docs/screenshots/$2"
}

shot main-start.png main-menu.png
shot main-entry-2.png games-list.png
shot "item-games.d-Starfall Legacy.png" item-page.png
echo "screenshots in docs/screenshots/"
