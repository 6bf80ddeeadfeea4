#!/usr/bin/env bash
# Builds the benchmarks and the programs they run, optimised (no sanitizers), and runs each;
# they print their ratios.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DKVALITOR_BUILD_BENCH=ON \
      -DKVALITOR_BUILD_TESTS=OFF >/dev/null
cmake --build build-bench
for b in build-bench/bench/bench_*; do
    [ -x "$b" ] && [ "$(basename "$b")" != bench_bare_window ] && "$b" "$@"
done
bench/startup.sh build-bench/src/gui/kvalitor build-bench/bench/bench_bare_window
bench/memory.sh build-bench/src/cli/kvalitor-cli build-bench/bench/make_text_exam
bench/paper_memory.sh build-bench/src/cli/kvalitor-cli
