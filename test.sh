#!/usr/bin/env bash
# Installs what is missing, builds the program with its tests (a normal
# build, an AddressSanitizer + UndefinedBehaviorSanitizer build of the unit
# tests, and the fuzz targets with clang, the metafile player's with Qt),
# runs every test through CTest, and then builds the Debian package, installs
# it and runs the installed program.
set -euo pipefail
cd "$(dirname "$0")"

./scripts/install-deps.sh

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build

cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DDEMOCD_QT=OFF -DDEMOCD_SANITIZE=ON >/dev/null
cmake --build build-asan

CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DDEMOCD_QT=OFF -DDEMOCD_FUZZ=ON >/dev/null
cmake --build build-fuzz

# The metafile player with Qt: only the program's own libraries are instrumented.
CC=clang CXX=clang++ cmake -S . -B build-fuzz-qt -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DDEMOCD_QT=OFF -DDEMOCD_FUZZ_QT=ON >/dev/null
cmake --build build-fuzz-qt

status=0
ctest --test-dir build --output-on-failure -j "$(nproc)" || status=1
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build-asan --output-on-failure -j "$(nproc)" || status=1
ctest --test-dir build-fuzz --output-on-failure -j "$(nproc)" || status=1
ctest --test-dir build-fuzz-qt --output-on-failure -j "$(nproc)" || status=1
tests/package/install-and-run.sh build || status=1
exit "$status"
