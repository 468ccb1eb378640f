#!/usr/bin/env bash
# Builds everything and runs every test: once in a normal build, once with the
# address and undefined-behaviour sanitizers; between them an optimised build of every
# target that allows no compiler warning.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
jobs=$(nproc)
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$jobs"
(cd build && ctest --output-on-failure)
# The optimised build with every target and no warning allowed; scripts/run.sh starts the
# calculator from it and configures it by this same line, so neither rebuilds for the other.
cmake -S . -B build-release -DCMAKE_BUILD_TYPE=Release -DCELNAV_WERROR=ON >/dev/null
cmake --build build-release -j"$jobs"
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DCELNAV_SANITIZE=ON >/dev/null
cmake --build build-asan -j"$jobs"
(cd build-asan && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure)
