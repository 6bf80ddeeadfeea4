#!/usr/bin/env bash
# Runs every fuzz target of a fuzz build for a share of the given seconds, from the seed files.
set -euo pipefail
build=${1:-build-fuzz}
total=${2:-60}
cd "$(dirname "$0")/.."
targets=("$build"/tests/fuzz/fuzz_*)
[ -e "${targets[0]}" ] || { echo "no fuzz targets in $build"; exit 0; }
share=$(( total / ${#targets[@]} ))
[ "$share" -ge 5 ] || share=5
for t in "${targets[@]}"; do
    name=$(basename "$t")
    corpus="$build/corpus/$name"
    mkdir -p "$corpus"
    seeds="tests/fuzz/seeds/${name#fuzz_}"
    echo "fuzzing $name for ${share}s"
    if [ -d "$seeds" ]; then
        "$t" -max_total_time="$share" -rss_limit_mb=1024 -malloc_limit_mb=256 -timeout=10 \
             -print_final_stats=0 "$corpus" "$seeds" 2>"$build/$name.log" \
            || { tail -n 60 "$build/$name.log"; exit 1; }
    else
        "$t" -max_total_time="$share" -rss_limit_mb=1024 -malloc_limit_mb=256 -timeout=10 \
             -print_final_stats=0 "$corpus" 2>"$build/$name.log" \
            || { tail -n 60 "$build/$name.log"; exit 1; }
    fi
    grep -E "^(#[0-9]+\s+DONE|Done)" "$build/$name.log" | tail -n 1 || true
done
