# What the end-to-end scripts share: a private X server, the shell started
# from the sample disc, failing with a message, and the shell's ending.
# Source it with the binary and the source folder as $1 and $2.
binary=$1
source_dir=$2
. "$source_dir/scripts/xvfb.sh"

shell=
cleanup() {
  [ -n "$shell" ] && kill "$shell" 2>/dev/null || true
  stop_xvfb
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# start_shell: runs the shell with the sample disc as working directory.
start_shell() {
  (cd "$source_dir/sample-disc" && exec "$binary") &
  shell=$!
}

# expect_clean_exit WHAT: the shell ends within a second with status 0.
expect_clean_exit() {
  local waited=0 status=0
  while kill -0 "$shell" 2>/dev/null; do
    [ "$waited" -lt 10 ] || fail "the program did not end within a second of $1"
    sleep 0.1
    waited=$((waited + 1))
  done
  wait "$shell" || status=$?
  shell=
  [ "$status" -eq 0 ] || fail "the program ended with status $status after $1"
}
