#!/usr/bin/env bash
# Where the program finds its disc when it is not started in the disc's root:
# the folder or file: URI it is given, its own folder, or discs mounted where
# desktops put removable media. A scratch folder stands in for the system's
# root (DEMOCD_SYSTEM_ROOT), holding the mount table and the mounted discs.
set -euo pipefail
. "$(dirname "$0")/lib.sh"

work=$(mktemp -d)
scratch+=("$work")
root=$work/root
home=$work/home
mkdir -p "$root/proc/self" "$home"
user=$(id -un)
log=$work/stderr

# The sample disc twice: one in /media, one with a Cyrillic name and a blank
# in the user's /run/media folder, as udisks mounts a disc named "Диск 2".
first=$root/media/ZARVINEX_12
second="$root/run/media/$user/Диск 2"
mkdir -p "$(dirname "$second")" "$root/media"
cp -r "$source_dir/sample-disc" "$first"
cp -r "$source_dir/sample-disc" "$second"
mounts_both() {
  printf '/dev/sr0 /media/ZARVINEX_12 iso9660 ro 0 0\n'
  printf '/dev/sr1 /run/media/%s/\\320\\224\\320\\270\\321\\201\\320\\272\\0402 udf ro 0 0\n' "$user"
  printf 'tmpfs /run/user/1000 tmpfs rw 0 0\n'
}

# run_in FOLDER [ARGUMENT...]: starts the program in FOLDER, its standard
# error kept in $log.
run_in() {
  local folder=$1
  shift
  (cd "$folder" && DEMOCD_SYSTEM_ROOT=$root exec "$binary" "$@" 2>"$log") &
  shell=$!
}

# expect_no_disc_box KEY WHAT: a box instead of the menu; KEY (or a click on
# its button, for "click") closes it and the program ends with status 1
# without ever showing its menu window.
expect_no_disc_box() {
  local id
  id=$(wait_for_window "Zarvinex DemoCD" 15) || fail "no box $2"
  [ "$(window_size "$id")" != 640x480 ] || fail "the menu window shows $2"
  grep -q "No demo disc found" "$log" || fail "standard error does not say so $2"
  if [ "$1" = click ]; then
    # The box's one button sits in its bottom right corner.
    eval "$(xdotool getwindowgeometry --shell "$id")"
    xdotool mousemove $((X + WIDTH - 50)) $((Y + HEIGHT - 25)) click 1
  else
    xdotool key "$1"
  fi
  expect_exit 1 "$1 in the box $2"
  echo "ok: $2: the box, closed with $1, status 1"
}

# Questions on the command line are answered without a display.
[ "$(env -u DISPLAY "$binary" --version)" = "democd $(sed -n 's/.*kFileVersionText\[\] = "\(.*\)";/\1/p' \
  "$source_dir/src/assets/Version.h")" ] || fail "--version without a display"
status=0
env -u DISPLAY "$binary" --bogus 2>/dev/null || status=$?
[ "$status" -eq 2 ] || fail "an unknown option gives status $status without a display, expected 2"
echo "ok: --version and a wrong command line are answered without a display"

start_xvfb 1024x768

# Nothing mounted, started in a folder without a disc: the box says what was
# looked for and where.
: >"$root/proc/self/mounts"
run_in "$home"
expect_no_disc_box Return "with no disc anywhere"
grep -q "data/menus.d" "$log" && grep -q "$home" "$log" && grep -q "/mnt" "$log" ||
  fail "the message does not say what was looked for and where: $(cat "$log")"
run_in "$home"
expect_no_disc_box Escape "with no disc anywhere"
run_in "$home"
expect_no_disc_box click "with no disc anywhere"

# One disc mounted, another mounted file system without one: straight to it.
printf '/dev/sr0 /media/ZARVINEX_12 iso9660 ro 0 0\n/dev/sdb1 /mnt iso9660 ro 0 0\n' \
  >"$root/proc/self/mounts"
run_in "$home"
wait_for_main_window "$first" "with one disc mounted"

