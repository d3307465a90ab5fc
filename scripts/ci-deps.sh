#!/usr/bin/env bash
# Installs what CI needs beyond scripts/deps.sh on Debian 12: clang with its libFuzzer and
# sanitizer runtimes for the fuzz targets, and clang-format for the style check.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
packages=(clang libclang-rt-dev clang-format)
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
fi
