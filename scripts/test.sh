#!/usr/bin/env bash
# Builds everything and runs every test: once in a normal build, once with the
# address and undefined-behaviour sanitizers; between them an optimised build of every
# target that allows no compiler warning.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh --tests
. scripts/configure.sh
jobs=$(nproc)
configure build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$jobs"
(cd build && ctest --output-on-failure)
# The optimised build with every target and no warning allowed; scripts/run.sh starts the
# calculator from it and configures it by this same line, so neither rebuilds for the other.
configure build-release -DCMAKE_BUILD_TYPE=Release -DCELNAV_WERROR=ON
cmake --build build-release -j"$jobs"
configure build-asan -DCMAKE_BUILD_TYPE=Debug -DCELNAV_SANITIZE=ON
cmake --build build-asan -j"$jobs"
(cd build-asan && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure)
