#!/usr/bin/env bash
# Builds the calculator and starts it in this terminal; arguments go to celnav.
# It shares build-release with scripts/test.sh, configured by the same line, so that after
# the tests it only checks that nothing changed and starts at once.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
. scripts/configure.sh
configure build-release -DCMAKE_BUILD_TYPE=Release -DCELNAV_WERROR=ON
cmake --build build-release --target celnav -j"$(nproc)" >/dev/null
exec build-release/celnav "$@"
