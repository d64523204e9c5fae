#!/usr/bin/env bash
# Start-up: `qvrun --eval` and a headless game of one empty room for one step, each
# against `lua5.4 -e` doing as little, as the median wall time of many runs in ms.
# Usage: bench/startup/run.sh QVRUN QVPACK [RUNS]
set -euo pipefail
qvrun=${1:?usage: run.sh QVRUN QVPACK [RUNS]}
qvpack=${2:?usage: run.sh QVRUN QVPACK [RUNS]}
runs=${3:-101}
here=$(cd "$(dirname "$0")" && pwd)
lua=${LUA:-lua5.4}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$qvpack" "$here/game" -o "$work/game.qvg" >/dev/null

# median_ms COMMAND...: the median wall time of $runs runs, to 0.01 ms; the shell's own
# clock, so no timing process is started around the command.
median_ms() {
  local start end
  for _ in $(seq "$runs"); do
    start=$EPOCHREALTIME
    "$@" >/dev/null 2>&1
    end=$EPOCHREALTIME
    awk -v a="$start" -v b="$end" 'BEGIN { printf "%.3f\n", (b - a) * 1000 }'
  done | sort -n | awk '{ t[NR] = $1 } END { printf "%.2f", NR % 2 ? t[(NR + 1) / 2] : (t[NR / 2] + t[NR / 2 + 1]) / 2 }'
}

eval_ms=$(median_ms "$qvrun" --eval 'x = 1;')
game_ms=$(median_ms "$qvrun" "$work/game.qvg" --headless --steps 1)
lua_ms=$(median_ms "$lua" -e 'x = 1')
printf '%-14s %10s %10s %8s\n' case qvrun lua ratio
for row in "eval $eval_ms" "game $game_ms"; do
  read -r name ms <<<"$row"
  printf '%-14s %10s %10s %8s\n' "$name-ms" "$ms" "$lua_ms" "$(awk -v a="$ms" -v b="$lua_ms" 'BEGIN { printf "%.2f", a / b }')"
done
