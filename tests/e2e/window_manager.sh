#!/usr/bin/env bash
# The real program under a real window manager (Openbox) on Xvfb, from the
# sample disc: the main window comes up borderless and centred above an
# ordinary window, the start page beside the menu above it, and the item page
# of the menu above both and modal; the program is one task-bar entry with its
# icon and title. A launch from the item page minimises every window of the
# program, and restoring it from the window manager brings them all back as
# they were, the item page still modal. The window manager's close request
# ends the program with status 0.
set -euo pipefail
. "$(dirname "$0")/lib.sh"

work=$(mktemp -d)
scratch+=("$work")
other=
trap 'kill $other 2>/dev/null || true; cleanup' EXIT

# hex ID: a window id as xprop writes it.
hex() { printf '0x%x' "$1"; }

# place ID: where a window's client area lies on the screen, as X,Y.
place() {
  xwininfo -id "$1" | awk '/Absolute upper-left X/ {x = $4} /Absolute upper-left Y/ {y = $4}
    END {print x "," y}'
}

# net_state ID: the window's _NET_WM_STATE atoms, one a line.
net_state() { xprop -notype -id "$1" _NET_WM_STATE | grep -o '_NET_WM_STATE_[A-Z_]*' || true; }

# wm_state ID: Normal, Iconic or Withdrawn, as the window manager set it.
wm_state() { xprop -id "$1" WM_STATE | awk '/window state:/ {print $3}'; }

# in_state STATE ID...: whether every window is in that WM_STATE.
in_state() {
  local state=$1 id
  shift
  for id in "$@"; do
    [ "$(wm_state "$id")" = "$state" ] || return 1
  done
}

# stacked ID...: whether the windows stand in this order, bottom to top, in
# the window manager's stacking order.
stacked() {
  local order previous=-1 id position
  order=$(xprop -root -notype _NET_CLIENT_LIST_STACKING | grep -o '0x[0-9a-f]*')
  for id in "$@"; do
    position=$(grep -n -x "$(hex "$id")" <<<"$order" | cut -d: -f1)
    [ -n "$position" ] && [ "$position" -gt "$previous" ] || return 1
    previous=$position
  done
}

# transient_for ID: the window the window manager keeps this one above.
transient_for() { xprop -notype -id "$1" WM_TRANSIENT_FOR | grep -o '0x[0-9a-f]*' || true; }

# owned_by ID OWNER: the window is transient for the owner and stays out of
# the task bar, whichever of the two hints a task bar reads.
owned_by() {
  [ "$(transient_for "$1")" = "$(hex "$2")" ] &&
    grep -qx _NET_WM_STATE_SKIP_TASKBAR <<<"$(net_state "$1")"
}

# pixel X Y: the colour of one screen pixel as #RRGGBB.
pixel() {
  import -window root -crop "1x1+$1+$2" -depth 8 txt:- | grep -o '#[0-9A-F]\{6\}' | head -n 1
}

# shot NAME: saves the part of the screen the program's windows cover.
shot() { import -window root -crop 640x480+192+144 +repage "$work/$1.png"; }
same() { [ "$(compare -metric AE "$work/$1.png" "$work/$2.png" null: 2>&1 || true)" = 0 ]; }

start_xvfb 1024x768
start_openbox
record_xdg_open

# An ordinary window of another program, over the middle of the screen.
xmessage -title Ordinary -geometry 800x600+100+80 "an ordinary window" 2>/dev/null &
other=$!
ordinary=$(wait_for_window Ordinary 10) || fail "the ordinary window did not open"

start_shell
main=$(wait_for_window "Zarvinex DemoCD" 15) || fail "no main window"
about=$(wait_for_window AboutPage 5) || fail "the start entry's about page is not open"

# The main window at (192, 144) on a 1024 x 768 screen, the page beside the
# menu 132 right of and 23 below its corner.
[ "$(xprop -notype -id "$main" _NET_FRAME_EXTENTS)" = "_NET_FRAME_EXTENTS = 0, 0, 0, 0" ] ||
  fail "the main window has a frame: $(xprop -id "$main" _NET_FRAME_EXTENTS)"
[ "$(place "$main")" = 192,144 ] || fail "the main window is at $(place "$main"), expected 192,144"
[ "$(place "$about")" = 324,167 ] || fail "the about page is at $(place "$about"), expected 324,167"
wait_until 5 stacked "$ordinary" "$main" "$about" ||
  fail "the program's windows are not above the ordinary window"
# The menu's top box is black where the main window shows.
wait_for_colour 196 204 1 1 '#000000' || fail "the main window does not show above the ordinary window"
echo "ok: borderless and centred above an ordinary window, the page beside the menu above it"

