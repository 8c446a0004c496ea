#!/usr/bin/env bash
# One fuzz target's CTest run: replays every file under its regression folder,
# then fuzzes from its seeds (files or globs, taken when the run starts) for
# FUZZ_SECONDS (default 20). The longest input is that of the largest seed
# (the real files whole), or FUZZ_MAX_LEN when larger, at least 4 KB. Each
# run starts from the seeds alone (the game's targets replay a corpus slowly);
# FUZZ_KEEP_CORPUS=1 goes on from the corpus of the earlier runs. Any finding
# fails the run; libFuzzer leaves the input that shows it under <work>/findings/.
# usage: run_fuzzer.sh <target> <regression folder> <work folder> <seed>...
set -uo pipefail
target=$1 regressions=$2 work=$3
shift 3
seconds=${FUZZ_SECONDS:-20}
options=(-rss_limit_mb=2048 -timeout=10)

[ "${FUZZ_KEEP_CORPUS:-0}" = 1 ] || rm -rf "$work/corpus"
mkdir -p "$work/findings" "$work/corpus"
status=0

shopt -s nullglob globstar
replays=("$regressions"/**/*)
files=()
for f in "${replays[@]}"; do [ -f "$f" ] && files+=("$f"); done
if [ ${#files[@]} -gt 0 ]; then
  echo "replaying ${#files[@]} regression inputs from $regressions"
  "$target" "${options[@]}" -artifact_prefix="$work/findings/" "${files[@]}" || status=1
fi

# Seeds: the files as they are.
seeds="$work/seeds"
rm -rf "$seeds"
mkdir -p "$seeds"
count=0
max_len=4096
[ "${FUZZ_MAX_LEN:-0}" -gt "$max_len" ] && max_len=$FUZZ_MAX_LEN
for pattern in "$@"; do
  for f in $pattern; do
    [ -f "$f" ] || continue
    count=$((count + 1))
    cp "$f" "$seeds/$count-$(basename "$f")"
    len=$(stat -c %s "$f")
    [ "$len" -gt "$max_len" ] && max_len=$len
  done
done
echo "fuzzing for ${seconds} s from $count seeds, inputs up to $max_len bytes"
"$target" "${options[@]}" -max_len="$max_len" -max_total_time="$seconds" -print_final_stats=1 \
  -artifact_prefix="$work/findings/" "$work/corpus" "$seeds" || status=1
exit $status
