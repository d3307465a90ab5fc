#!/usr/bin/env bash
# Installs what CI needs beyond scripts/deps.sh on Debian 12: clang with its libFuzzer and
# sanitizer runtimes for the fuzz targets, and clang-format for the style check.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh clang libclang-rt-dev clang-format
