#!/usr/bin/env bash
# Sets the machine up (scripts/bootstrap.sh) and builds the three builds:
# build/native (Linux: tools and unit tests), build/i686 (the release
# setup.exe) and build/x86_64 (the 64-bit twin that the tests run).
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
top=$(dirname "$here")
"$here/bootstrap.sh"

build=$top/build
jobs=$(nproc)

configure() {
  local dir=$1; shift
  # Configure once; later runs only build (cmake re-runs itself when needed).
  if [ ! -f "$dir/build.ninja" ]; then
    cmake -S "$top" -B "$dir" -G Ninja -Wno-dev "$@" >/dev/null
  fi
}

configure "$build/native" \
  -DI686_BUILD_DIR="$build/i686" -DX86_64_BUILD_DIR="$build/x86_64"
cmake --build "$build/native" -j "$jobs"

for arch in i686 x86_64; do
  configure "$build/$arch" \
    -DCMAKE_TOOLCHAIN_FILE="$top/cmake/toolchain-mingw-$arch.cmake" \
    -DPROJECT_DEPS_PREFIX="$build/deps/$arch" \
    -DHOST_TOOLS_DIR="$build/native/tools"
  cmake --build "$build/$arch" -j "$jobs"
done
