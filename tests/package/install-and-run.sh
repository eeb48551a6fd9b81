#!/usr/bin/env bash
# Builds the Debian package in a build folder, installs it on this system
# with apt-get, and tries the installed program from a folder outside the
# source tree: the desktop's validators accept its menu entry and metadata,
# democd-check finds no error on the installed sample disc, and democd shows
# that disc on a private X server, its main window mapped, and ends with
# status 0 after its first frame. A package this script installed is removed
# again at the end; one that was installed before stays, replaced by this one.
# Usage: tests/package/install-and-run.sh BUILD-DIR
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "$1" && pwd)

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

sudo=
[ "$(id -u)" -eq 0 ] || sudo=sudo
apt_get() {
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get -qq -o DPkg::Lock::Timeout=300 "$@" >"$work/apt.log" 2>&1
}

# Test runs of other work trees install the same package.
exec 9>>/tmp/democd-package-test.lock
flock -w 600 9 || fail "another package test holds /tmp/democd-package-test.lock"

work=$(mktemp -d)
installed_before=$(dpkg-query -W -f='${Status}' democd 2>/dev/null | grep -c ' installed$' || true)
shell=
watcher=
cleanup() {
  if [ -n "$shell" ]; then
    pkill -P "$shell" 2>/dev/null || true
    kill "$shell" 2>/dev/null || true
  fi
  [ -z "$watcher" ] || kill "$watcher" 2>/dev/null || true
  stop_xvfb
  if [ "$installed_before" -eq 0 ]; then
    apt_get remove -y democd || true
  fi
  rm -rf "$work"
}
. "$source_dir/scripts/xvfb.sh"
trap cleanup EXIT

rm -f "$build"/democd_*.deb
(cd "$build" && cpack -G DEB >"$work/cpack.log" 2>&1) || fail "cpack: $(cat "$work/cpack.log")"
debs=("$build"/democd_*.deb)
{ [ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ]; } || fail "cpack made ${debs[*]}"
apt_get install -y --reinstall "${debs[0]}" || fail "apt-get install: $(cat "$work/apt.log")"
echo "ok: $(basename "${debs[0]}") installs with apt-get"

# From here on only what the package installed: nothing of the source tree or
# the build folder, not even on PATH.
cd "$work"
export PATH=/usr/sbin:/usr/bin:/sbin:/bin
installed() {
  dpkg -L democd | grep -x "$1" || fail "the package installs no $1"
}

entry=$(installed '/usr/share/applications/.*\.desktop')
metainfo=$(installed '/usr/share/metainfo/.*\.metainfo\.xml')
said=$(desktop-file-validate "$entry" 2>&1) || fail "desktop-file-validate: $said"
[ -z "$said" ] || fail "desktop-file-validate: $said"
said=$(appstreamcli validate --no-net "$metainfo" 2>&1) || fail "appstreamcli validate: $said"
echo "ok: the installed menu entry and AppStream metadata validate"

# What a desktop asks when a disc made for Windows is inserted: the
# applications its MIME cache lists for the disc's content type.
offered=$(xdg-mime query default x-content/win32-software)
[ "$offered" = "$(basename "$entry")" ] ||
  fail "the desktop offers '$offered' for discs made for Windows, not $(basename "$entry")"
echo "ok: the desktop offers the shell for an inserted disc made for Windows"

disc=/usr/share/democd/sample-disc
status=0
democd-check "$disc" >"$work/report" 2>&1 || status=$?
[ "$status" -eq 0 ] || fail "democd-check $disc gives status $status: $(cat "$work/report")"
echo "ok: democd-check finds no error on the installed sample disc"

# The X server reports each window made, resized and mapped on it; xev
# listens from before the shell starts.
start_xvfb 1024x768
xev -root -event substructure -event property >"$work/events" 2>&1 &
watcher=$!
deadline=$((SECONDS + 10))
until grep -q DEMOCD_LISTENING "$work/events"; do
  [ "$SECONDS" -lt "$deadline" ] || fail "xev does not report the X server's events"
  xprop -root -f DEMOCD_LISTENING 8s -set DEMOCD_LISTENING yes
  sleep 0.05
done

# main_window_mapped: whether a window of the main window's 640 x 480 pixels
# was mapped on the screen.
main_window_mapped() {
  awk 'BEGIN { RS = "" }
    /^(Create|Configure)Notify/ && match($0, /window 0x[0-9a-f]+, \([-0-9]+,[-0-9]+\), width 640, height 480/) {
      id = substr($0, RSTART + 7); sub(/,.*/, "", id); sized[id] = 1
    }
    /^MapNotify/ && match($0, /event 0x[0-9a-f]+, window 0x[0-9a-f]+/) {
      id = substr($0, RSTART, RLENGTH); sub(/.* /, "", id); mapped[id] = 1
    }
    END { for (id in mapped) if (id in sized) found = 1; exit !found }' "$work/events"
}

export DEMOCD_EXIT_AFTER_FIRST_FRAME=1
(cd "$work" && exec democd "$disc") >"$work/shell.out" 2>&1 &
shell=$!
deadline=$((SECONDS + 30))
while kill -0 "$shell" 2>/dev/null; do
  [ "$SECONDS" -lt "$deadline" ] || fail "democd has not ended within 30 seconds"
  sleep 0.05
done
status=0
wait "$shell" || status=$?
shell=
[ "$status" -eq 0 ] || fail "democd $disc ends with status $status: $(cat "$work/shell.out")"
deadline=$((SECONDS + 5))
until main_window_mapped; do
  [ "$SECONDS" -lt "$deadline" ] || fail "no 640 x 480 window was mapped; the X server reported:
$(cat "$work/events")"
  sleep 0.05
done
echo "ok: democd shows the installed sample disc and ends after its first frame"
