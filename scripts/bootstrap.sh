#!/usr/bin/env bash
# Brings a fresh Debian 12 machine to the state the build and the tests need.
# Idempotent: a second run installs nothing and prints nothing.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
top=$(dirname "$here")

packages=(
  cmake ninja-build pkg-config git
  g++ libgtest-dev libpng-dev libjpeg-dev zlib1g-dev libzip-dev
  clang libclang-rt-dev  # the fuzz targets: libFuzzer and the sanitizers' runtimes
  zipcmp zipmerge ziptool  # named by libzip-dev's CMake package files
  g++-mingw-w64-i686-posix g++-mingw-w64-x86-64-posix binutils-mingw-w64 libz-mingw-w64-dev
  wine wine64
  xvfb xdotool x11-apps x11-utils imagemagick
  locales fonts-wqy-zenhei
  python3 python3-pil zopfli  # zopfli: the art script stores the art smaller
  dpkg-dev
)

sudo_() { if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi; }

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}\n' "$p" 2>/dev/null | grep -q '^install ok installed' || missing+=("$p")
done

# deb-src lets the cross-build script fetch Debian's sources of the libraries
# that Debian does not package for mingw.
src_list=/etc/apt/sources.list.d/project-deb-src.sources
need_update=0
if [ ! -f "$src_list" ]; then
  sudo_ tee "$src_list" >/dev/null <<'SRC'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SRC
  need_update=1
fi

if [ ${#missing[@]} -gt 0 ] || [ $need_update -eq 1 ]; then
  echo "bootstrap: installing ${missing[*]:-source lists}"
  export DEBIAN_FRONTEND=noninteractive
  sudo_ apt-get update -qq
  if [ ${#missing[@]} -gt 0 ]; then
    sudo_ apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
  fi
fi

# Wine takes its ANSI code page (936) from this locale.
if ! locale -a 2>/dev/null | grep -qi '^zh_CN\.utf8$'; then
  echo "bootstrap: generating the zh_CN.UTF-8 locale"
  sudo_ localedef -i zh_CN -f UTF-8 zh_CN.UTF-8
fi

"$here/cross-libs.sh"
