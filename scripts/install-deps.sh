#!/usr/bin/env bash
# Installs every Debian package that building, running and testing the shell
# need. Safe to run again: when everything is present it prints nothing.
set -euo pipefail

packages=(
  # build
  build-essential cmake ninja-build ccache pkg-config
  qt6-base-dev qt6-qpa-plugins libqt6opengl6-dev libfontconfig-dev
  libjpeg62-turbo-dev
  # the window-manager hints Qt does not write go to the X server through xcb
  libxcb1-dev
  # the disc checker deflates its page pictures with libdeflate
  libdeflate-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  # djpeg, for the JPEG reader's reference pixels (tests/data/jpeg/make-reference-hashes.py)
  libjpeg-turbo-progs
  # fuzzing
  clang libclang-rt-14-dev
  # running on X11 and end-to-end tests
  xvfb xauth x11-utils xdotool imagemagick python3 python3-xlib
  # a real window manager for the end-to-end tests that need one
  openbox
  # the screen reader's end-to-end test: a session bus, the accessibility bus
  # and registry it starts, and the AT-SPI client library for Python
  dbus-daemon at-spi2-core python3-gi gir1.2-atspi-2.0
  # the desktop opener the shell hands documents, folders and addresses to
  xdg-utils
  # free fonts behind the substitution table
  fonts-dejavu-core fonts-liberation fonts-paratype
  # the PostScript faces a reader's printing system brings, whose "Symbol"
  # stand-in is laid out by Unicode rather than as a Windows symbol font
  fonts-urw-base35
  # printing tests: a private CUPS scheduler, and reading back what was printed
  cups-daemon cups-client poppler-utils
  # disc images, and checking and building the installable package and its
  # manual pages
  xorriso desktop-file-utils appstream dpkg-dev file man-db
  # mounting a disc image without the kernel's ISO 9660 driver, for the end-to-end tests
  fuseiso
  # asset generation and font tests
  python3-pil python3-fonttools
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q '^install ok installed$'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
