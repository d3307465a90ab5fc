#!/usr/bin/env bash
# Fails when a C++ source or header of the repository is not laid out as .clang-format says.
# Lists the files that differ; `clang-format -i <file>` mends one.
set -euo pipefail
cd "$(dirname "$0")/.."
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    mapfile -t files < <(git ls-files -- '*.cpp' '*.h')
else
    mapfile -t files < <(find src tests bench fuzz -name '*.cpp' -o -name '*.h' | sort)
fi
if [ ${#files[@]} -eq 0 ]; then
    echo "ci-format: no sources found" >&2
    exit 1
fi
bad=()
# One clang-format for all of them (a process per file took seven times as long); only when it
# finds a file out of shape is each looked at alone, to name them.
if ! clang-format --dry-run --Werror "${files[@]}" >/dev/null 2>&1; then
    for f in "${files[@]}"; do
        clang-format --dry-run --Werror "$f" >/dev/null 2>&1 || bad+=("$f")
    done
fi
if [ ${#bad[@]} -gt 0 ]; then
    echo "ci-format: not formatted as .clang-format says (clang-format -i mends them):" >&2
    printf '  %s\n' "${bad[@]}" >&2
    exit 1
fi
echo "ci-format: ${#files[@]} files formatted"