# Two discs: the chooser lists both in the menu's grey boxes; the mouse
# lights the second in gold and a click opens the menu on it.
mounts_both >"$root/proc/self/mounts"
run_in "$home"
id=$(wait_for_window "Zarvinex DemoCD" 15) || fail "no chooser"
[ "$(window_size "$id")" = 560x124 ] || fail "the chooser is $(window_size "$id")"
eval "$(xdotool getwindowgeometry --shell "$id")"
for row in 0 1; do
  holds_colour $((X + 20)) $((Y + 42 + 33 * row)) 500 30 "#656565" ||
    fail "no grey box for disc $((row + 1))"
done
xdotool mousemove $((X + 200)) $((Y + 90))
wait_for_colour $((X + 16)) $((Y + 80)) 528 28 "#F5D200" ||
  fail "the second disc is not lit under the mouse"
holds_colour $((X + 16)) $((Y + 47)) 528 28 "#F5D200" && fail "the first disc is lit too"
xdotool click 1
wait_for_main_window "$second" "the second of two discs chosen with the mouse"

run_in "$home"
id=$(wait_for_window "Zarvinex DemoCD" 15) || fail "no chooser"
xdotool key Down Return
wait_for_main_window "$first" "the first of two discs chosen with the keyboard"

run_in "$home"
id=$(wait_for_window "Zarvinex DemoCD" 15) || fail "no chooser"
xdotool key Escape
expect_exit 1 "Escape in the chooser"
echo "ok: the chooser closed with Escape, status 1"

# Started in a disc's root, the program stays there whatever is mounted.
run_in "$first"
wait_for_main_window "$first" "started in a disc's root"

# The folder as an argument, from elsewhere: a path, and a file: URI as a
# desktop escapes it.
run_in "$home" "$second"
wait_for_main_window "$second" "a folder named by its path"
run_in "$home" "file://$(/usr/bin/python3 -c 'import sys, urllib.parse; print(urllib.parse.quote(sys.argv[1]))' "$second")"
wait_for_main_window "$second" "a folder named by a file: URI"
run_in "$home" "$home"
expect_no_disc_box Return "for a folder without data/menus.d"
run_in "$home" "$work/missing"
expect_no_disc_box Escape "for a folder that is not there"

# More discs than the screen has room for: the chooser fits the screen and
# its rows show a part of the list, moved by the wheel and the arrow keys.
stop_xvfb
start_xvfb 640x480
: >"$root/proc/self/mounts"
for n in $(seq -w 1 15); do
  mkdir -p "$root/mnt/D$n/data"
  printf '[Menu1]\r\nCaption=DISC %s\r\nAction=list\r\n' "$n" >"$root/mnt/D$n/data/menus.d"
  printf '/dev/sr%s /mnt/D%s iso9660 ro 0 0\n' "$n" "$n" >>"$root/proc/self/mounts"
done
run_in "$home"
id=$(wait_for_window "Zarvinex DemoCD" 15) || fail "no chooser for 15 discs"
eval "$(xdotool getwindowgeometry --shell "$id")"
[ "$Y" -ge 0 ] && [ $((Y + HEIGHT)) -le 480 ] || fail "the chooser of 15 discs is $WIDTH x $HEIGHT at $Y"
# Three steps of the wheel down, then a click on the bottom row: the list's
# last disc.
xdotool mousemove $((X + 200)) $((Y + HEIGHT - 35))
xdotool click 5 click 5 click 5 click 1
wait_for_main_window "$root/mnt/D15" "the last of 15 discs, scrolled to with the wheel"
run_in "$home"
wait_for_window "Zarvinex DemoCD" 15 >/dev/null || fail "no chooser for 15 discs"
xdotool key Up Up Return
wait_for_main_window "$root/mnt/D14" "the last but one of 15 discs, chosen with the arrow keys"
rm -r "$root/mnt"

# A disc that carries the program in its root, started from elsewhere.
: >"$root/proc/self/mounts"
cp "$binary" "$first/democd"
(cd "$home" && DEMOCD_SYSTEM_ROOT=$root exec "$first/democd" 2>"$log") &
shell=$!
wait_for_main_window "$first" "the program in the disc's root"
