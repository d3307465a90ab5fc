#!/usr/bin/env bash
# Builds with AddressSanitizer and UndefinedBehaviorSanitizer in build-sanitize (or the folder
# that SANITIZE_BUILD_DIR names) and runs every test binary whole, once each: tests that pass only
# one per process (as ctest runs them) fail here, and so does any sanitizer report (the build
# makes UBSan halt on its first).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
build="$root/${SANITIZE_BUILD_DIR:-build-sanitize}"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTOLVENA_WERROR=ON -DTOLVENA_TESTS=ON \
    -DTOLVENA_SANITIZE=ON
cmake --build "$build" -j "$(nproc)"

# The binaries are the ones the suite runs, as ctest lists them.
mapfile -t binaries < <(ctest --test-dir "$build" -N -V |
    sed -n 's/^[0-9]*: Test command: \([^ ]*\).*/\1/p' | grep "^$build/" | sort -u)
if [ ${#binaries[@]} -eq 0 ]; then
    echo "ci-sanitize: ctest lists no test binary" >&2
    exit 1
fi

export QT_QPA_PLATFORM=offscreen TZ=Europe/Bratislava LC_ALL=C.UTF-8
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failed=()
for binary in "${binaries[@]}"; do
    name=$(basename "$binary")
    echo "=== $name (whole)"
    # Each in a folder of its own, so that whatever a test leaves in the working folder
    # stays out of the next and out of the tree.
    mkdir -p "$scratch/$name"
    # A hang fails the binary instead of holding up CI (a whole binary takes seconds).
    if ! (cd "$scratch/$name" && timeout --kill-after=30 600 "$binary" --gtest_brief=1); then
        failed+=("$name")
    fi
done
if [ ${#failed[@]} -gt 0 ]; then
    echo "ci-sanitize: failed run whole under the sanitizers: ${failed[*]}" >&2
    exit 1
fi
echo "ci-sanitize: ${#binaries[@]} test binaries passed whole"
