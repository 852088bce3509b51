#!/usr/bin/env bash
# Sets the machine up, builds, and runs the setup program under Wine.
# With a working display, the program runs there until it ends. Without
# one, it runs on a virtual display, is walked through the pages it has,
# and a picture of each page is saved; the script says where.
#
# Wine here runs 64-bit code only, so this runs the x86_64 twin of the
# program (build/x86_64), built from the same sources as the release.
#
#   run.sh [--payload <folder>]
#
# --payload builds the program with the application in <folder> (see
# build.sh).
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
top=$(dirname "$here")
BUILD_CALLER=$0 "$here/build.sh" "$@"

build=$top/build
setup=$build/x86_64/src/wizard/setup.exe
harness=$top/tests/harness

if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
  # A prefix and HOME of the program's own: what it installs, and the
  # shortcuts it makes, stay under build/ rather than in the user's Wine
  # and desktop.
  prefix=$build/run-prefix
  "$harness/make-prefix.sh" "$prefix"
  # The design's installation directory is on D:, which Wine has not.
  mkdir -p "$prefix/drive_d"
  [ -e "$prefix/dosdevices/d:" ] || ln -s "$prefix/drive_d" "$prefix/dosdevices/d:"
  WINEPREFIX=$prefix HOME=$prefix/home LANG=zh_CN.UTF-8 LC_ALL=zh_CN.UTF-8 \
    WINEDEBUG=-all WINEDLLOVERRIDES=winemenubuilder.exe=d \
    /usr/lib/wine/wine64 "$setup" && status=0 || status=$?
  echo "run: setup.exe ended with exit code $status (its Wine prefix: $prefix)"
else
  template=$build/native/wine-template
  "$harness/make-prefix.sh" "$template"
  /usr/bin/python3 "$harness/tour.py" "$setup" "$build/x86_64/tests" "$template" "$build/screenshots"
fi
