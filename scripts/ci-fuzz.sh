#!/usr/bin/env bash
# Builds every fuzz target that fuzz/CMakeLists.txt defines with clang in build-fuzz and runs
# each briefly: it replays every seed (fuzz/corpus/<target>/) first, then fuzzes from them for
# FUZZ_SECONDS, 5 unless set (set more for a longer search). A crash, a leak, a sanitizer report
# or a hang fails the run and leaves the input that caused it in build-fuzz/fuzz/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${FUZZ_SECONDS:-5}
build=build-fuzz
# -O1 with line tables, as libFuzzer's documentation advises: quicker to compile than -O2 -g,
# and a finding still names its line.
CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -gline-tables-only -DNDEBUG" -DTOLVENA_UNITY=ON \
    -DTOLVENA_FUZZ=ON -DTOLVENA_TESTS=OFF -DTOLVENA_FUZZ_SECONDS="$seconds"
cmake --build "$build" -j "$(nproc)" --target fuzzers
count=$(ctest --test-dir "$build" -N -L fuzz | sed -n 's/^Total Tests: //p')
if [ "${count:-0}" -eq 0 ]; then
    echo "ci-fuzz: the build defines no fuzz target" >&2
    exit 1
fi
ctest --test-dir "$build" -L fuzz -j "$(nproc)" --output-on-failure
echo "ci-fuzz: $count fuzz targets replayed their seeds and ran ${seconds} s each without a finding"
