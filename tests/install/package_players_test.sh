#!/usr/bin/env bash
# The installed package as the machine's players meet it: accounts in no
# group but their own (numeric ids, no account behind them) play into the
# machine's tables through the score keeper, which the postinst has made
# set-id to its own account, and cannot write the tables themselves. Then
# what a player can try against the keeper: too few descriptors, locks on
# every file it can open, stopping or killing its own keeper, too little CPU
# time. After each, no file in /var/games/falbrik is a player's, only the
# tables and their lock are there, and another account's result still
# enters.
# Usage: package_players_test.sh BUILD_FOLDER
set -euo pipefail
build=$1
here=$(cd "$(dirname "$0")" && pwd)
deb=$build/falbrik_4.0-1_amd64.deb
[ -f "$deb" ] || { echo "SKIP: $deb is missing: scripts/package.sh makes it (scripts/test.sh runs it before the tests)"; exit 77; }
[ "$(id -u)" -eq 0 ] || { echo "SKIP: installing the package in a private machine and playing as other accounts needs root"; exit 77; }

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg-deb -R "$deb" "$root"
# shellcheck source=tests/install/private_machine.sh
. "$here/private_machine.sh"

# What a player runs to stop or kill its own keeper, which waits for its
# request until the player has tried: ARGS are the keeper and its account's
# uid; it prints what went wrong.
read -r -d '' stop_or_kill <<'PLAYER' || true
{ while [ ! -e /var/elsewhere/go/now ]; do sleep 0.1; done; printf "enter\tKIM\t7\t1\n"; } |
  "$1" >/var/elsewhere/go/answer 2>&1 &
pid=$!
for _ in $(seq 100); do
  uids=$(awk '/^Uid:/ { print $2, $3, $4, $5 }' "/proc/$pid/status" 2>/dev/null)
  [ "$uids" = "$2 $2 $2 $2" ] && break
  sleep 0.1
done
[ "$uids" = "$2 $2 $2 $2" ] || echo "the keeper runs as uids $uids"
for signal in STOP KILL; do
  why=$(kill -s "$signal" "$pid" 2>&1) && echo "kill -$signal reached the keeper"
  [[ $why == *"Operation not permitted"* ]] || echo "kill -$signal: $why"
done
touch /var/elsewhere/go/now
wait "$pid" || echo "the keeper ended with status $?"
PLAYER

read -r -d '' players <<'MACHINE' || true
sh "$postinst" configure >/dev/null
keeper=/usr/lib/games/falbrik/falbrik-scores
folder=/var/games/falbrik
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
as() { local id=$1; shift; setpriv --reuid="$id" --regid="$id" --clear-groups "$@"; }
# enter ID NAME SCORE [COMMAND...]: the answer of the keeper, run as ID
# (through COMMAND), for a result of 3 lines.
enter() {
  local id=$1 name=$2 score=$3
  shift 3
  printf "enter\t%s\t%s\t3\n" "$name" "$score" | as "$id" timeout 30 "$@" "$keeper" 2>&1 || true
}
# The rows below each end with this: the folder holds nothing of a player
# and nothing but the tables and their lock, and the keeper still enters
# another account's result, a better one each time.
next_id=54400
still_whole() {
  local strangers names answer
  strangers=$(find "$folder" ! -user falbrik-scores -o ! -group falbrik-scores 2>&1 || true)
  [ -z "$strangers" ] || fail "$1: not the account's: $strangers"
  names=$(ls -A "$folder" 2>&1 | tr "\n" " " || true)
  [ "$names" = "Falbrik.txt Falbrik.txt.lock " ] || fail "$1: the folder holds $names"
  next_id=$((next_id + 1))
  answer=$(enter "$next_id" "P$next_id" "$next_id")
  [[ $answer == "ok score"* ]] || fail "$1: then another account's result: $answer"
}

