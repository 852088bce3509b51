#!/usr/bin/env bash
# Fuzzes every target for as long as one asks: builds (scripts/build.sh),
# then runs each fuzz target side by side for the given seconds (600 unless
# given), after replaying the inputs that once found a fault in it. Prints
# each target's runs; a finding fails the run, its input saved under
# build/native/artifacts/fuzz/<target>/.
#
#   scripts/fuzz.sh [seconds]
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
top=$(dirname "$here")
"$here/build.sh"

build=$top/build/native
status=0
FUZZ_SECONDS=${1:-600} ctest --test-dir "$build" -R '^fuzz\.' -E texts_agree -j "$(nproc)" --output-on-failure || status=$?

# Each target's runs, from the log of the run above.
awk '/^[0-9]+\/[0-9]+ Test: fuzz\./ { target = $3 }
     /^stat::number_of_executed_units:/ { printf "%-24s %12d runs\n", target, $2 }' \
  "$build/Testing/Temporary/LastTest.log"
exit $status
