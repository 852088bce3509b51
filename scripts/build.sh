#!/usr/bin/env bash
# Sets the machine up (scripts/bootstrap.sh) and builds the three builds:
# build/native (Linux: tools and unit tests), build/i686 (the release
# setup.exe) and build/x86_64 (the 64-bit twin that the tests run).
#
#   build.sh [--payload <folder>]
#
# --payload packs the application in <folder> into setup.exe in place of the
# sample; the build stops with a list of what the folder lacks when it does
# not hold everything the installation relies on (see README.md). Without
# it the sample is packed. Every run configures each build with exactly the
# options it was given, so none is left over from an earlier run.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
top=$(dirname "$here")
# run.sh and test.sh hand their options on and name themselves, so that a
# mistake is reported in the name of the script that was run.
script=${BUILD_CALLER:-$0}
usage="usage: $script [--payload <folder>]"

payload=
while [ $# -gt 0 ]; do
  case $1 in
    --payload)
      [ $# -ge 2 ] || { echo "$usage" >&2; exit 2; }
      [ -d "$2" ] || { echo "$(basename "$script"): $2 is not a folder" >&2; exit 2; }
      payload=$(realpath "$2")
      shift 2
      ;;
    *) echo "$usage" >&2; exit 2 ;;
  esac
done

"$here/bootstrap.sh"

build=$top/build
jobs=$(nproc)

# Configuring again with the same options takes a few seconds and changes
# nothing.
configure() {
  local dir=$1; shift
  cmake -S "$top" -B "$dir" -G Ninja -Wno-dev "$@" >/dev/null
}

configure "$build/native" \
  -DI686_BUILD_DIR="$build/i686" -DX86_64_BUILD_DIR="$build/x86_64"
cmake --build "$build/native" -j "$jobs"

for arch in i686 x86_64; do
  configure "$build/$arch" \
    -DCMAKE_TOOLCHAIN_FILE="$top/cmake/toolchain-mingw-$arch.cmake" \
    -DPROJECT_DEPS_PREFIX="$build/deps/$arch" \
    -DHOST_TOOLS_DIR="$build/native/tools" \
    -DPAYLOAD_DIR="$payload"
  cmake --build "$build/$arch" -j "$jobs"
done
