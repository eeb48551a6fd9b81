#!/usr/bin/env bash
# The real program read through the Linux accessibility stack, as a screen
# reader gets it: Qt's AT-SPI bridge on X11, the accessibility bus that the
# session bus starts, and a client of its registry (screen_reader.py). The
# menu lists its shown entries as buttons by caption, Down announces the
# entry it lit as focused, the item page opened by the keys reads out its
# title, buttons, picture and article as a document and closes when its back
# button is pressed through the reader, the menu then tells where its walk
# stands, and the games list tells each entry as a button and announces the
# one the keyboard lights.
set -euo pipefail
. "$(dirname "$0")/lib.sh"

work=$(mktemp -d)
scratch+=("$work")

# A session bus of our own: the accessibility bus it starts by activation
# lives as long as it does, and ends with it. It is started after Xvfb so
# that the accessibility bus learns the display. The screen reader is ended
# too when the run fails before it is done.
bus=
reader=
stop_session() {
  [ -n "$reader" ] && kill "$reader" 2>/dev/null || true
  cleanup
  if [ -n "$bus" ]; then
    kill "$bus" 2>/dev/null || true
    wait "$bus" 2>/dev/null || true
  fi
}
trap stop_session EXIT

start_xvfb 1024x768
# A window manager gives the keyboard to the shell's windows, as a desktop
# does.
start_openbox
dbus-daemon --session --nofork --nopidfile --print-address=3 3>"$work/bus" >/dev/null 2>&1 &
bus=$!
wait_until 5 test -s "$work/bus" || fail "the session bus did not start"
DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$work/bus")
export DBUS_SESSION_BUS_ADDRESS

# The screen reader runs first, so the shell finds it at start-up.
/usr/bin/python3 "$(dirname "$0")/screen_reader.py" "$work/ready" &
reader=$!
wait_for_file "$work/ready" 10 || fail "the screen reader did not start"
start_shell
status=0
wait "$reader" || status=$?
reader=
[ "$status" -eq 0 ] || fail "the screen reader's checks failed"
stop_shell
