#!/usr/bin/env bash
# A disc as a reader meets it: an ISO image of the sample disc, made with
# scripts/make-disc-image.sh and mounted with fuseiso where desktops mount
# removable media. The program, started in the reader's home folder without
# an argument, finds it through the system's own mount table; the disc's
# autorun.sh and the desktop entry's command line start it there too. The
# test runs in a mount namespace of its own with a scratch file system over
# /media, so the system's mounts never change.
set -euo pipefail
if [ -z "${DEMOCD_PRIVATE_MOUNTS:-}" ]; then
  if ! unshare --mount --propagation private true 2>/dev/null || ! command -v fuseiso >/dev/null; then
    echo "skipped: mounting needs a private mount namespace (root) and fuseiso"
    exit 77
  fi
  DEMOCD_PRIVATE_MOUNTS=1 exec unshare --mount --propagation private "$0" "$@"
fi
. "$(dirname "$0")/lib.sh"

work=$(mktemp -d)
scratch+=("$work")
home=$work/home
disc=/media/ZARVINEX_12
mkdir -p "$home" "$work/bin"
mount -t tmpfs democd-test-media /media
"$source_dir/scripts/make-disc-image.sh" -V ZARVINEX_12 "$source_dir/sample-disc" "$work/disc.iso" \
  >/dev/null 2>&1 || fail "no disc image"
mkdir "$disc"
fuseiso "$work/disc.iso" "$disc" || fail "fuseiso cannot mount the image"
trap 'cleanup; fusermount -u "$disc" 2>/dev/null || true' EXIT
grep -q " $disc fuse" /proc/self/mounts || fail "the mount table does not list $disc"

start_xvfb 1024x768

(cd "$home" && exec "$binary") &
shell=$!
wait_for_menu_window >/dev/null || fail "no menu window for the mounted disc"
# Its pages read from the image: the games list and the hit's item page.
xdotool mousemove 252 243 click 1
wait_for_window "ListForm" 5 >/dev/null || fail "the games list did not open from the image"
xdotool mousemove 252 309 click 1
wait_for_window "Item Page" 5 >/dev/null || fail "the item page did not open from the image"
xdotool key Escape 2>/dev/null || true
[ "$(readlink "/proc/$shell/cwd")" = "$disc" ] || fail "the program runs in $(readlink "/proc/$shell/cwd")"
stop_shell
echo "ok: started in the home folder, the program shows the mounted disc image"

# The freedesktop autostart convention: the desktop runs the medium's
# autorun.sh, which starts the installed program (here the built one, first
# on PATH) on the disc.
ln -s "$binary" "$work/bin/democd"
(cd "$home" && PATH="$work/bin:$PATH" exec "$disc/autorun.sh") &
shell=$!
wait_for_main_window "$disc" "the disc's autorun.sh starts the program on the disc"

# A desktop's "disc inserted" prompt runs the entry's command line with %u
# as the medium's URI.
command=$(sed -n 's/^Exec=//p' "$source_dir/src/assets/democd.desktop")
command=${command/democd/$binary}
command=${command/\%u/file://$disc}
(cd "$home" && exec $command) &
shell=$!
wait_for_main_window "$disc" "the desktop entry's command line with the medium's URI"
