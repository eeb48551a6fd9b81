# What the end-to-end scripts share: a private X server, the shell started
# from the sample disc, failing with a message, and the shell's ending.
# Source it with the binary and the source folder as $1 and $2.
binary=$1
source_dir=$2
. "$source_dir/scripts/xvfb.sh"

shell=
wm=
# Folders made by the helpers below, removed on exit.
scratch=()
cleanup() {
  [ -n "$shell" ] && kill "$shell" 2>/dev/null || true
  [ -n "$wm" ] && kill "$wm" 2>/dev/null || true
  stop_xvfb
  [ ${#scratch[@]} -eq 0 ] || rm -rf "${scratch[@]}"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# holds_colour X Y WIDTH HEIGHT COLOUR: whether a screen rectangle holds a
# pixel of a colour (#RRGGBB).
holds_colour() {
  local pixels
  pixels=$(import -window root -crop "$3x$4+$1+$2" -depth 8 txt:-)
  grep -q "$5" <<<"$pixels"
}

# wait_for_colour X Y WIDTH HEIGHT COLOUR [SECONDS]: waits until the
# rectangle holds a pixel of the colour.
wait_for_colour() {
  local deadline=$((SECONDS + ${6:-5}))
  until holds_colour "$1" "$2" "$3" "$4" "$5"; do
    [ "$SECONDS" -lt "$deadline" ] || return 1
    sleep 0.05
  done
}

# wait_until SECONDS COMMAND...: polls until the command succeeds.
wait_until() {
  local deadline=$((SECONDS + $1))
  shift
  until "$@"; do
    [ "$SECONDS" -lt "$deadline" ] || return 1
    sleep 0.05
  done
}

# wait_for_file FILE [SECONDS]: waits until the file exists.
wait_for_file() {
  local deadline=$((SECONDS + ${2:-5}))
  until [ -e "$1" ]; do
    [ "$SECONDS" -lt "$deadline" ] || return 1
    sleep 0.05
  done
}

# record_xdg_open: puts a recording xdg-open first on PATH. Each time it
# runs it writes its argument count and first argument, one a line, to the
# file $RECORD, which appears whole.
record_xdg_open() {
  local bin
  bin=$(mktemp -d)
  cat >"$bin/xdg-open" <<'SCRIPT'
#!/bin/sh
printf '%s\n' "$#" "$1" >"$RECORD.tmp" && mv "$RECORD.tmp" "$RECORD"
SCRIPT
  chmod +x "$bin/xdg-open"
  export PATH="$bin:$PATH"
  export RECORD="$bin/args"
  scratch+=("$bin")
}

# start_openbox: runs Openbox on the display with its default configuration
# and returns once it manages new windows. Start the shell only then: its
# windows become viewable (wait_for_window) only inside Openbox's frames, so
# the first click reaches them. Two earlier moments lose it. Openbox names
# itself on the root window (_NET_SUPPORTING_WM_CHECK) tens of milliseconds
# before it manages windows, and a window mapped in between is never managed
# and never shows. A window already on screen when Openbox starts is
# unmapped and reparented into a frame, and a click in that moment reaches
# the root window, not the program. The command Openbox runs once its
# start-up is done is the signal.
start_openbox() {
  local config ready
  config=$(mktemp -d)
  scratch+=("$config")
  ready="$config/ready"
  XDG_CONFIG_HOME="$config" openbox --sm-disable --startup "touch $ready" >/dev/null 2>&1 &
  wm=$!
  wait_for_file "$ready" 10 || fail "Openbox did not start"
}

# start_shell [DISC]: runs the shell with a disc's root (the sample disc
# unless given) as working directory.
start_shell() {
  (cd "${1:-$source_dir/sample-disc}" && exec "$binary") &
  shell=$!
}

window_size() {
  xdotool getwindowgeometry "$1" | awk '/Geometry:/ {print $2}'
}

# wait_for_menu_window: prints the id of the main window once it shows; the
# program's boxes bear the same title.
wait_for_menu_window() {
  local id deadline=$((SECONDS + 15))
  until id=$(wait_for_window "Zarvinex DemoCD" 1) && [ "$(window_size "$id")" = 640x480 ]; do
    [ "$SECONDS" -lt "$deadline" ] || return 1
  done
  echo "$id"
}

# wait_for_main_window DISC-ROOT WHAT: the menu window shows, the program
# runs in the disc's root, and it is ended.
wait_for_main_window() {
  wait_for_menu_window >/dev/null || fail "no menu window $2"
  [ "$(readlink "/proc/$shell/cwd")" = "$1" ] ||
    fail "$2: the program runs in $(readlink "/proc/$shell/cwd"), expected $1"
  stop_shell
  echo "ok: $2"
}

# stop_shell: ends the shell started last.
stop_shell() {
  if [ -n "$shell" ]; then
    kill "$shell" 2>/dev/null || true
    wait "$shell" 2>/dev/null || true
    shell=
  fi
}

# expect_exit STATUS WHAT: the shell ends with that status. It ends at once;
# the deadline leaves room for a machine busy with other builds and tests.
expect_exit() {
  local deadline=$((SECONDS + 5)) status=0
  while kill -0 "$shell" 2>/dev/null; do
    [ "$SECONDS" -lt "$deadline" ] || fail "the program did not end within 5 seconds of $2"
    sleep 0.05
  done
  wait "$shell" || status=$?
  shell=
  [ "$status" -eq "$1" ] || fail "the program ended with status $status after $2, expected $1"
}

# expect_clean_exit WHAT: the shell ends with status 0.
expect_clean_exit() {
  expect_exit 0 "$1"
}
