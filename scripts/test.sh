#!/usr/bin/env bash
# Sets the machine up, builds everything and runs every test: the native
# unit tests, the Windows tests under Wine and the end-to-end tests.
#
#   test.sh [--payload <folder>]
#
# --payload builds setup.exe with the application in <folder> (see build.sh)
# and runs the whole suite against it.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
top=$(dirname "$here")
BUILD_CALLER=$0 "$here/build.sh" "$@"
ctest --test-dir "$top/build/native" --output-on-failure -j "$(nproc)"
