#!/usr/bin/env bash
# The item page on a real X server, opened from a list page of the sample
# disc: the gallery steps to the next picture, a held press on the picture
# shows it enlarged (checked against the picture decoded by ImageMagick),
# the release restores the page, the article's end fills the box, a held
# arrow scrolls the article with the thumb following, and the back button
# returns to the list.
set -euo pipefail
. "$(dirname "$0")/lib.sh"

work=$(mktemp -d)
scratch+=("$work")

# shot NAME X Y WIDTH HEIGHT: saves a screen rectangle as NAME.png.
shot() {
  import -window root -crop "$4x$5+$2+$3" +repage "$work/$1.png"
}

# differs A B: whether two saved rectangles differ in any pixel.
differs() {
  local count
  count=$(compare -metric AE "$work/$1.png" "$work/$2.png" null: 2>&1 || true)
  [ "$count" != "0" ]
}

# The main window at (192, 144) on a 1024 x 768 screen, the list page at
# (324, 167), the item page centred at (262, 184).
page_x=262
page_y=184
start_xvfb 1024x768
start_shell
wait_for_window "Zarvinex DemoCD" 15 >/dev/null || fail "no main window"
xdotool mousemove 252 243 click 1
wait_for_window "ListForm" 5 >/dev/null || fail "the games list did not open"

# "Ледяной рубеж", the last line of the first column.
xdotool mousemove 360 537
wait_for_colour 340 529 200 17 '#F5D200' || fail "the list entry did not light up"
xdotool click 1
wait_for_window "Item Page" 5 >/dev/null || fail "the item page did not open"

# frame_shows PICTURE: whether the picture frame at rest shows the picture,
# stretched to 125 x 94 by taking each pixel's top-left source pixel
# (compared inside the frame's 2-pixel outline).
frame_shows() {
  convert "$source_dir/sample-disc/data/shots/$1" -define sample:offset=0 -sample '125x94!' \
    -crop 121x90+2+2 +repage \
    "$work/frame-expected.png"
  shot frame $((page_x + 377)) $((page_y + 16)) 121 90
  close_to "$work/frame.png" "$work/frame-expected.png" 0.06
}

# close_to A B LIMIT: whether two images differ by less than LIMIT (RMSE, 0 to 1).
close_to() {
  local error
  error=$(compare -metric RMSE "$1" "$2" null: 2>&1 | sed 's/.*(\(.*\))/\1/' || true)
  awk -v e="$error" -v limit="$3" 'BEGIN { exit !(e < limit) }'
}

wait_until 5 frame_shows icefront1.jpg || fail "the gallery does not show its first picture"
xdotool mousemove $((page_x + 482)) $((page_y + 116)) click 1
wait_until 5 frame_shows icefront2.jpg || fail "the next arrow did not show the second picture"
echo "ok: the gallery steps to the next picture"

# Picture 2 is a 640 x 480 JPEG; enlarged, its central 500 x 375 pixels fill
# the page from (0, 12). The outline covers two pixels at the edges.
convert "$source_dir/sample-disc/data/shots/icefront2.jpg" -crop 480x355+80+62 +repage \
  "$work/expected.png"
close_to_expected() {
  shot enlarged $((page_x + 10)) $((page_y + 22)) 480 355
  close_to "$work/enlarged.png" "$work/expected.png" 0.02
}
# The article's part of the page, which the enlarged picture covers.
article="$((page_x + 10)) $((page_y + 22)) 340 355"
shot before $article
xdotool mousemove $((page_x + 430)) $((page_y + 50)) mousedown 1
wait_until 5 close_to_expected || fail "the pressed picture is not shown enlarged"
echo "ok: a held press shows the picture enlarged, unscaled and centred"

xdotool mouseup 1
restored() { shot after $article && ! differs before after; }
wait_until 5 restored || fail "the release did not restore the page"
echo "ok: the release restores the article and the frame"

# Dragged to its end, the article ends with a map taller than the room its
# last lines leave: the last screenful fills the box, the last line just
# above its bottom edge and the map cut by its top edge. The box lies at
# (4, 14) in the page, 349 x 370; the map at its left from x = 29.
shot top-view $article
xdotool mousemove $((page_x + 365)) $((page_y + 30)) mousedown 1
xdotool mousemove $((page_x + 365)) $((page_y + 200))
xdotool mousemove $((page_x + 365)) $((page_y + 420)) mouseup 1
# not_all_white X Y WIDTH HEIGHT: whether a screen rectangle holds a pixel
# other than white.
not_all_white() {
  local pixels
  pixels=$(import -window root -crop "$3x$4+$1+$2" -depth 8 txt:- | tail -n +2)
  grep -qv '#FFFFFF' <<<"$pixels"
}
last_line_at_bottom() { not_all_white $((page_x + 4)) $((page_y + 14 + 370 - 12)) 349 11; }
map_at_top() { ! holds_colour $((page_x + 40)) $((page_y + 14)) 200 1 '#FFFFFF'; }
wait_until 5 last_line_at_bottom || fail "the end of the article leaves room below its last line"
map_at_top || fail "the map is not cut by the top edge at the end of the article"
echo "ok: the last screenful fills the box, the map cut at its top"
xdotool mousemove $((page_x + 365)) $((page_y + 368)) mousedown 1
xdotool mousemove $((page_x + 365)) $((page_y + 200))
xdotool mousemove $((page_x + 365)) $((page_y - 40)) mouseup 1
back_at_top() { shot top-again $article && ! differs top-view top-again; }
wait_until 5 back_at_top || fail "dragging the thumb back did not return to the start"

# Holding the down arrow scrolls the article line by line; the thumb, grey
# on the black track, follows it down.
shot text-before $article
xdotool mousemove $((page_x + 365)) $((page_y + 387)) mousedown 1
thumb_moved() { holds_colour $((page_x + 359)) $((page_y + 60)) 11 290 '#656565'; }
wait_until 10 thumb_moved || fail "the thumb did not follow the held arrow"
xdotool mouseup 1
text_moved() { shot text-after $article && differs text-before text-after; }
wait_until 5 text_moved || fail "the held arrow did not scroll the article"
echo "ok: a held arrow scrolls the article and the thumb follows"

xdotool mousemove $((page_x + 400)) $((page_y + 346)) click 1
gone() { ! xdotool search --onlyvisible --name '^Item Page$' >/dev/null 2>&1; }
wait_until 5 gone || fail "the back button did not close the item page"
wait_for_window "ListForm" 5 >/dev/null || fail "the list page is not there after the item page"
echo "ok: the back button returns to the list page"
