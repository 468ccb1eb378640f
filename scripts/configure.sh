# Sourced by scripts/test.sh and scripts/run.sh: configure DIR [CMAKE ARGUMENTS...] runs
# CMake's configure step for the build folder DIR with the Ninja generator when ninja is
# installed (it builds the layer libraries side by side), and Make's otherwise. A folder
# already configured keeps the generator it was made with, since CMake refuses to change it.
configure() {
  local dir=$1
  shift
  local generator=()
  if [ ! -f "$dir/CMakeCache.txt" ] && command -v ninja >/dev/null 2>&1; then
    generator=(-G Ninja)
  fi
  cmake -S . -B "$dir" "${generator[@]}" "$@" >/dev/null
}
