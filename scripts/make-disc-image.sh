#!/bin/sh
# Makes an ISO 9660 image of a disc's root folder, to burn or to mount as a
# virtual drive, with xorriso (Debian package xorriso).
#
#     scripts/make-disc-image.sh [-V LABEL] DISC-ROOT OUT.iso
#
# The image holds the folder's files under three trees of names:
#
# - Rock Ridge, which Linux reads: every name byte for byte as in the folder,
#   UTF-8 or not, a Windows-1251 name included. Every file is readable by
#   everyone, and executable by everyone where the folder's copy has any
#   execute bit, so that autorun.sh and the demos' scripts run from the disc.
# - Joliet, which Windows reads: Unicode names of up to 103 characters (more
#   than the standard's 64; Windows reads them). The folder's names are read
#   as UTF-8, whatever the locale. Joliet cannot carry a name whose bytes are
#   not UTF-8, such as a Windows-1251 one: xorriso writes an underscore for
#   each byte that is not UTF-8 ("\xef\xf0\xe8\xec\xe5\xf0.txt" becomes
#   "______.txt") and tells apart names that then coincide by a digit before
#   the extension ("______0.txt", "______1.txt"). The script names such files
#   in a warning: renamed to UTF-8 they reach Windows whole, and the shell,
#   which matches a content file's Windows-1251 spelling to a UTF-8 name,
#   still finds them.
# - Plain ISO 9660 at level 3, for systems that read neither: names in
#   capitals cut to 31 characters, anything but letters and digits as "_".
#
# The volume label is LABEL, else the folder's name, in capitals. An ISO 9660
# volume id holds up to 32 letters A-Z, digits and "_": LABEL must keep to
# them; in the folder's name anything else becomes "_" (and a name with none
# of them gives DEMOCD). Joliet keeps the first 16 characters; xorriso warns
# when the label is longer.
set -u

program=make-disc-image

fail() {
  printf '%s: %s\n' "$program" "$1" >&2
  exit 1
}

usage() {
  printf 'usage: %s [-V LABEL] DISC-ROOT OUT.iso\n' "$program" >&2
  exit 2
}

label=
while [ $# -gt 0 ]; do
  case $1 in
    -V | --label)
      [ $# -ge 2 ] || usage
      label=$2
      shift 2
      ;;
    -h | --help) usage ;;
    --)
      shift
      break
      ;;
    -*) usage ;;
    *) break ;;
  esac
done
[ $# -eq 2 ] || usage
out=$2

[ -d "$1" ] || fail "no folder $1"
command -v xorriso >/dev/null 2>&1 || fail "xorriso is missing: install the Debian package xorriso"
# An absolute path: xorriso would take a folder whose name starts with "-" for an option.
root=$(CDPATH='' cd -- "$1" && pwd -P) || fail "cannot enter $1"

if [ -n "$label" ]; then
  label=$(printf '%s' "$label" | LC_ALL=C tr '[:lower:]' '[:upper:]')
  case $label in
    *[!A-Z0-9_]*) fail "the label $label may hold only letters A-Z, digits and _" ;;
  esac
  [ ${#label} -le 32 ] || fail "the label $label is longer than 32 characters"
else
  label=$(printf '%s' "${root##*/}" | LC_ALL=C tr '[:lower:]' '[:upper:]' | LC_ALL=C tr -c 'A-Z0-9_' '_' |
    tr -s '_' | cut -c 1-32 | sed 's/^_*//; s/_*$//')
  label=${label:-DEMOCD}
fi

not_utf8=$(cd "$root" && find . -print | LC_ALL=C.UTF-8 grep -a -v -x '.*')
if [ -n "$not_utf8" ]; then
  printf '%s: warning: these names are not UTF-8; Windows sees "_" in their place:\n%s\n' \
    "$program" "$not_utf8" >&2
fi

# -r: Rock Ridge with the owner root and only the read and execute bits.
xorriso -report_about WARNING -as mkisofs -r -J -joliet-long -iso-level 3 \
  -input-charset UTF-8 -V "$label" -o "$out" "$root" ||
  {
    rm -f -- "$out"
    fail "xorriso could not write $out"
  }
