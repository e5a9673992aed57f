#!/usr/bin/env bash
# The title screen's costs, measured under Xvfb against a bare Qt window of
# the same size started the same way (bench_bare_window):
#   - CPU time and peak memory from start to the first paint of the window
#     (median of RUNS starts each), and their ratios to the bare window;
#   - the rate the 1 ms intro timer really reaches;
#   - process CPU on the title screen while the intro runs and once at rest;
#   - peak memory at each moment of a scripted run (title, first game, first
#     results, the last of MEMORY_GAMES games, played through "Play Again"),
#     against the bare window's peak, as ratios;
#   - CPU at rest of the title screen while its music plays, of a paused
#     game, of the results screen once its sound has ended and of the title
#     screen once its music has ended (welcome blink still running), each
#     against a bare window of the same size, and the last once more against
#     a bare window that blinks a line of text the same way: the program's own CPU, the X
#     server's CPU over the same span (what the drawing costs it), their sum
#     and its ratio, and how often the program's threads woke (median of
#     REST_RUNS runs of REST_SECONDS each, measured inside the process).
# Usage: bench/title/startup.sh [RUNS]   (after scripts/build.sh)
#        REST_ONLY=1 bench/title/startup.sh     only the CPU at rest
#        MEMORY_ONLY=1 bench/title/startup.sh   only the memory
set -euo pipefail
cd "$(dirname "$0")/../.."
runs=${1:-15}
bin=build/bin
bare_window=build/bench/title/bench_bare_window

display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 1280x1024x24 -noreset >/dev/null 2>&1 &
xvfb=$!
home=$(mktemp -d)
trap 'kill $xvfb 2>/dev/null; rm -rf "$home"' EXIT
export DISPLAY=$display FALBRIK_HOME=$home ALSOFT_DRIVERS=null QT_QPA_PLATFORM=xcb
for _ in $(seq 50); do xdpyinfo -display "$display" >/dev/null 2>&1 && break; sleep 0.1; done

median() { sort -n | awk '{v[NR]=$1} END {print v[int((NR+1)/2)]}'; }

measure() { # program -> "cpu_ms peak_kb" medians
  local cpu=() peak=()
  for _ in $(seq "$runs"); do
    local line
    line=$(FALBRIK_BENCH=startup "$1" | grep '^startup')
    cpu+=("$(sed 's/.*cpu_ms=\([0-9.]*\).*/\1/' <<<"$line")")
    peak+=("$(sed 's/.*peak_kb=\([0-9]*\).*/\1/' <<<"$line")")
  done
  echo "$(printf '%s\n' "${cpu[@]}" | median) $(printf '%s\n' "${peak[@]}" | median)"
}

ratio() { awk "BEGIN {if ($2 > 0) printf \"%.2f\", $1 / $2; else printf \"-\"}"; }

