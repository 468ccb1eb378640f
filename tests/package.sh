#!/usr/bin/env bash
# Checks the installation: cmake --install puts the program, the manual page and both
# completions where a user's shell and man look for them, and the Debian package built by
# cpack holds the same, declares its version and runtime dependencies, and runs from a
# scratch root (dpkg -x) with no other file of the project.
# Usage: tests/package.sh BUILD_DIR VERSION   (status 77, skipped, without cpack or dpkg-deb)
set -uo pipefail
build=$(cd "$1" && pwd) version=$2
for tool in cpack dpkg-deb; do
  command -v $tool >/dev/null || { echo "$tool is not installed"; exit 77; }
done
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
status=0
fail() { echo "$*"; status=1; }
files=(bin/celnav share/man/man1/celnav.1 share/bash-completion/completions/celnav
       share/zsh/site-functions/_celnav)

# The install target, to a prefix of the user's choice.
cmake --install "$build" --prefix "$scratch/prefix" >/dev/null || fail "cmake --install failed"
for file in "${files[@]}"; do
  [ -f "$scratch/prefix/$file" ] || fail "cmake --install did not install $file"
done

# The package.
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$scratch/out" >"$scratch/cpack.log" 2>&1 ||
  { cat "$scratch/cpack.log"; fail "cpack failed"; exit 1; }
deb=$(find "$scratch/out" -maxdepth 1 -name "*.deb" | head -1)
[ -n "$deb" ] || { fail "cpack made no .deb"; exit 1; }
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "package version $(dpkg-deb -f "$deb" Version), want $version"
depends=$(dpkg-deb -f "$deb" Depends)
if command -v dpkg-query >/dev/null; then
  for package in libc6 'libstdc++6' libcairo2; do
    grep -q "$package (>= [0-9]" <<< "$depends" || fail "Depends [$depends] does not name $package with a version"
  done
fi
grep -q "fonts-dejavu-core" <<< "$depends" || fail "Depends [$depends] does not name fonts-dejavu-core"
dpkg -x "$deb" "$scratch/root" || fail "dpkg -x failed"
for file in "${files[@]}"; do
  [ -f "$scratch/root/usr/$file" ] || fail "the package does not hold /usr/$file"
done
# The program runs from the scratch root, from another folder, with nothing else beside it.
got=$(cd / && "$scratch/root/usr/bin/celnav" --version) || fail "celnav --version failed"
[[ $got == "celnav $version (almanac "* ]] || fail "celnav --version printed [$got]"
exit $status
