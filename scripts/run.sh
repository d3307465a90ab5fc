#!/usr/bin/env bash
# Installs what is needed, builds Tolvena and starts it. Extra arguments go to the program.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTOLVENA_TESTS=OFF
cmake --build build -j "$(nproc)"
exec ./build/bin/tolvena "$@"
