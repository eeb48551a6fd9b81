#!/usr/bin/env bash
# tests/fuzz/run.sh SECONDS [TARGET...]
#
# Runs the fuzz targets (all, or those named) for SECONDS each, from the clang fuzzing builds
# (build-fuzz/, and build-fuzz-qt/ for the metafile player), configuring and building them as
# test.sh does. Each target reads the seeds its CTest run reads; the inputs it finds that reach
# code none of those seeds and none of the inputs kept so far reach are added to
# tests/fuzz/corpus/<target>/, minimised by libFuzzer's merge, which CTest then reads as seeds
# too. An input that crashes a target is kept in build-fuzz*/fuzz-findings/<target>/, never in
# the corpus. Prints each target's executions per second; exits 1 when a target failed.
set -euo pipefail
cd "$(dirname "$0")/../.."
root=$PWD

usage() {
  echo "usage: tests/fuzz/run.sh SECONDS [TARGET...]" >&2
  exit 2
}
[[ $# -ge 1 && $1 =~ ^[0-9]+$ && $1 -gt 0 ]] || usage
seconds=$1
shift

export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$(dirname "$root")}

# The player's target draws through Qt and lives in a build of its own.
build_of() {
  if [[ $1 == fuzz_metafile_player ]]; then echo build-fuzz-qt; else echo build-fuzz; fi
}

prepare() {
  local build=$1 option=-DDEMOCD_FUZZ=ON
  [[ $build == build-fuzz-qt ]] && option=-DDEMOCD_FUZZ_QT=ON
  if [[ ! -f $build/build.ninja ]]; then
    CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DDEMOCD_QT=OFF "$option" >/dev/null
  fi
  cmake --build "$build" -j2 >/dev/null
}

# "name<TAB>executable<TAB>seed folders…" for each fuzz test CTest knows in a build.
list_targets() {
  ctest --test-dir "$1" -L fuzz --show-only=json-v1 | /usr/bin/python3 -c '
import json, sys
for test in json.load(sys.stdin)["tests"]:
    command = test["command"]
    folders = [arg for arg in command[1:] if not arg.startswith("-")]
    # The first folder is the run'\''s writable corpus in the build folder.
    print("\t".join([test["name"], command[0]] + folders[1:]))
'
}

builds=()
if [[ $# -eq 0 ]]; then
  builds=(build-fuzz build-fuzz-qt)
else
  for target in "$@"; do
    build=$(build_of "$target")
    [[ " ${builds[*]} " == *" $build "* ]] || builds+=("$build")
  done
fi

declare -A line_of
for build in "${builds[@]}"; do
  prepare "$build"
  while IFS= read -r line; do
    line_of[${line%%$'\t'*}]=$line
  done < <(list_targets "$build")
done

targets=("$@")
if [[ ${#targets[@]} -eq 0 ]]; then
  mapfile -t targets < <(printf '%s\n' "${!line_of[@]}" | sort)
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

status=0
report=()
for target in "${targets[@]}"; do
  if [[ -z ${line_of[$target]:-} ]]; then
    echo "no fuzz target $target (known: $(printf '%s\n' "${!line_of[@]}" | sort | tr '\n' ' '))" >&2
    status=1
    continue
  fi
  IFS=$'\t' read -r -a fields <<<"${line_of[$target]}"
  executable=${fields[1]}
  kept=$root/tests/fuzz/corpus/$target
  # CTest reads the kept inputs as seeds once they exist; here they are named apart.
  seeds=()
  for folder in "${fields[@]:2}"; do
    [[ $folder == "$kept" ]] || seeds+=("$folder")
  done
  found=$work/$target/found
  known=$work/$target/known
  findings=$root/$(build_of "$target")/fuzz-findings/$target
  mkdir -p "$kept" "$found" "$known" "$findings"

  echo "== $target: $seconds s" >&2
  log=$work/$target/log
  if ! "$executable" -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=10 \
    -print_final_stats=1 -artifact_prefix="$findings/" "$found" "$kept" "${seeds[@]}" \
    >"$log" 2>&1; then
    tail -n 30 "$log" >&2
    echo "$target failed; its input is in $findings" >&2
    status=1
  fi
  executions=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
  per_second=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -n 1)

  # The merge keeps an input only when it adds coverage to what the folder it merges into holds
  # already: the seeds and the kept inputs, each named by its content as libFuzzer names them.
  while IFS= read -r -d '' file; do
    cp "$file" "$known/$(sha1sum <"$file" | cut -c1-40)"
  done < <(find "$kept" "${seeds[@]}" -type f -print0)
  find "$known" -type f -printf '%f\n' | sort >"$work/$target/before"
  "$executable" -merge=1 -rss_limit_mb=2048 -timeout=10 "$known" "$found" >"$log.merge" 2>&1 || {
    tail -n 20 "$log.merge" >&2
    status=1
  }
  added=0
  while IFS= read -r name; do
    cp "$known/$name" "$kept/$name"
    added=$((added + 1))
  done < <(find "$known" -type f -printf '%f\n' | sort | comm -13 "$work/$target/before" -)
  # An empty folder is not kept.
  rmdir "$kept" 2>/dev/null || true
  report+=("$(printf '%-24s %12s %10s %6s %10s' "$target" "${executions:-?}" \
    "${per_second:-?}" "$added" "$(du -sb "$kept" 2>/dev/null | cut -f1 || echo 0)")")
done

printf '%-24s %12s %10s %6s %10s\n' target executions exec/s new 'kept bytes'
printf '%s\n' "${report[@]}"
exit "$status"
