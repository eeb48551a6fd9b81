#!/usr/bin/env bash
# The real program on a real X server, run from the sample disc: the main
# window appears borderless, 640 x 480 and centred on screens of several
# sizes, and a close request from the window system ends it with status 0.
set -euo pipefail
. "$(dirname "$0")/lib.sh"

check_screen() {
  local size=$1 expected=$2
  start_xvfb "$size"
  start_shell
  local id
  id=$(wait_for_window "Zarvinex DemoCD" 15) || fail "no main window on a $size screen"
  local info
  info=$(xwininfo -id "$id")
  local x y w h
  x=$(awk '/Absolute upper-left X/ {print $4}' <<<"$info")
  y=$(awk '/Absolute upper-left Y/ {print $4}' <<<"$info")
  w=$(awk '/Width:/ {print $2}' <<<"$info")
  h=$(awk '/Height:/ {print $2}' <<<"$info")
  [ "$w x $h at $x,$y" = "640 x 480 at $expected" ] ||
    fail "on a $size screen the window is $w x $h at $x,$y, expected 640 x 480 at $expected"

  /usr/bin/python3 "$source_dir/tests/e2e/xclose.py" "$id"
  expect_clean_exit "the close request"
  stop_xvfb
  echo "ok: $size screen, window at $expected, closed with status 0"
}

check_screen 1024x768 192,144
check_screen 640x480 0,0
check_screen 639x480 0,0
check_screen 637x479 -1,0
