#!/usr/bin/env bash
# Builds the release programs and makes the Debian package kvalitor_VERSION_ARCH.deb in
# build-package/. Install it with: sudo apt install ./build-package/kvalitor_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build-package -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
    -DKVALITOR_BUILD_TESTS=OFF >/dev/null
cmake --build build-package
(cd build-package && cpack -G DEB)
ls -1 build-package/kvalitor_*.deb
