#!/usr/bin/env bash
# The benchmark: how much the extraction, the progress display, the start,
# the memory and the program's size cost, measured side by side under Wine
# (see README). Not a test.
#
#   scripts/bench.sh [runs]     (at least 8 paired runs; 8 by default)
#
# Builds the usual three builds, makes the realistic application from the
# sample (bench/realistic_payload.py) and the archive of many small files
# (bench/small_files_archive.py), builds the x86_64 setup.exe carrying the
# application and the benchmark's programs in build/bench/x86_64, and runs
# bench/bench.py, whose last six lines are the figures.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
top=$(dirname "$here")
runs=${1:-8}
"$here/build.sh"

build=$top/build
bench=$build/bench
application=$bench/application
made=$application.made  # beside it: everything inside is packed
if [ ! -e "$made" ] || [ "$top/bench/realistic_payload.py" -nt "$made" ] ||
   [ "$build/x86_64/payload/anmoyu.zip" -nt "$made" ]; then
  /usr/bin/python3 "$top/bench/realistic_payload.py" "$build/x86_64/payload/sample" "$application"
  touch "$made"
fi
small_files=$bench/small_files.zip
if [ ! -e "$small_files" ] || [ "$top/bench/small_files_archive.py" -nt "$small_files" ] ||
   [ "$top/bench/realistic_payload.py" -nt "$small_files" ]; then
  /usr/bin/python3 "$top/bench/small_files_archive.py" "$small_files.new"
  mv "$small_files.new" "$small_files"
fi

if [ ! -f "$bench/x86_64/build.ninja" ]; then
  cmake -S "$top" -B "$bench/x86_64" -G Ninja -Wno-dev \
    -DCMAKE_TOOLCHAIN_FILE="$top/cmake/toolchain-mingw-x86_64.cmake" \
    -DPROJECT_DEPS_PREFIX="$build/deps/x86_64" \
    -DHOST_TOOLS_DIR="$build/native/tools" \
    -DPAYLOAD_DIR="$application" -DBENCH=ON >/dev/null
fi
cmake --build "$bench/x86_64" --target bench_programs -j "$(nproc)" >"$bench/build.log" 2>&1 ||
  { tail -n 40 "$bench/build.log" >&2; exit 1; }

template=$build/native/wine-template
"$top/tests/harness/make-prefix.sh" "$template"
/usr/bin/python3 "$top/bench/bench.py" --runs "$runs" \
  --bench-build "$bench/x86_64" --sample-build "$build/x86_64" --release-build "$build/i686" \
  --small-files "$small_files" --template "$template"
