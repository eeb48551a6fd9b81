#!/usr/bin/env bash
# The shell on a screen scaled by two (QT_SCALE_FACTOR=2 on a 2048 x 1536
# Xvfb) against the same steps unscaled on 1024 x 768: the main window with a
# lit entry, a list page with a lit entry, an item page with its picture, and
# the picture enlarged under a held press.
# Clicks land at the unscaled places times two and open the same pages, and
# each scaled screenshot, reduced by two with a box filter, matches the
# unscaled one at the highlight boxes, the labels and the pictures. The
# screenshots are kept in the working directory and their paths printed.
set -euo pipefail
. "$(dirname "$0")/lib.sh"

out="$PWD/high_density"
rm -rf "$out"
mkdir -p "$out"
gold='#F5D200'
# Regions compared, in unscaled screen pixels, with the RMSE (0 to 1) each
# allows between the reduced scaled screen and the unscaled one: NAME X Y
# WIDTH HEIGHT LIMIT. Text drawn at twice the resolution and reduced differs
# from text drawn once at its edges; pictures, whose pixels are repeated, and
# flat boxes must hardly differ at all (a smoothed picture exceeds 0.01).
main_regions=("menu-box 200 232 107 23 0.08" "menu-labels 192 144 140 330 0.08")
list_regions=("list-entry 340 529 200 17 0.08" "list-page 324 167 380 400 0.08")
item_regions=("item-picture 639 200 121 90 0.01" "item-title 264 186 350 52 0.08"
  "item-buttons 639 446 122 110 0.08")
enlarged_regions=("enlarged-picture 272 206 480 355 0.01")

# shoot FACTOR NAME: the whole screen as $out/NAME-xFACTOR.png.
shoot() {
  import -window root "$out/$2-x$1.png"
}

# error A B: the RMSE (0 to 1) between two images.
error() {
  compare -metric RMSE "$1" "$2" null: 2>&1 | sed 's/.*(\(.*\))/\1/' || true
}

# within ERROR LIMIT: whether an error is below the limit.
within() {
  awk -v e="$1" -v limit="$2" 'BEGIN { exit !(e < limit) }'
}

# matches NAME REGION...: whether every region of the reduced scaled screen
# is within its limit of the unscaled one.
matches() {
  local name=$1 region what x y w h limit e
  shift
  shoot 2 "$name"
  convert "$out/$name-x2.png" -filter box -resize 50% "$out/$name-x2-reduced.png"
  for region in "$@"; do
    read -r what x y w h limit <<<"$region"
    convert "$out/$name-x2-reduced.png" -crop "${w}x${h}+$x+$y" +repage "$out/scaled.png"
    convert "$out/$name-x1.png" -crop "${w}x${h}+$x+$y" +repage "$out/unscaled.png"
    e=$(error "$out/scaled.png" "$out/unscaled.png")
    echo "$name/$what: $e" >"$out/$name-$what.error"
    within "$e" "$limit" || return 1
  done
}

# The first gallery picture as ImageMagick decodes it.
picture="$source_dir/sample-disc/data/shots/icefront1.jpg"

# frame_shows: whether the unscaled item page's frame shows the picture,
# stretched to 125 x 94 by each pixel's top-left source pixel (inside the
# frame's 2-pixel outline).
frame_shows() {
  convert "$picture" -define sample:offset=0 -sample '125x94!' -crop 121x90+2+2 +repage \
    "$out/frame-expected.png"
  import -window root -crop 121x90+639+200 +repage "$out/frame.png"
  within "$(error "$out/frame.png" "$out/frame-expected.png")" 0.06
}

# enlarged_shows: whether the unscaled item page shows the picture enlarged:
# its central 480 x 355 pixels fill the page inside the outline.
enlarged_shows() {
  convert "$picture" -crop 480x355+80+62 +repage "$out/enlarged-expected.png"
  import -window root -crop 480x355+272+206 +repage "$out/enlarged.png"
  within "$(error "$out/enlarged.png" "$out/enlarged-expected.png")" 0.02
}

# screen_shows FACTOR NAME WHAT REGION...: keeps the unscaled screen as
# NAME; at factor 2 waits until the reduced screen matches it.
screen_shows() {
  local f=$1 name=$2 what=$3
  shift 3
  if [ "$f" -eq 1 ]; then
    shoot 1 "$name"
  else
    wait_until 5 matches "$name" "$@" || fail "x2: $what differs"
  fi
}

# run FACTOR: the same steps at a scale factor; at 2 each screen must match
# the unscaled run's.
run() {
  local f=$1
  start_xvfb "$((1024 * f))x$((768 * f))"
  if [ "$f" -eq 1 ]; then
    unset QT_SCALE_FACTOR
  else
    export QT_SCALE_FACTOR=$f
  fi
  start_shell
  wait_for_window "Zarvinex DemoCD" 15 >/dev/null || fail "x$f: no main window"
  wait_for_window "AboutPage" 5 >/dev/null || fail "x$f: the about page is not open"

  # Entry 2 of the menu lit under the pointer.
  xdotool mousemove $((252 * f)) $((243 * f))
  wait_for_colour $((200 * f)) $((232 * f)) $((107 * f)) $((23 * f)) "$gold" ||
    fail "x$f: hovering entry 2 did not light its caption"
  screen_shows "$f" main "the main window" "${main_regions[@]}"

  xdotool click 1
  wait_for_window "ListForm" 5 >/dev/null || fail "x$f: the games list did not open"
  xdotool mousemove $((360 * f)) $((537 * f))
  wait_for_colour $((340 * f)) $((529 * f)) $((200 * f)) $((17 * f)) "$gold" ||
    fail "x$f: the list entry did not light up"
  screen_shows "$f" list "the list page" "${list_regions[@]}"

  xdotool click 1
  wait_for_window "Item Page" 5 >/dev/null || fail "x$f: the item page did not open"
  if [ "$f" -eq 1 ]; then
    wait_until 5 frame_shows || fail "x1: the item page does not show its picture"
  fi
  screen_shows "$f" item "the item page" "${item_regions[@]}"

  # A held press on the picture shows it enlarged.
  xdotool mousemove $((692 * f)) $((234 * f)) mousedown 1
  if [ "$f" -eq 1 ]; then
    wait_until 5 enlarged_shows || fail "x1: the pressed picture is not shown enlarged"
  fi
  screen_shows "$f" enlarged "the enlarged picture" "${enlarged_regions[@]}"
  xdotool mouseup 1
  stop_shell
  stop_xvfb
  echo "ok: the pages at factor $f"
}

run 1
run 2
for name in main list item enlarged; do
  echo "factor 2: $out/$name-x2.png"
  echo "factor 1: $out/$name-x1.png"
done
cat "$out"/*.error
