#!/usr/bin/env bash
# The race benchmark through the score keeper, as the package installs it:
# eight accounts in no group, each dealt a seed and holding an honest game's
# record from it (make_record, from the build's tests), finish at the same
# moment and each runs the keeper to prove its game; the keeper runs as its
# own account, plays each game again without its lock and takes its turn
# under the lock to enter it. Prints the median and the slowest round, and
# checks that every result entered. Needs root (a private mount namespace with a scratch
# /var/games, and numeric ids to act as); the machine's own /var/games is
# untouched.
# Usage: bench/storage/keeper_race.sh [ROUNDS] [BUILD]   (after scripts/build.sh)
set -euo pipefail
cd "$(dirname "$0")/../.."
rounds=${1:-20}
keeper=$(realpath "${2:-build}/bin/falbrik-scores")
make_record=$(realpath "${2:-build}/tests/keeper/make_record")
[ -x "$keeper" ] || { echo "build first: $keeper is missing" >&2; exit 1; }
[ -x "$make_record" ] || { echo "build first: $make_record is missing" >&2; exit 1; }
[ "$(id -u)" -eq 0 ] || { echo "needs root (a private mount namespace, other accounts)" >&2; exit 1; }

exec unshare --mount bash -s "$rounds" "$keeper" "$make_record" <<'INNER'
set -euo pipefail
rounds=$1 keeper=$2 make_record=$3 account=61050
mount --make-rprivate /
mount -t tmpfs tmpfs /var/games
mkdir -p /var/games/bin /var/games/falbrik
cp "$keeper" /var/games/bin/falbrik-scores
chown "$account:$account" /var/games/bin/falbrik-scores /var/games/falbrik
chmod 6755 /var/games/bin/falbrik-scores
chmod 755 /var/games/falbrik

# One round: eight callers, each dealt a seed and holding its game's proof,
# wait on a closed gate, start together, and the time runs until the last
# keeper has answered. Prints milliseconds.
round() {
  local gate=/var/games/gate start end seed
  rm -rf /var/games/falbrik/* "$gate"
  for k in 1 2 3 4 5 6 7 8; do
    seed=$(printf 'deal\n' | setpriv --reuid=$((61100 + k)) --regid=$((61100 + k)) --clear-groups \
      /var/games/bin/falbrik-scores)
    { printf 'prove\tP%s\n' "$k"; "$make_record" --seed "${seed#ok seed }"; } >"/var/games/proof.$k"
    chmod 644 "/var/games/proof.$k"
  done
  mkfifo "$gate"
  chmod 644 "$gate"
  exec 3<>"$gate"
  for k in 1 2 3 4 5 6 7 8; do
    setpriv --reuid=$((61100 + k)) --regid=$((61100 + k)) --clear-groups \
      sh -c 'cat >/dev/null; exec /var/games/bin/falbrik-scores <"/var/games/proof.$1" >/dev/null' \
      sh "$k" <"$gate" 3>&- &
  done
  sleep 0.5 # every caller is up and waiting
  start=$(date +%s%N)
  exec 3>&-
  wait
  end=$(date +%s%N)
  # The score table, the file's first twenty lines, holds every game.
  entered=$(head -n 20 /var/games/falbrik/Falbrik.txt | grep -c '^"P[1-8]"' || true)
  [ "$entered" -eq 8 ] || { echo "only $entered of 8 games entered the score table" >&2; exit 1; }
  echo $(((end - start) / 1000000))
}

times=$(for ((r = 0; r < rounds; r++)); do round; done | sort -n)
printf '8 keepers at once: median %s ms, slowest %s ms over %d rounds, every result entered\n' \
  "$(sed -n "$(((rounds + 1) / 2))p" <<<"$times")" "$(tail -n1 <<<"$times")" "$rounds"
INNER
