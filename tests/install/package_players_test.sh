#!/usr/bin/env bash
# The installed package as the machine's players meet it: accounts in no
# group but their own (numeric ids, no account behind them) prove their
# games into the machine's tables through the score keeper, which the
# postinst has made set-id to its own account: each is dealt a seed, plays
# an honest game from it (make_record, from the build, plays it) and sends
# its record; the tables hold exactly the replayed results, the records of
# the entries standing lie in records/ for everyone to read, and none of
# the accounts can write the tables themselves. A made-up result is
# refused, and so is a game from another account's seed. Then what a player
# can try against the keeper: too few descriptors, locks on every file it
# can open, stopping or killing its own keeper, too little CPU time. After
# each, no file in /var/games/falbrik is a player's, only the keeper's own
# names are there, and another account's game is still proven.
# Usage: package_players_test.sh BUILD_FOLDER
set -euo pipefail
build=$1
here=$(cd "$(dirname "$0")" && pwd)
deb=$build/falbrik_4.0-1_amd64.deb
[ -f "$deb" ] || { echo "SKIP: $deb is missing: scripts/package.sh makes it (scripts/test.sh runs it before the tests)"; exit 77; }
[ "$(id -u)" -eq 0 ] || { echo "SKIP: installing the package in a private machine and playing as other accounts needs root"; exit 77; }

make_record=$build/tests/keeper/make_record
[ -x "$make_record" ] || { echo "FAIL: $make_record is missing: build the target make_record"; exit 1; }

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg-deb -R "$deb" "$root"
# shellcheck source=tests/install/private_machine.sh
. "$here/private_machine.sh"

# What a player runs to stop or kill its own keeper, which waits for its
# request until the player has tried: ARGS are the keeper, its account's
# uid and the file that holds the request; it prints what went wrong.
read -r -d '' stop_or_kill <<'PLAYER' || true
{ while [ ! -e /var/elsewhere/go/now ]; do sleep 0.1; done; cat "$3"; } |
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
make_record=$2
as() { local id=$1; shift; setpriv --reuid="$id" --regid="$id" --clear-groups "$@"; }
# deal ID: the seed the keeper deals ID; nothing when it deals none.
deal() {
  local answer
  answer=$(printf "deal\n" | as "$1" timeout 30 "$keeper" 2>&1 || true)
  [[ $answer == "ok seed "* ]] && echo "${answer#ok seed }"
}
# plant ID SEED: the keeper's file of dealt seeds as if it had dealt SEED to
# ID just now, for a game whose figures the test chose.
plant() {
  [ -e "$folder/dealt-seeds" ] || install -o falbrik-scores -g falbrik-scores -m 600 /dev/null "$folder/dealt-seeds"
  echo "$1 $2 $(date +%s%3N)" >>"$folder/dealt-seeds"
}
# prove_seed ID NAME SEED [COMMAND...]: the keeper's answer, run as ID
# (through COMMAND), then "status N", to the proof of the honest game from
# SEED under NAME.
prove_seed() {
  local id=$1 name=$2 seed=$3 status=0
  shift 3
  { printf "prove\t%s\n" "$name"; "$make_record" --seed "$seed"; } | as "$id" timeout 30 "$@" "$keeper" 2>&1 || status=$?
  echo "status $status"
}
# prove ID NAME [COMMAND...]: prove_seed for a seed the keeper deals ID
# first.
prove() {
  local id=$1 name=$2 seed
  shift 2
  seed=$(deal "$id")
  [ -n "$seed" ] || { echo "no seed dealt to $id"; return; }
  prove_seed "$id" "$name" "$seed" "$@"
}
# The score table's first ROWS rows, "SCORE NAME " each.
score_rows() { head -n $(($1 * 2)) "$folder/Falbrik.txt" 2>/dev/null | tr -d "\r\"" | paste -d " " - - | tr "\n" " " || true; }
# A name's kept record in TABLE, its bytes in hex as the file name has them.
record_of() { echo "$folder/records/$1-$(printf %s "$2" | od -An -tx1 | tr -d " \n").frec"; }
# The rows below each end with this: the folder holds nothing of a player
# and nothing but the keeper's own names, each with the keeper's mode, and
# the keeper still proves another account's game.
next_id=54400
still_whole() {
  local strangers names answer path
  strangers=$(find "$folder" ! -user falbrik-scores -o ! -group falbrik-scores 2>&1 || true)
  [ -z "$strangers" ] || fail "$1: not the account's: $strangers"
  names=$(LC_ALL=C ls -A "$folder" 2>&1 | tr "\n" " " || true)
  [[ "$names " =~ ^(Falbrik.txt )?(Falbrik.txt.lock )?(dealt-seeds )?(name-owners )?(records )?\ $ ]] ||
    fail "$1: the folder holds $names"
  for path in "$folder"/* "$folder"/records/*; do
    [ -e "$path" ] || continue
    case ${path#"$folder"/} in
    Falbrik.txt | records/*) want=644 ;;
    records) want=755 ;;
    *) want=600 ;;
    esac
    [ "$(stat -c %a "$path")" = "$want" ] || fail "$1: $path has mode $(stat -c %a "$path")"
    [[ $path != "$folder"/records/* || ${path##*/} =~ ^(score|lines)-([0-9a-f][0-9a-f])+\.frec$ ]] ||
      fail "$1: records/ holds ${path##*/}"
  done
  next_id=$((next_id + 1))
  answer=$(prove "$next_id" "P$next_id")
  [[ $answer == "ok"*"status 0" ]] || fail "$1: then another account's game: $answer"
  [[ $answer != "ok score"* ]] || grep -qxF "\"P$next_id\"" <(tr -d "\r" <"$folder/Falbrik.txt") ||
    fail "$1: another account's game entered, but its name is not in the tables"
}

