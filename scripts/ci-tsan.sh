#!/usr/bin/env bash
# Builds the tests of the threaded code with ThreadSanitizer in build-tsan (or the folder that
# TSAN_BUILD_DIR names) and runs them whole: a table's save and load prepare and split their
# columns on threads of their own, and a load makes the tables' clock indexes on one, and a race
# there would corrupt data only now and then: Workers and ColumnTable (test_platform_files), the
# tables' index jobs (test_reminder_logic, test_acquaintance_logic) and the index itself
# (test_schedule), and the model's save written on a thread of its own (test_model_saves). Only
# those binaries and what they need are built.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
build="$root/${TSAN_BUILD_DIR:-build-tsan}"
binaries=(test_platform_files test_reminder_logic test_acquaintance_logic test_schedule
    test_model_saves)
# Line tables only (-g1), as in scripts/test.sh.
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-g1 \
    -DTOLVENA_WERROR=ON -DTOLVENA_TESTS=ON -DTOLVENA_TSAN=ON -DTOLVENA_UNITY=ON
cmake --build "$build" -j "$(nproc)" --target "${binaries[@]}"

export QT_QPA_PLATFORM=offscreen TZ=Europe/Bratislava LC_ALL=C.UTF-8
export TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1"
# A Column is one thread's by contract (Column.h): its own tests, a third of this run's time,
# would only repeat under ThreadSanitizer what scripts/test.sh has run.
export GTEST_FILTER='-Column.*'
bash scripts/test-whole.sh "$build" "${binaries[@]}"
