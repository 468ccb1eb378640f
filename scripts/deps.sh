#!/usr/bin/env bash
# Installs the Debian packages that building and testing need, when they are missing.
set -euo pipefail
need=(g++ cmake make ninja-build libgtest-dev libbenchmark-dev groff-base
      pkg-config libcairo2-dev fonts-dejavu-core)
# With --tests (scripts/test.sh): gpsbabel, the real reader of the GPX and KML files that the
# tests write and the writer of the NMEA logs they read; poppler-utils, whose pdftotext reads
# the almanac pages back.
[ "${1:-}" = --tests ] && need+=(gpsbabel poppler-utils)
missing=()
for p in "${need[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
echo "Installing: ${missing[*]}" >&2
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}" >/dev/null
