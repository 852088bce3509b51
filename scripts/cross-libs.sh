#!/usr/bin/env bash
# Cross-builds the C libraries that Debian packages only for Linux (libpng,
# libjpeg-turbo, libzip) from Debian's own source packages, for both Windows
# targets, into build/deps/<arch>. A library already built is left alone,
# unless it was built by an older version of this script.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
top=$(dirname "$here")
deps=${DEPS_DIR:-$top/build/deps}
sources=$deps/sources
jobs=$(nproc)
stamp=$(sha256sum "${BASH_SOURCE[0]}" | cut -d' ' -f1)

# Each function and datum in a section of its own, so that the program's
# link leaves out what it does not call (PNG writing, for one). No unwind
# tables: C code has no exception to pass on (the libraries report errors
# through longjmp or results), and they would stay for every function.
c_flags="-ffunction-sections -fdata-sections -fno-asynchronous-unwind-tables"

# Debian source package -> name of its upstream tarball glob.
declare -A tarball=(
  [libpng1.6]='libpng1.6_*.orig.tar.*'
  [libjpeg-turbo]='libjpeg-turbo_*.orig.tar.*'
  [libzip]='libzip_*.orig.tar.*'
)

fetch() {
  local pkg=$1
  mkdir -p "$sources"
  if ! compgen -G "$sources/${tarball[$pkg]}" >/dev/null; then
    (cd "$sources" && apt-get source --download-only -qq "$pkg" >/dev/null 2>&1) ||
      { echo "cross-libs: cannot fetch the Debian source of $pkg (is the deb-src entry there?)" >&2; exit 1; }
  fi
  compgen -G "$sources/${tarball[$pkg]}" | head -n 1
}

# build <arch> <source package> <marker file under the prefix> <cmake options...>
build() {
  local arch=$1 pkg=$2 marker=$3; shift 3
  local prefix=$deps/$arch
  [ -e "$prefix/$marker" ] && return 0
  local tar; tar=$(fetch "$pkg")
  local work=$deps/work/$arch/$pkg
  rm -rf "$work"; mkdir -p "$work/src" "$work/build"
  tar -xf "$tar" -C "$work/src" --strip-components=1
  echo "cross-libs: building $pkg for $arch"
  cmake -S "$work/src" -B "$work/build" -G Ninja -Wno-dev \
    -DCMAKE_TOOLCHAIN_FILE="$top/cmake/toolchain-mingw-$arch.cmake" \
    -DPROJECT_DEPS_PREFIX="$prefix" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_C_FLAGS="$c_flags" -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DCMAKE_PREFIX_PATH="$prefix" "$@" >"$work/configure.log" 2>&1 ||
    { cat "$work/configure.log" >&2; exit 1; }
  cmake --build "$work/build" -j "$jobs" >"$work/build.log" 2>&1 || { tail -50 "$work/build.log" >&2; exit 1; }
  cmake --install "$work/build" >/dev/null
  rm -rf "$work"
}

for arch in i686 x86_64; do
  # Libraries built with other options are built again.
  if [ "$(cat "$deps/$arch/.cross-libs" 2>/dev/null)" != "$stamp" ]; then
    rm -rf "${deps:?}/$arch"
    mkdir -p "$deps/$arch"
  fi
  build "$arch" libpng1.6 lib/libpng16.a \
    -DPNG_SHARED=OFF -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF -DPNG_TOOLS=OFF
  # Built for size: the setup program's own pictures are PNG, so its JPEG
  # decoding is never on a path where speed shows.
  build "$arch" libjpeg-turbo lib/libjpeg.a \
    -DENABLE_SHARED=OFF -DWITH_SIMD=OFF -DWITH_TURBOJPEG=OFF -DCMAKE_BUILD_TYPE=MinSizeRel
  build "$arch" libzip lib/libzip.a \
    -DBUILD_SHARED_LIBS=OFF -DBUILD_TOOLS=OFF -DBUILD_REGRESS=OFF -DBUILD_EXAMPLES=OFF -DBUILD_DOC=OFF \
    -DENABLE_COMMONCRYPTO=OFF -DENABLE_GNUTLS=OFF -DENABLE_MBEDTLS=OFF -DENABLE_OPENSSL=OFF \
    -DENABLE_WINDOWS_CRYPTO=OFF -DENABLE_BZIP2=OFF -DENABLE_LZMA=OFF -DENABLE_ZSTD=OFF
  echo "$stamp" >"$deps/$arch/.cross-libs"
done
