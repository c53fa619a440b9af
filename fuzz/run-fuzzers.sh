#!/usr/bin/env bash
# Runs every fuzz target of a fuzz build for a while, each starting from its seed corpus (new
# inputs go to a scratch folder, never into the repository). Usage: run-fuzzers.sh BUILD SECONDS
set -euo pipefail
build=$(cd "$1" && pwd) seconds=$2
here=$(cd "$(dirname "$0")" && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
# Targets that keep settings or files keep them here, never in the user's own folders.
export HOME=$scratch/home XDG_CONFIG_HOME=$scratch/home/.config XDG_DATA_HOME=$scratch/home/.local/share \
  XDG_CACHE_HOME=$scratch/home/.cache XDG_STATE_HOME=$scratch/home/.local/state
mkdir -p "$HOME"
findings=$build/fuzz-findings
mkdir -p "$findings"
status=0
for program in "$build"/bin/fuzz_*; do
  target=${program##*/fuzz_}
  mkdir -p "$scratch/$target"
  echo "== $target for ${seconds}s"
  if ! (cd "$scratch" && "$program" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=4096 \
        -artifact_prefix="$findings/$target-" \
        -print_final_stats=1 "$scratch/$target" "$here/corpus/$target" 2>"$scratch/$target.log"); then
    tail -n 40 "$scratch/$target.log"
    echo "== $target FAILED; the input that failed is kept in $findings"
    status=1
  else
    grep -E "^stat::number_of_executed_units|^stat::peak_rss" "$scratch/$target.log" || true
  fi
done
exit $status
