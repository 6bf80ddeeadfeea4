#!/usr/bin/env bash
# Installs what is missing, builds the program and starts it. Arguments go to the program.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKVALITOR_BUILD_TESTS=OFF >/dev/null
cmake --build build --target kvalitor kvalitor-cli
exec build/src/gui/kvalitor "$@"
