#!/usr/bin/env bash
# The real program on a real X server against the sample disc, moved and
# clicked with xdotool: the start page opens beside the centred main window,
# hovering an entry lights its caption gold, clicking it selects it and
# replaces the page, and the exit button ends the program with status 0.
# within a second.
set -euo pipefail
. "$(dirname "$0")/lib.sh"

# The colour of one screen pixel as #RRGGBB.
pixel() {
  import -window root -crop "1x1+$1+$2" -depth 8 txt:- | grep -o '#[0-9A-F]\{6\}' | head -n 1
}

start_xvfb 1024x768
start_shell
main=$(wait_for_window "Zarvinex DemoCD" 15) || fail "no main window"
wait_for_window "AboutPage" 5 >/dev/null || fail "the start entry's about page is not open"
left=192
top=144

# Entry 2's label: 107 x 23 at (8, 88) of the window.
xdotool mousemove $((left + 60)) $((top + 99))
wait_for_colour $((left + 8)) $((top + 88)) 107 23 '#F5D200' ||
  fail "hovering entry 2 did not light its caption"
[ "$(pixel $((left + 4)) $((top + 93)))" = "#656565" ] || fail "entry 2's box is not grey"
[ "$(pixel $((left + 4)) $((top + 60)))" = "#000000" ] || fail "entry 1's box is not black"

xdotool click 1
wait_for_window "ListForm" 5 >/dev/null || fail "clicking entry 2 opened no list page"
xdotool search --onlyvisible --name '^AboutPage$' >/dev/null 2>&1 && fail "the about page is still open"
wait_for_colour $((left + 4)) $((top + 93)) 1 1 '#000000' || fail "entry 2's box did not turn black"
[ "$(pixel $((left + 4)) $((top + 60)))" = "#656565" ] || fail "entry 1's box did not turn grey"

xdotool mousemove $((left + 612)) $((top + 8)) click 1
expect_clean_exit "the click on the exit button"
echo "ok: hover, selection, page replacement and exit"
