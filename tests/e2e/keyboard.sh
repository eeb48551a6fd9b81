#!/usr/bin/env bash
# The real program worked with the keyboard alone under a real window manager
# (Openbox), on the sample disc: the arrows walk the menu and Enter chooses,
# and the keyboard stays with the menu when the chosen page shows; Right
# hands it to the list page, which lights its entries, and Left hands it
# back; on the item page the page keys scroll the article, Right shows the
# next picture, Tab lights the buttons and Enter on the back button closes
# the page.
set -euo pipefail
. "$(dirname "$0")/lib.sh"

work=$(mktemp -d)
scratch+=("$work")
gold='#F5D200'

# The menu entries' captions, 33 pixels apart, on the main window at
# (192, 144); the list page's entries below its title; the item page's
# article, picture number and back button, the page at (262, 184).
entry_box() { echo 200 $((199 + ($1 - 1) * 33)) 107 23; }
list_entries=(340 222 360 330)
article=(266 198 345 362)
picture_number=(680 290 40 22)
back_caption=(640 514 122 25)

# shot NAME X Y WIDTH HEIGHT: a part of the screen as $work/NAME.png.
shot() { import -window root -crop "$4x$5+$2+$3" +repage "$work/$1.png"; }

# changed NAME X Y WIDTH HEIGHT: whether that part of the screen differs
# from the shot of that name.
changed() {
  local now="$work/$1-now.png"
  import -window root -crop "$4x$5+$2+$3" +repage "$now"
  [ "$(compare -metric AE "$work/$1.png" "$now" null: 2>&1 || true)" != 0 ]
}

# not_colour X Y WIDTH HEIGHT COLOUR: whether the rectangle holds no pixel
# of the colour.
not_colour() { ! holds_colour "$@"; }

# gone NAME: whether no window of that name shows.
gone() { ! xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1; }

start_xvfb 1024x768
start_openbox
start_shell
wait_for_menu_window >/dev/null || fail "no main window"
about=$(wait_for_window "AboutPage" 5) || fail "the start page did not open"

# Down lights entry 2 even while the start page has the keyboard, as a
# window manager may give it: a page that takes no keys passes them to the
# menu.
xdotool windowactivate --sync "$about"
xdotool key Down
wait_for_colour $(entry_box 2) "$gold" || fail "Down did not light entry 2"
xdotool key Return
wait_for_window "ListForm" 5 >/dev/null || fail "Enter did not open the games list"
echo "ok: the arrows walk the menu and Enter chooses"

# The page beside the menu leaves the keyboard with the menu, although the
# window manager gives new windows the keyboard.
xdotool key Down
wait_for_colour $(entry_box 3) "$gold" || fail "the list page took the menu's keyboard"
# Up passes the chosen entry, which does not light, on to entry 1.
xdotool key Up Up
wait_for_colour $(entry_box 1) "$gold" || fail "Up did not light entry 1"
# Right hands the keyboard to the list, which lights its first entry; Left
# hands it back and puts that light out.
xdotool key Right
wait_for_colour "${list_entries[@]}" "$gold" || fail "Right did not light a list entry"
xdotool key Down Left
wait_until 5 not_colour "${list_entries[@]}" "$gold" ||
  fail "Left left the list entry lit"
# Back on the menu the walk goes on from entry 1, past the chosen entry 2.
xdotool key Down Down Down
wait_for_colour $(entry_box 4) "$gold" || fail "Left did not hand the keyboard back to the menu"
echo "ok: the list page lights its entries and hands the keyboard back"

xdotool key Return
wait_for_window "Item Page" 5 >/dev/null || fail "Enter did not open the item page"
wait_for_colour "${back_caption[@]}" '#FFFFFF' || fail "the item page's buttons do not show"
shot article "${article[@]}"
xdotool key Next
wait_until 5 changed article "${article[@]}" || fail "Page Down did not scroll the article"
shot number "${picture_number[@]}"
xdotool key Right
wait_until 5 changed number "${picture_number[@]}" || fail "Right did not show the next picture"
xdotool key Tab Tab Tab
wait_for_colour "${back_caption[@]}" "$gold" || fail "Tab did not light the back button"
xdotool key Return
wait_until 5 gone "Item Page" || fail "Enter on the back button did not close the page"
echo "ok: the item page scrolls, flips, lights its buttons and closes by the keyboard"

stop_shell
