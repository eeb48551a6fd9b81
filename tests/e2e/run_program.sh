#!/usr/bin/env bash
# The program's own launcher on a real X server: a document reaches xdg-open
# as one argument with its resolved name, an executable script on the disc
# runs, and a name holding shell syntax runs nothing. The probe shows a form,
# hands its argument over and reports whether the form was minimised.
set -euo pipefail
. "$(dirname "$0")/lib.sh"

disc=$(mktemp -d)
scratch+=("$disc")
record_xdg_open

mkdir -p "$disc/Demo Game" "$disc/data"
echo text >"$disc/Demo Game/Read Me.txt"
printf '#!/bin/sh\ntouch "$(pwd)/ran"\n' >"$disc/data/setup.sh"
chmod +x "$disc/data/setup.sh"

# run_probe COMMAND: the probe on the disc; fails unless it minimised its form.
run_probe() {
  rm -f "$RECORD"
  (cd "$disc" && "$binary" "$1") || fail "the probe did not minimise its form for '$1'"
}

start_xvfb 1024x768

run_probe 'demo game\read me.txt'
wait_for_file "$RECORD" || fail "the document never reached xdg-open"
[ "$(cat "$RECORD")" = $'1\nDemo Game/Read Me.txt' ] ||
  fail "xdg-open received: $(cat "$RECORD")"
echo "ok: a document reaches xdg-open as one argument with its resolved name"

run_probe 'DATA\SETUP.SH'
wait_for_file "$disc/ran" || fail "the executable script did not run"
[ ! -e "$RECORD" ] || fail "the executable script went to xdg-open"
echo "ok: an executable script on the disc runs in the disc's root"

for command in 'a;touch injected' '$(touch injected)' '`touch injected`'; do
  run_probe "$command"
  wait_for_file "$RECORD" || fail "'$command' never reached xdg-open"
  [ "$(cat "$RECORD")" = "1"$'\n'"$command" ] || fail "xdg-open received: $(cat "$RECORD")"
done
# A shell would have split the names before xdg-open saw them, so the records
# above already show that none ran; nothing was created either.
[ ! -e "$disc/injected" ] || fail "a name with shell syntax ran a command"
echo "ok: names with shell syntax reach xdg-open whole and run nothing"