# One task-bar entry: the main window carries the icon (the sizes the
# program's icon file holds, as ImageMagick reads them), the title and the
# class of the desktop entry the package installs; the page stays out.
sizes=$(identify -format '%w x %h\n' "$source_dir/src/assets/images/democd.ico" | sort -u)
shown=$(xprop -notype -id "$main" _NET_WM_ICON | grep -o 'Icon ([0-9]* x [0-9]*)' |
  sed 's/Icon (\(.*\))/\1/' | sort -u)
[ -n "$shown" ] && [ "$shown" = "$sizes" ] || fail "the main window's icon holds '$shown', expected '$sizes'"
[ "$(xprop -notype -id "$main" _NET_WM_NAME)" = '_NET_WM_NAME = "Zarvinex DemoCD"' ] ||
  fail "the main window's title: $(xprop -id "$main" _NET_WM_NAME)"
xprop -notype -id "$main" WM_CLASS | grep -q '^WM_CLASS = "democd", ' ||
  fail "the main window's class: $(xprop -id "$main" WM_CLASS)"
[ -z "$(transient_for "$main")" ] || fail "the main window is transient for another window"
owned_by "$about" "$main" || fail "the about page would show in task bars"
echo "ok: one task-bar entry with icon and title; the page beside the menu stays out"

# Entry 4 opens the item page of the sample disc's hit, centred, modal.
xdotool mousemove 220 309 click 1
item=$(wait_for_window "Item Page" 5) || fail "entry 4 opened no item page"
[ "$(place "$item")" = 262,184 ] || fail "the item page is at $(place "$item"), expected 262,184"
owned_by "$item" "$main" || fail "the item page would show in task bars"
grep -qx _NET_WM_STATE_MODAL <<<"$(net_state "$item")" || fail "the item page is not modal"
wait_until 5 stacked "$main" "$about" "$item" ||
  fail "the item page is not above the main window and the page"

# menu_blocked: a click on entry 2, left of the item page, changes nothing.
# The hover of the item page's back button, which comes after it, shows
# that the click has been dealt with.
menu_blocked() {
  xdotool mousemove 220 243 click 1
  xdotool mousemove 700 532
  wait_for_colour 646 521 107 23 '#F5D200' || fail "the back button did not light up"
  [ "$(pixel 196 303)" = "#000000" ] || fail "entry 4's box did not stay black"
  [ "$(pixel 196 237)" = "#656565" ] || fail "entry 2's box did not stay grey"
  ! xdotool search --onlyvisible --name '^ListForm$' >/dev/null 2>&1 || fail "entry 2 opened its list"
}
menu_blocked
echo "ok: the item page stays above both and takes the menu's clicks away"

# The install button hands the disc's installer stand-in to the desktop,
# which runs it: it opens the game's read-me.
xdotool mousemove 700 499
wait_for_colour 646 488 107 23 '#F5D200' || fail "the install button did not light up"
shot before
xdotool click 1
wait_for_file "$RECORD" || fail "the installer never reached the desktop"
[ "$(cat "$RECORD")" = $'1\ndata/docs/demo.txt' ] || fail "xdg-open received: $(cat "$RECORD")"
wait_until 5 in_state Iconic "$main" "$about" "$item" ||
  fail "the launch left windows on screen: main $(wm_state "$main"), page $(wm_state "$about"), item page $(wm_state "$item")"
echo "ok: a launch minimises every window of the program"

# A task bar restores the program by asking the window manager to activate
# its entry, the main window.
xdotool windowactivate "$main"
wait_until 5 in_state Normal "$main" "$about" "$item" ||
  fail "restoring left windows minimised: main $(wm_state "$main"), page $(wm_state "$about"), item page $(wm_state "$item")"
[ "$(place "$main") $(place "$about") $(place "$item")" = "192,144 324,167 262,184" ] ||
  fail "restored at $(place "$main") $(place "$about") $(place "$item")"
wait_until 5 stacked "$main" "$about" "$item" || fail "the restored windows are stacked out of order"
grep -qx _NET_WM_STATE_MODAL <<<"$(net_state "$item")" || fail "the restored item page is not modal"
restored() { shot after && same before after; }
wait_until 5 restored || fail "the restored windows do not show what they showed before the launch"
menu_blocked
echo "ok: restoring brings every window back in place and order, the item page still modal"

# The back button closes the item page and selects entry 1 again.
xdotool mousemove 700 532 click 1
wait_until 5 eval '! xdotool search --onlyvisible --name "^Item Page\$" >/dev/null 2>&1' ||
  fail "the back button did not close the item page"
wait_for_window AboutPage 5 >/dev/null || fail "entry 1's about page did not come back"

/usr/bin/python3 "$source_dir/tests/e2e/xclose.py" "$main"
expect_clean_exit "the window manager's close request"
echo "ok: the window manager's close request ends the program with status 0"
