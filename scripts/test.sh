#!/usr/bin/env bash
# Installs what is needed, builds Tolvena with its tests in build-sanitize (Debug, warnings are
# errors, AddressSanitizer and UndefinedBehaviorSanitizer, which halt at their first report, each
# target's units compiled in batches, see CONTRIBUTING.md) and runs them: every test in a process
# of its own, as ctest runs them, then every test binary whole once, which fails a test that
# passes only alone. Also checks the commit-msg hook and points git at it
# (scripts/install-hooks.sh). TEST_BUILD_DIR names another build folder.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-hooks.sh
bash scripts/deps.sh
build="$(pwd)/${TEST_BUILD_DIR:-build-sanitize}"
# Line tables only (-g1): they are what a sanitizer needs to name the file and line of a report,
# and the full debug information took a sixth of the build (for a debugger, build-test has it).
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-g1 \
    -DTOLVENA_WERROR=ON -DTOLVENA_TESTS=ON -DTOLVENA_SANITIZE=ON -DTOLVENA_UNITY=ON
cmake --build "$build" -j "$(nproc)"
# Twice as many tests at once as there are cores: many of them wait on a server or a program
# they started for much of their time, and one per core left a two-core machine a third idle.
jobs=$(($(nproc) * 2))
# Leaks are looked for when each binary ends its whole run below, which covers every test once;
# looked for at the end of each test's own process as well, they took a tenth of ctest's time.
(cd "$build" && ASAN_OPTIONS=detect_leaks=0 QT_QPA_PLATFORM=offscreen \
    ctest --output-on-failure -j "$jobs" --timeout 300)
TEST_JOBS=${TEST_JOBS:-$jobs} bash scripts/test-whole.sh "$build"
bash scripts/hooks/test-commit-msg.sh
