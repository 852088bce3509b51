#!/usr/bin/env bash
# Runs one fuzz target: first each input that once found a fault in it,
# then fuzzing for the given seconds from its seeds and from what earlier
# runs kept in the corpus folder. A finding ends the run with a failure and
# its input saved in the artifacts folder.
#
#   run_fuzzer.sh <program> <seconds> <regressions> <seeds> <corpus> <artifacts>
#
# FUZZ_SECONDS, when set, takes the place of <seconds> (scripts/fuzz.sh).
set -euo pipefail

program=$1 seconds=${FUZZ_SECONDS:-$2} regressions=$3 seeds=$4 corpus=$5 artifacts=$6
mkdir -p "$corpus" "$artifacts"
options=(-artifact_prefix="$artifacts/" -timeout=10 -rss_limit_mb=2048)
# The targets' files go to memory where it can be had; a smaller quarantine
# of freed memory keeps ASan from touching fresh pages at every input.
if [ -w /dev/shm ]; then export TMPDIR=/dev/shm; fi
export ASAN_OPTIONS=${ASAN_OPTIONS:-quarantine_size_mb=16}

shopt -s nullglob
replays=("$regressions"/*)
if [ ${#replays[@]} -gt 0 ]; then
  "$program" "${options[@]}" "${replays[@]}"
fi
"$program" "${options[@]}" -max_total_time="$seconds" -print_final_stats=1 "$corpus" "$seeds"
