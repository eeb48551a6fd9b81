#!/bin/sh
# Shows this disc's menu with the Zarvinex DemoCD shell.
case $0 in
  */*) root=${0%/*} ;;
  *) root=. ;;
esac
root=$(CDPATH='' cd -- "${root:-/}" && pwd -P) || exit 1
if command -v democd >/dev/null 2>&1; then
  cd "$root" && exec democd "$root"
fi
message="To show this disc's menu, install the package democd."
printf '%s\n' "$message" >&2
if [ -n "${DISPLAY:-}" ] && command -v xmessage >/dev/null 2>&1; then
  xmessage -center "$message"
fi
exit 1
