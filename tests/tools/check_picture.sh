#!/usr/bin/env bash
# democd-check picture, run from the sample disc's root like the shell: the
# loader's messages and exit status, the kind and size of good pictures, and
# the two frames it draws.
set -euo pipefail
checker=$1
source_dir=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$source_dir/sample-disc"

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# expect STATUS OUTPUT ARGS...: the checker's exit status and first line.
expect() {
  local status=$1 output=$2 got=0 line
  shift 2
  line=$("$checker" picture "$@" 2>/dev/null | head -n 1) || true
  "$checker" picture "$@" >/dev/null 2>&1 || got=$?
  [ "$got" -eq "$status" ] || fail "picture $*: status $got, expected $status"
  [ "$line" = "$output" ] || fail "picture $*: printed '$line', expected '$output'"
}

printf '' >"$work/empty.jpg"
expect 0 "JPEG picture 640 x 480" 'data\Shots\Starfall1.JPG' "$work/out"
expect 0 "bitmap 320 x 240" 'data\shots\starfall4.bmp'
expect 0 "icon 32 x 32" 'data\icons\chess.ico'
expect 0 "JPEG picture 640 x 480" 'data\shots\starfall3.jx'
expect 0 "bitmap 200 x 150" 'DATA\SHOTS\ICEFRONT4.BX'
expect 0 "empty picture" 'data\shots\noext'
expect 1 "Unknown picture file extension (.gif)" 'data\shots\a.gif'
expect 1 "Cannot open file data\\shots\\missing.bmp" 'data\shots\missing.bmp'
expect 1 "JPEG picture 0 x 0" "$work/empty.jpg"
[ "$("$checker" picture "$work/empty.jpg" | tail -n 1)" = "JPEG error #41." ] ||
  fail "an empty JPEG is not reported as the error box would"

# A bitmap header declaring 20000 x 20000 pixels, which no memory a picture
# may take holds: the file says so beside the loader's message.
printf 'BM\0\0\0\0\0\0\0\0\66\0\0\0\50\0\0\0\40\116\0\0\40\116\0\0\1\0\30\0' >"$work/huge.bmp"
head -c 24 /dev/zero >>"$work/huge.bmp"
expect 1 "Bitmap image is not valid" "$work/huge.bmp"
[ "$("$checker" picture "$work/huge.bmp" | tail -n 1)" = "The file declares 20000 x 20000 \
pixels, more than the 67108864 pixels (256 MB) a picture may have." ] ||
  fail "a bitmap beyond the memory a picture may take is not named with its size"

[ "$(identify -format '%w x %h' "$work/out/rest.png")" = "125 x 94" ] || fail "rest.png size"
[ "$(identify -format '%w x %h' "$work/out/enlarged.png")" = "500 x 375" ] || fail "enlarged.png size"
echo "ok: democd-check picture"
