#!/usr/bin/env bash
# The disc checker's page pictures against the shell's own window on a real
# X server: the main window at start, with the start entry's about page
# beside it, and after a click on entry 2, with its list page, must match
# what the checker drew offscreen for the same disc pixel for pixel.
# Usage: checker_render.sh SHELL SOURCE-DIR CHECKER
set -euo pipefail
. "$(dirname "$0")/lib.sh"
checker=$3

pictures=$(mktemp -d)
scratch+=("$pictures")
status=0
"$checker" "$source_dir/sample-disc" --render "$pictures" >/dev/null || status=$?
[ "$status" -eq 0 ] || fail "the checker found errors on the sample disc (status $status)"

# same_as_screen PICTURE SECONDS [GEOMETRY]: waits until the screen's area
# (the main window's unless given) holds exactly the picture; prints the last
# count of differing pixels.
same_as_screen() {
  local deadline=$((SECONDS + $2)) differing=
  while [ "$SECONDS" -lt "$deadline" ]; do
    import -window root -crop "${3:-640x480+192+144}" +repage "$pictures/screen.png"
    differing=$(compare -metric AE "$pictures/$1" "$pictures/screen.png" null: 2>&1 || true)
    [ "$differing" = "0" ] && return 0
    sleep 0.1
  done
  echo "$differing"
  return 1
}

start_xvfb 1024x768
start_shell
wait_for_window "Zarvinex DemoCD" 15 >/dev/null || fail "no main window"
# The pictures are named after what they show.
[ -f "$pictures/main-start.png" ] || fail "no picture of the window at start"
differing=$(same_as_screen main-start.png 15) ||
  fail "the window at start differs from the checker's picture in $differing pixels"
echo "ok: the window at start matches the checker's picture"

# Entry 2's label: 107 x 23 at (8, 88) of the window; then the pointer
# leaves the menu for the background below it, and the window is at rest.
xdotool mousemove $((192 + 60)) $((144 + 99)) click 1
wait_for_window "ListForm" 5 >/dev/null || fail "clicking entry 2 opened no list page"
xdotool mousemove $((192 + 60)) $((144 + 400))
differing=$(same_as_screen main-entry-2.png 15) ||
  fail "the window with entry 2 chosen differs from the checker's picture in $differing pixels"
echo "ok: the window with entry 2 chosen matches the checker's picture"

# The list's first entry, at the top of column A (16, 56 of the list page,
# which lies at 132, 23 of the window), opens its item page over everything;
# the pointer then rests on the page's plain top left corner.
xdotool mousemove $((192 + 132 + 16 + 10)) $((144 + 23 + 56 + 8)) click 1
item=$(wait_for_window "Item Page" 5) || fail "clicking the list's first entry opened no item page"
geometry=$(xwininfo -id "$item" | awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4}
  /Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h "+" x "+" y}')
xdotool mousemove $(($(cut -d+ -f2 <<<"$geometry") + 2)) $(($(cut -d+ -f3 <<<"$geometry") + 2))
# Section "1944: Бастион" of data\games.d; a colon is no character of a file name.
page="item-games.d-1944_ Бастион.png"
[ -f "$pictures/$page" ] || fail "no picture of the first entry's item page"
differing=$(same_as_screen "$page" 15 "$geometry") ||
  fail "the item page differs from the checker's picture in $differing pixels"
echo "ok: the item page matches the checker's picture"
stop_shell
