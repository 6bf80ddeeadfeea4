#!/usr/bin/env bash
# Installs what is missing, checks the formatting, builds everything from scratch with warnings
# as errors and the sanitizers, runs every test, then runs the fuzz targets for a bounded time.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
# Core's areas include only areas below their own, and never Qt.
python3 scripts/check-layers.py

# Every source is formatted as .clang-format says.
find src tests bench \( -name '*.cpp' -o -name '*.h' \) -print0 |
    xargs -0 clang-format --dry-run --Werror

jobs=$(nproc)
rm -rf build-test build-fuzz
cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=Debug \
      -DKVALITOR_WERROR=ON -DKVALITOR_SANITIZE=ON -DKVALITOR_BUILD_BENCH=ON
cmake --build build-test -j "$jobs"
ctest --test-dir build-test --output-on-failure -j "$jobs"

# The readers of outside files run under libFuzzer for about a minute in all.
if command -v clang++ >/dev/null 2>&1; then
    CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
          -DKVALITOR_FUZZ=ON -DKVALITOR_WERROR=ON
    cmake --build build-fuzz -j "$jobs"
    scripts/fuzz.sh build-fuzz "${KVALITOR_FUZZ_SECONDS:-60}"
else
    echo "clang++ not found: the fuzz targets are not run"
fi
echo "All tests passed."
