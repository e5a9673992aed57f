#!/usr/bin/env bash
# The race test as a benchmark: how long copies of the program that finish a
# game at the same moment take to enter their results into one score file,
# each taking its turn under the file's lock. Prints the median and the
# slowest round for one copy alone and for eight at once.
# Usage: bench/storage/race.sh [ROUNDS]   (after scripts/build.sh)
set -euo pipefail
cd "$(dirname "$0")/../.."
entrant=build/tests/crash/score_entrant
rounds=${1:-20}
export QT_QPA_PLATFORM=offscreen
[ -x "$entrant" ] || { echo "build first: $entrant is missing" >&2; exit 1; }

# One round: COPIES entrants wait on a closed gate, start together, and the
# time runs until the last has written. Prints milliseconds.
round() {
  local copies=$1 folder start end
  folder=$(mktemp -d)
  mkfifo "$folder/gate"
  # Held open for reading and writing, the gate lets every entrant open it
  # at once; closing it is the start signal (they read to its end).
  exec 3<>"$folder/gate"
  for ((k = 1; k <= copies; k++)); do
    "$entrant" "$folder" "PLAYER$k" $((1000 * k)) "$k" <"$folder/gate" 3>&- &
  done
  sleep 0.5 # every entrant is up and waiting
  start=$(date +%s%N)
  exec 3>&-
  wait
  end=$(date +%s%N)
  rm -rf "$folder"
  echo $(((end - start) / 1000000))
}

report() {
  local copies=$1 times
  times=$(for ((r = 0; r < rounds; r++)); do round "$copies"; done | sort -n)
  printf '%d cop%s at once: median %s ms, slowest %s ms over %d rounds\n' "$copies" \
    "$([ "$copies" = 1 ] && echo y || echo ies)" \
    "$(sed -n "$(((rounds + 1) / 2))p" <<<"$times")" "$(tail -n1 <<<"$times")" "$rounds"
}

report 1
report 8