# Three accounts, one after the other, into the one table: it holds exactly
# their replayed scores, in order, and each entry's record is kept as the
# keeper's, for every account to read, with the player and account the
# keeper gives it.
expected=()
for player in 54331:ANN 54332:BOB 54333:CY; do
  IFS=: read -r id name <<<"$player"
  seed=$(deal "$id")
  [ -n "$seed" ] || fail "$name was dealt no seed"
  answer=$(prove_seed "$id" "$name" "$seed")
  [[ $answer == "ok score"*"status 0" ]] || fail "$name: $answer"
  expected+=("$("$make_record" --seed "$seed" --figures | cut -d" " -f1) $name")
  ! as "$id" sh -c ": >>$folder/Falbrik.txt" 2>/dev/null || fail "$name can write the tables"
  ! as "$id" sh -c ": >$folder/$name.fini" 2>/dev/null || fail "$name can make a file in the tables' folder"
  ! as "$id" sh -c ": >$folder/records/$name.frec" 2>/dev/null || fail "$name can make a file in records/"
  ! as "$id" cat "$folder/dealt-seeds" >/dev/null 2>&1 || fail "$name can read the dealt seeds"
  record=$(record_of score "$name")
  [ "$(stat -c "%U %a" "$record" 2>&1)" = "falbrik-scores 644" ] || fail "$name's record: $(stat -c "%U %a" "$record" 2>&1)"
  kept=$(as 54399 head -n3 "$record" 2>&1 | tr "\n" " ")
  [ "$kept" = "Falbrik game record 1 player $name account $id " ] || fail "$name's record, read by another: $kept"
done
table=$(score_rows 3)
want=$(printf "%s\n" "${expected[@]}" | sort -s -k1,1nr | tr "\n" " ")
[ "$table" = "$want" ] || fail "three accounts: the table begins: $table, not $want"
still_whole "three accounts"