# Three accounts, one after the other, into the one table, in order.
for player in 54331:ANN:300 54332:BOB:200 54333:CY:100; do
  IFS=: read -r id name score <<<"$player"
  answer=$(enter "$id" "$name" "$score")
  [[ $answer == ok* ]] || fail "$name: $answer"
  ! as "$id" sh -c ": >>$folder/Falbrik.txt" 2>/dev/null || fail "$name can write the tables"
  ! as "$id" sh -c ": >$folder/$name.fini" 2>/dev/null || fail "$name can make a file in the tables' folder"
done
table=$(head -n6 "$folder/Falbrik.txt" 2>/dev/null | tr -d "\r\"" | tr "\n" " " || true)
[ "$table" = "300 ANN 200 BOB 100 CY " ] || fail "three accounts: the table begins: $table"
still_whole "three accounts"

# The game itself, for a player in no group, takes the machine's tables.
help=$(as 54321 env -u FALBRIK_HOME -u XDG_DATA_HOME HOME=/nonexistent/p /usr/lib/games/falbrik/falbrik --help 2>&1 || true)
grep -qxF "Data folder: $folder" <<<"$help" || fail "the game as a player: $(grep "^Data folder" <<<"$help")"

# Too few descriptors: the keeper refuses or is done, never leaves harm.
# With the fewest, the dynamic loader may find no descriptor for the
# keeper's libraries and end it before its first step, which refuses too.
for limit in 4 5 6 7 8 9 10 11 12; do
  answer=$(enter 54341 "N$limit" 50 prlimit --nofile="$limit:$limit" --)
  [[ $answer == ok* || $answer == "error: "* || $answer == *"error while loading shared libraries"* ]] ||
    fail "$limit descriptors: $answer"
  still_whole "$limit descriptors"
done

# A shared flock and a POSIX read lock (struct flock as on amd64, the
# package's architecture) on every file in the folder a player can open,
# held while another account enters. Each holder is one process (no shell
# function or fork between), so that killing it lets the lock go.
mkdir -m 1777 /var/elsewhere/held
holders=()
for file in "$folder"/*; do
  as 54342 test -r "$file" || continue
  setpriv --reuid=54342 --regid=54342 --clear-groups flock --no-fork -s "$file" sh -c "touch /var/elsewhere/held/flock.${file##*/}; exec sleep 60" &
  holders+=($!)
  setpriv --reuid=54342 --regid=54342 --clear-groups perl -MFcntl -e 'open(my $f, "<", $ARGV[0]) or die; my $l = pack("s s x4 q q i x4", F_RDLCK, 0, 0, 0, 0); fcntl($f, F_SETLKW, $l) or die; open(my $m, ">", $ARGV[1]); sleep 60' \
    "$file" "/var/elsewhere/held/fcntl.${file##*/}" &
  holders+=($!)
done
for _ in $(seq 100); do [ "$(ls /var/elsewhere/held | wc -l)" -ge ${#holders[@]} ] && break; sleep 0.1; done
[ ${#holders[@]} -gt 0 ] && [ "$(ls /var/elsewhere/held | wc -l)" -eq ${#holders[@]} ] ||
  fail "a player's locks were not all taken: $(ls /var/elsewhere/held)"
still_whole "locks held by a player"
kill "${holders[@]}" 2>/dev/null || true
wait "${holders[@]}" 2>/dev/null || true

# The caller may neither stop nor kill its own keeper: it runs as its
# account from its first instruction.
mkdir -m 1777 /var/elsewhere/go
problems=$(as 54343 bash -c "$1" bash "$keeper" "$(id -u falbrik-scores)" 2>&1 || true)
[ -z "$problems" ] || fail "stop or kill: $problems"
[[ $(cat /var/elsewhere/go/answer) == ok* ]] || fail "stop or kill: the keeper answered $(cat /var/elsewhere/go/answer)"
still_whole "stop or kill"

# Too little CPU time to be sure of finishing: refused.
answer=$(enter 54344 CPU 60 prlimit --cpu=1:1 --)
[[ $answer == "error: "* ]] || fail "one second of CPU time: $answer"
still_whole "one second of CPU time"

[ $failures -eq 0 ]
MACHINE

in_private_machine "$root" "$players" "$stop_or_kill" || exit 1
echo "the package's player checks passed"
