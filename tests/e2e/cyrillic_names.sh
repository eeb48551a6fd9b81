#!/usr/bin/env bash
# A Russian disc on Linux, with the real program and its own launcher: the
# content files name files in Windows-1251 and in other letter case, while
# the disc stores the names in UTF-8 (as a Joliet or UDF mount shows them)
# or as Windows-1251 bytes (as a copy from a Windows disc keeps them).
# Clicking a list entry runs a Cyrillic-named script stored either way, and
# a Cyrillic-named document reaches xdg-open with the exact bytes of its
# name on disk.
set -euo pipefail
. "$(dirname "$0")/lib.sh"

disc=$(mktemp -d)
scratch+=("$disc")
record_xdg_open

# cp1251 TEXT: the text in Windows-1251 bytes.
cp1251() {
  printf '%s' "$1" | iconv -f UTF-8 -t CP1251
}

# content FILE: writes standard input to FILE in Windows-1251 with CR LF.
content() {
  iconv -f UTF-8 -t CP1251 | sed 's/$/\r/' >"$1"
}

mkdir -p "$disc/data" "$disc/демо" "$disc/$(cp1251 игры)" "$disc/Документы"
content "$disc/data/menus.d" <<'INI'
[Menu1]
Caption=ИГРЫ
Action=list
Parameter=СПИСОК.Д
Comment=Игры номера
[Main]
ActiveMenuItem=1
INI
content "$disc/data/список.д" <<'INI'
[@Main]
Title=Игры
[a utf-8 script]
ActionC=2
ActionB=ДЕМО\ЗАПУСК.SH
[b windows-1251 script]
ActionC=2
ActionB=Игры\старт.SH
[c document]
ActionC=1
ActionA=документы\прочти МЕНЯ.TXT
INI
utf8_script="демо/запуск.sh"
cp1251_script="$(cp1251 игры)/$(cp1251 СТАРТ).sh"
printf '#!/bin/sh\ntouch ran-utf-8\n' >"$disc/$utf8_script"
printf '#!/bin/sh\ntouch ran-windows-1251\n' >"$disc/$cp1251_script"
chmod +x "$disc/$utf8_script" "$disc/$cp1251_script"
echo text >"$disc/Документы/Прочти меня.txt"

# The list page lies at (324, 167) beside the centred main window; its
# first column starts at (16, 56) on a pitch of 17 pixels.
column_left=340
column_top=223

# click_entry LINE: starts the shell, lights the list entry on that line
# (0 is the first) and clicks it.
click_entry() {
  local top=$((column_top + 17 * $1))
  rm -f "$RECORD"
  start_shell "$disc"
  wait_for_window "ListForm" 15 >/dev/null || fail "the list page did not open"
  xdotool mousemove $((column_left + 20)) $((top + 8))
  wait_for_colour "$column_left" "$top" 200 17 '#F5D200' ||
    fail "entry $1 did not light up under the mouse"
  xdotool click 1
}

start_xvfb 1024x768

click_entry 0
wait_for_file "$disc/ran-utf-8" || fail "the script stored in UTF-8 did not run"
stop_shell
echo "ok: a script named in Windows-1251 and stored in UTF-8 runs in the disc's root"

click_entry 1
wait_for_file "$disc/ran-windows-1251" || fail "the script stored in Windows-1251 did not run"
stop_shell
echo "ok: a script stored under Windows-1251 bytes runs"

click_entry 2
wait_for_file "$RECORD" || fail "the document never reached xdg-open"
expected=$(printf '1\nДокументы/Прочти меня.txt\n' | od -An -tx1)
[ "$(od -An -tx1 <"$RECORD")" = "$expected" ] ||
  fail "xdg-open received: $(od -c <"$RECORD")"
stop_shell
echo "ok: a Cyrillic document reaches xdg-open with the bytes of its name on disk"
