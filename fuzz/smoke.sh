#!/usr/bin/env bash
# Runs one fuzz target over its seed corpus (which holds the regression cases)
# and then for a few seconds more; new inputs go to a scratch folder, so the
# corpus in the repository stays as it is.
# Usage: smoke.sh TARGET FUZZ_DIR SECONDS
set -euo pipefail
target=$1
dir=$2
seconds=$3
name=$(basename "$target")
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
args=(-max_total_time="$seconds" -print_final_stats=1 -artifact_prefix="$scratch/")
if [ -f "$dir/$name.dict" ]; then
    args+=(-dict="$dir/$name.dict")
fi
if ! "$target" "${args[@]}" "$scratch" "$dir/corpus/$name"; then
    for crash in "$scratch"/crash-* "$scratch"/leak-* "$scratch"/timeout-* "$scratch"/oom-*; do
        [ -f "$crash" ] || continue
        echo "$name: failing input (base64): $(base64 -w0 "$crash")" >&2
    done
    exit 1
fi
