#!/usr/bin/env bash
# Installs what is needed, builds Tolvena with its tests (warnings are errors) and runs them.
# Also checks the commit-msg hook and points git at it (scripts/install-hooks.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-hooks.sh
bash scripts/deps.sh
cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTOLVENA_WERROR=ON -DTOLVENA_TESTS=ON
cmake --build build-test -j "$(nproc)"
(cd build-test && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$(nproc)" --timeout 300)
bash scripts/hooks/test-commit-msg.sh
