#!/usr/bin/env bash
# Installs what is needed, builds Tolvena, installs it for this user into ~/.local (the program in
# ~/.local/bin, its menu entry, icons and data files under ~/.local/share) and starts the installed
# program. Extra arguments go to the program. A second run rebuilds and reinstalls only what changed.
# CMAKE_BUILD_PARALLEL_LEVEL limits the build's jobs (default: one per processor).
# In a git checkout it also points git at the repository's hooks (scripts/install-hooks.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-hooks.sh
bash scripts/deps.sh
prefix="$HOME/.local"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTOLVENA_TESTS=OFF \
    -DCMAKE_INSTALL_PREFIX="$prefix"
cmake --build build -j "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"
cmake --install build
exec "$prefix/bin/tolvena" "$@"
