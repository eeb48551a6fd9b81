#!/usr/bin/env bash
# Builds the shell and runs it on the bundled sample disc. Without a display
# it runs on a private X server, saves the first screen to
# build/first-screen.png and ends the program after a few seconds.
set -euo pipefail
cd "$(dirname "$0")"
root=$(pwd)

./scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build --target democd

if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  cd sample-disc
  exec "$root/build/democd"
fi

. scripts/xvfb.sh
trap stop_xvfb EXIT
start_xvfb 1024x768
(cd sample-disc && exec "$root/build/democd") &
shell=$!
if wait_for_window "Zarvinex DemoCD" 15 >/dev/null; then
  sleep 2
  import -window root "$root/build/first-screen.png"
  echo "No display here: the first screen is in build/first-screen.png"
else
  echo "The main window did not appear" >&2
fi
kill "$shell" 2>/dev/null || true
wait "$shell" 2>/dev/null || true
