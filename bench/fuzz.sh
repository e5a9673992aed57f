#!/usr/bin/env bash
# Builds the file-reader fuzzers with clang (libFuzzer, AddressSanitizer,
# UndefinedBehaviorSanitizer) in build-fuzz/ and runs each for SECONDS
# (default 60), starting from its seed corpus, printing how many inputs each
# ran. Not part of CI. New inputs go to build-fuzz/corpus/, crashes to
# build-fuzz/crashes/; the committed seed corpus is left as it is.
#   usage: bench/fuzz.sh [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-60}
build=build-fuzz
targets=(fuzz_record_reader fuzz_score_file fuzz_settings_file fuzz_saved_game fuzz_keeper_request fuzz_keeper_serve
  fuzz_pending_result fuzz_game_record)

cmake -S . -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DFALBRIK_BUILD_FUZZ=ON -DFALBRIK_BUILD_TESTS=OFF -DFALBRIK_BUILD_BENCH=OFF >/dev/null
ninja -C "$build" -j2 "${targets[@]}"

failed=0
for target in "${targets[@]}"; do
  corpus="$build/corpus/$target"
  mkdir -p "$corpus" "$build/crashes"
  log="$build/$target.log"
  status=0
  "$build/fuzz/$target" -max_total_time="$seconds" -print_final_stats=1 -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix="$build/crashes/$target-" "$corpus" "fuzz/corpus/$target" >"$log" 2>&1 || status=$?
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  if [ "$status" -eq 0 ]; then
    echo "$target: ${runs:-?} executions in $seconds s, no crash"
  else
    echo "$target: FAILED after ${runs:-?} executions (exit $status), see $log and $build/crashes/"
    failed=1
  fi
done
exit "$failed"
