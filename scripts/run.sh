#!/usr/bin/env bash
# Builds the calculator and starts it in this terminal; arguments go to celnav.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build --target celnav -j"$(nproc)" >/dev/null
exec build/celnav "$@"
