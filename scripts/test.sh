#!/usr/bin/env bash
# Installs what is needed, builds Tolvena with its tests (warnings are errors) and runs them.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTOLVENA_WERROR=ON -DTOLVENA_TESTS=ON
cmake --build build-test -j "$(nproc)"
cd build-test
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$(nproc)" --timeout 300
