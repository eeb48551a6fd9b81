#!/usr/bin/env bash
# with-cups.sh COMMAND...: runs a command with a private CUPS scheduler whose
# default queue "Recorder" records every job instead of printing it. The
# command finds the scheduler through CUPS_SERVER, as every CUPS client does,
# and the records in DEMOCD_PRINT_RECORD: job-N.title holds the job's title
# and appears once job-N.data holds what the program sent.
set -euo pipefail

dir=$(mktemp -d)
# The scheduler's helpers run as its own user and must reach the folder.
chmod 755 "$dir"
mkdir -p "$dir"/{spool,tmp,cache,state,log,out,bin/backend}
chmod 777 "$dir/out" "$dir/tmp"
for part in filter cgi-bin daemon monitor notifier; do
  ln -s "/usr/lib/cups/$part" "$dir/bin/$part"
done
cat >"$dir/bin/backend/record" <<SCRIPT
#!/bin/sh
if [ \$# -eq 0 ]; then
  echo 'direct record "Unknown" "Recording printer"'
  exit 0
fi
cat "\${6:--}" >"$dir/out/job-\$1.data"
printf '%s\n' "\$3" >"$dir/out/job-\$1.title.tmp"
mv "$dir/out/job-\$1.title.tmp" "$dir/out/job-\$1.title"
SCRIPT
# Mode 700 makes the scheduler run the backend as root, who owns the folder.
chmod 700 "$dir/bin/backend/record"
cat >"$dir/cupsd.conf" <<CONF
Listen $dir/cups.sock
Browsing No
LogLevel warn
DefaultAuthType None
WebInterface No
<Location />
  Order allow,deny
  Allow all
</Location>
CONF
cat >"$dir/cups-files.conf" <<CONF
ServerRoot $dir
ServerBin $dir/bin
RequestRoot $dir/spool
TempDir $dir/tmp
CacheDir $dir/cache
StateDir $dir/state
AccessLog $dir/log/access_log
ErrorLog $dir/log/error_log
PageLog $dir/log/page_log
CONF

/usr/sbin/cupsd -f -c "$dir/cupsd.conf" -s "$dir/cups-files.conf" &
cupsd=$!
trap 'kill "$cupsd" 2>/dev/null || true; wait "$cupsd" 2>/dev/null || true; rm -rf "$dir"' EXIT

export CUPS_SERVER="$dir/cups.sock"
export DEMOCD_PRINT_RECORD="$dir/out"
for _ in $(seq 100); do
  lpstat -r >/dev/null 2>&1 && break
  sleep 0.1
done
lpstat -r >/dev/null 2>&1 || { echo "the private CUPS scheduler did not start" >&2; exit 1; }
# A raw queue hands the program's own document to the backend unchanged.
lpadmin -p Recorder -E -v record:/ -m raw 2>/dev/null
lpadmin -d Recorder

"$@"