rest_runs=${REST_RUNS:-3}
rest_span_ms=$(( ${REST_SECONDS:-15} * 1000 ))
rest_field() { sed -n "s/.* $1=\([0-9.]*\).*/\1/p"; }
rest_measure() { # program mode size settle_ms [span_ms] [blink] -> "own% xserver% wakeups/s", medians
  local lines=() span=${5:-$rest_span_ms}
  for _ in $(seq "$rest_runs"); do
    local folder
    folder=$(mktemp -d)
    lines+=("$(FALBRIK_BENCH_BLINK=${6:-0} FALBRIK_HOME=$folder FALBRIK_BENCH=$2 FALBRIK_BENCH_SIZE=$3 FALBRIK_BENCH_SETTLE_MS=$4 \
      FALBRIK_BENCH_SPAN_MS=$span FALBRIK_BENCH_XSERVER_PID=$xvfb "$1" | grep '^rest')")
    rm -rf "$folder"
  done
  local field
  for field in percent xserver_percent wakeups_per_s; do
    printf '%s\n' "${lines[@]}" | rest_field "$field" | median
  done | paste -sd' '
}
rest_report() { # mode size settle_ms what [span_ms] [bare window blinks: 1]
  local own x woke bare_own bare_x bare_woke bare=bare
  read -r own x woke < <(rest_measure "$bin/falbrik" "$1" "$2" "$3" "${5:-}")
  read -r bare_own bare_x bare_woke < <(rest_measure "$bare_window" "$1" "$2" "$3" "${5:-}" "${6:-0}")
  [ "${6:-0}" = 1 ] && bare="bare blinking"
  local sum bare_sum
  sum=$(awk "BEGIN {printf \"%.4f\", $own + $x}")
  bare_sum=$(awk "BEGIN {printf \"%.4f\", $bare_own + $bare_x}")
  echo "CPU at rest, $4: falbrik ${own} % + X server ${x} % = ${sum} % of one core, ${woke} wake-ups/s;" \
       "${bare} ${2} window ${bare_own} % + ${bare_x} % = ${bare_sum} %, ${bare_woke} wake-ups/s; ratio $(ratio "$sum" "$bare_sum")"
}
rest_reports() {
  # From 7 s, once the intro has come to rest, to 16 s: the music lasts 17.5 s.
  rest_report rest-title 449x252 7000 "the title screen while its music plays, the intro at rest" 9000
  rest_report rest-paused 714x603 3000 "a paused game"
  rest_report rest-results 794x455 6000 "the results screen, its sound ended"
  rest_report rest-title 449x252 20000 "the title screen, its music ended, welcome blink on"
  # The same, against a bare window that blinks a line of text alike: the
  # least a blink drawn by Qt costs.
  rest_report rest-title 449x252 20000 "the title screen, its music ended, against a blinking line" "" 1
}

memory_reports() {
  local folder bare_peak
  folder=$(mktemp -d)
  bare_peak=$(FALBRIK_BENCH=startup "$bare_window" | sed -n 's/.*peak_kb=\([0-9]*\).*/\1/p')
  FALBRIK_HOME=$folder FALBRIK_BENCH=memory FALBRIK_BENCH_GAMES=${MEMORY_GAMES:-5} "$bin/falbrik" | grep '^memory' |
    while read -r _ moment peak now; do
      peak=${peak#peak_kb=}
      now=${now#now_kb=}
      echo "peak memory at ${moment#moment=}: falbrik $((peak / 1024)) MB (now $((now / 1024)) MB)," \
           "bare window $((bare_peak / 1024)) MB, ratio $(ratio "$peak" "$bare_peak")"
    done
  rm -rf "$folder"
}
if [ -n "${REST_ONLY:-}" ]; then rest_reports; exit 0; fi
if [ -n "${MEMORY_ONLY:-}" ]; then memory_reports; exit 0; fi

read -r bare_cpu bare_peak < <(measure "$bare_window")
read -r game_cpu game_peak < <(measure "$bin/falbrik")
echo "start-up CPU to first paint: falbrik ${game_cpu} ms, bare window ${bare_cpu} ms," \
     "ratio $(awk "BEGIN {printf \"%.2f\", $game_cpu / $bare_cpu}")"
echo "peak memory at first paint: falbrik $((game_peak / 1024)) MB, bare window $((bare_peak / 1024)) MB," \
     "ratio $(awk "BEGIN {printf \"%.2f\", $game_peak / $bare_peak}")"

FALBRIK_BENCH=intro "$bin/falbrik" | grep '^intro'

cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
cpu_percent() { # pid seconds
  local before after hz
  hz=$(getconf CLK_TCK)
  before=$(cpu_ticks "$1"); sleep "$2"; after=$(cpu_ticks "$1")
  awk "BEGIN {printf \"%.1f\", 100 * ($after - $before) / $hz / $2}"
}
"$bin/falbrik" &
game=$!
sleep 0.5
echo "title screen CPU while the intro runs (0.5-2.5 s): $(cpu_percent $game 2) % of one core"
sleep 4
echo "title screen CPU at rest (7-17 s): $(cpu_percent $game 10) % of one core"
kill $game

memory_reports
rest_reports
