#!/usr/bin/env bash
# A room of 10,000 instances, each running a six-statement step event, for 600 steps
# headless, against plain Lua 5.4 doing the same updates over a table of tables.
# Prints both times and their ratio. Usage: bench/instances/run.sh QVRUN QVPACK [RUNS]
set -euo pipefail
qvrun=${1:?usage: run.sh QVRUN QVPACK [RUNS]}
qvpack=${2:?usage: run.sh QVRUN QVPACK [RUNS]}
runs=${3:-3}
here=$(cd "$(dirname "$0")" && pwd)
lua=${LUA:-lua5.4}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# shellcheck source=../timing.sh source-path=SCRIPTDIR
source "$here/../timing.sh"
"$qvpack" "$here/game" -o "$work/game.qvg" >/dev/null

ours=$(best_wall_time "$work/ours" "$qvrun" "$work/game.qvg" --headless --trace --steps 600 --seed 1 2>/dev/null)
theirs=$(best_wall_time "$work/out" "$lua" "$here/instances.lua" 2>/dev/null)
if ! cmp -s "$work/ours" "$work/out"; then
  echo "outputs differ:" >&2; diff "$work/out" "$work/ours" >&2 || true; exit 1
fi
printf '%-14s %10s %10s %8s\n' case qvrun lua ratio
printf '%-14s %10s %10s %8s\n' instances "$ours" "$theirs" "$(awk -v a="$ours" -v b="$theirs" 'BEGIN { printf "%.2f", a / b }')"
