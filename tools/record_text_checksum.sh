#!/usr/bin/env bash
# After a deliberate change of screen/texts.def: records the new checksum in screen/texts.cpp.
# Usage: tools/record_text_checksum.sh [build-dir]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
cmake --build "$build" --target celnav_tests >/dev/null
value=$("$build/celnav_tests" --gtest_filter='Texts.ChecksumMatchesTheRecordedValue' 2>&1 |
        sed -n 's/.*record \(0x[0-9A-F]*ULL\).*/\1/p' | head -n 1 || true)
if [ -z "$value" ]; then echo "checksum already recorded"; exit 0; fi
sed -i "s/const std::uint64_t kRecordedTextChecksum = 0x[0-9A-Fa-f]*ULL;/const std::uint64_t kRecordedTextChecksum = $value;/" screen/texts.cpp
echo "recorded $value"
