#!/usr/bin/env bash
# Points git at the repository's hooks (scripts/hooks: commit-msg checks each commit's subject)
# when this folder is a git checkout of its own; anywhere else (an unpacked archive, a copy
# inside some other repository) it does nothing. Never fails: the hooks are a help, not a need.
cd "$(dirname "$0")/.." || exit 0
top=$(git rev-parse --show-toplevel 2>/dev/null) || exit 0
[ "$top" = "$(pwd -P)" ] || exit 0
# A relative path: git takes it from the top of each work tree, so every worktree runs its own.
[ "$(git config core.hooksPath 2>/dev/null)" = scripts/hooks ] ||
    git config core.hooksPath scripts/hooks 2>/dev/null || true
exit 0