# A made-up result in the withdrawn form is refused, and a game from a seed
# dealt to another account is not confirmed; neither changes the tables.
before=$(cat "$folder/Falbrik.txt")
answer=$(printf "enter\tKIM\t2000000000\t99\n" | as 54334 timeout 30 "$keeper" 2>&1; echo "status $?")
[ "$answer" = "error: the request is none of deal, prove and motd
status 2" ] || fail "a made-up result: $answer"
answer=$(prove_seed 54334 KIM "$(deal 54335)")
[ "$answer" = "error: a seed of this game was not dealt to this account
status 3" ] || fail "another account's seed: $answer"
[ "$(cat "$folder/Falbrik.txt")" = "$before" ] || fail "a refused result changed the tables"
still_whole "refused results"

# A name whose entry leaves both tables loses its record: LOW's game, the
# lowest of the seeds tried, is pushed out of the score table by ten better
# ones (it made no lines, so it stood in no other table).
seeds=$(for seed in $(seq 1 60); do echo "$seed $("$make_record" --seed "$seed" --figures)"; done)
low=$(awk '$3 == 0' <<<"$seeds" | sort -k2,2n | head -n1)
read -r low_seed low_score _ <<<"$low"
plant 54336 "$low_seed"
[[ $(prove_seed 54336 LOW "$low_seed") == "ok score"*"status 0" ]] || fail "LOW's game did not enter"
[ -e "$(record_of score LOW)" ] || fail "LOW's record is not kept"
id=54460
for seed in $(awk -v low="$low_score" '$2 > low { print $1 }' <<<"$seeds" | head -n10); do
  id=$((id + 1))
  plant "$id" "$seed"
  answer=$(prove_seed "$id" "H$id" "$seed")
  [[ $answer == *"status 0" ]] || fail "H$id: $answer"
done
! grep -qxF '"LOW"' <(tr -d "\r" <"$folder/Falbrik.txt") || fail "LOW still stands after ten better games"
[ ! -e "$(record_of score LOW)" ] || fail "LOW's record stayed after its entry left"
[ -e "$(record_of score "H$id")" ] || fail "the last better game's record is not kept"
still_whole "an entry that left its tables"

# The game itself, for a player in no group, takes the machine's tables.
help=$(as 54321 env -u FALBRIK_HOME -u XDG_DATA_HOME HOME=/nonexistent/p /usr/lib/games/falbrik/falbrik --help 2>&1 || true)
grep -qxF "Data folder: $folder" <<<"$help" || fail "the game as a player: $(grep "^Data folder" <<<"$help")"

# Too few descriptors: the keeper refuses or is done, never leaves harm.
# With the fewest, the dynamic loader may find no descriptor for the
# keeper's libraries and end it before its first step, which refuses too.
for limit in 4 5 6 7 8 9 10 11 12; do
  answer=$(prove 54341 "N$limit" prlimit --nofile="$limit:$limit" --)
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
for file in "$folder"/* "$folder"/records/*; do
  [ -f "$file" ] && as 54342 test -r "$file" || continue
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
{ printf "prove\tKIM\n"; "$make_record" --seed "$(deal 54343)"; } >/var/elsewhere/go/input
problems=$(as 54343 bash -c "$1" bash "$keeper" "$(id -u falbrik-scores)" /var/elsewhere/go/input 2>&1 || true)
[ -z "$problems" ] || fail "stop or kill: $problems"
[[ $(cat /var/elsewhere/go/answer) == ok* ]] || fail "stop or kill: the keeper answered $(cat /var/elsewhere/go/answer)"
still_whole "stop or kill"

# Too little CPU time to be sure of finishing: refused.
answer=$(prove 54344 CPU prlimit --cpu=1:1 --)
[[ $answer == "error: "* ]] || fail "one second of CPU time: $answer"
still_whole "one second of CPU time"

[ $failures -eq 0 ]
MACHINE

in_private_machine "$root" "$players" "$stop_or_kill" "$make_record" || exit 1
echo "the package's player checks passed"
