#!/usr/bin/env bash
# Runs every test binary of a build folder (the first argument; the ones ctest lists, or the ones
# named after it in its bin/) whole, once each, each in a scratch folder of its own: a test that
# passes only one per process, as ctest runs them, fails here. Runs as many binaries side by side
# as there are cores (TEST_JOBS sets another number) and shows the output of those that fail.
# scripts/test.sh runs it after ctest, scripts/ci-tsan.sh on its binaries.
set -euo pipefail
build=$(cd "${1:?usage: test-whole.sh <build folder> [binary...]}" && pwd)
shift

if [ $# -gt 0 ]; then
    binaries=("${@/#/$build/bin/}")
else
    mapfile -t binaries < <(ctest --test-dir "$build" -N -V |
        sed -n 's/^[0-9]*: Test command: \([^ ]*\).*/\1/p' | grep "^$build/" | sort -u)
fi
if [ ${#binaries[@]} -eq 0 ]; then
    echo "test-whole: ctest lists no test binary in $build" >&2
    exit 1
fi

export QT_QPA_PLATFORM=offscreen TZ=Europe/Bratislava LC_ALL=C.UTF-8
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export scratch
whole() {
    local binary=$1 name start
    name=$(basename "$binary")
    start=$SECONDS
    # A folder of its own, so that whatever a test leaves in the working folder stays out of
    # the others and out of the tree.
    mkdir -p "$scratch/$name"
    # A hang fails the binary instead of holding up the run (a whole binary takes seconds).
    if (cd "$scratch/$name" && timeout --kill-after=30 600 "$binary" --gtest_brief=1) \
        >"$scratch/$name.log" 2>&1; then
        echo "=== $name (whole): passed in $((SECONDS - start)) s"
    else
        echo "=== $name (whole): FAILED after $((SECONDS - start)) s; its output:"
        cat "$scratch/$name.log"
        touch "$scratch/$name.failed"
    fi
}
export -f whole
printf '%s\n' "${binaries[@]}" |
    xargs -d '\n' -P "${TEST_JOBS:-$(nproc)}" -I{} bash -c 'whole "$1"' _ {}

failed=()
for binary in "${binaries[@]}"; do
    name=$(basename "$binary")
    [ ! -e "$scratch/$name.failed" ] || failed+=("$name")
done
if [ ${#failed[@]} -gt 0 ]; then
    echo "test-whole: failed run whole: ${failed[*]}" >&2
    exit 1
fi
echo "test-whole: ${#binaries[@]} test binaries passed whole"
