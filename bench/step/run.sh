#!/usr/bin/env bash
# The step of a room of N instances (1,000 for 6,000 steps and 10,000 for 600), each
# running the six-statement step event, and the same with an alarm and an end-step event
# each, headless, against plain Lua 5.4 doing the same updates over a table of tables.
# Prints both times, their ratio and qvrun's wall ms per step.
# Usage: bench/step/run.sh QVRUN QVPACK [RUNS]
set -euo pipefail
qvrun=${1:?usage: run.sh QVRUN QVPACK [RUNS]}
qvpack=${2:?usage: run.sh QVRUN QVPACK [RUNS]}
runs=${3:-3}
here=$(cd "$(dirname "$0")" && pwd)
lua=${LUA:-lua5.4}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# shellcheck source=../timing.sh
source "$here/../timing.sh"

printf '%-14s %10s %10s %8s %8s\n' case qvrun lua ratio ms/step
for spec in 1000:6000:plain 10000:600:plain 1000:6000:events 10000:600:events; do
  IFS=: read -r n steps variant <<<"$spec"
  mover=obj_mover
  [ "$variant" = events ] && mover=obj_ringer
  rm -rf "$work/game"
  cp -r "$here/game" "$work/game"
  sed -i "s/@N@/$n/; s/@MOVER@/$mover/" "$work/game/rooms/room_many.toml"
  "$qvpack" "$work/game" -o "$work/game.qvg" >/dev/null
  ours=$(best_wall_time "$work/out" "$qvrun" "$work/game.qvg" --headless --trace --steps "$steps" --seed 1)
  cp "$work/out" "$work/ours"
  theirs=$(best_wall_time "$work/out" "$lua" "$here/step.lua" "$n" "$steps" "$variant")
  if ! cmp -s "$work/ours" "$work/out"; then
    echo "$n $variant: outputs differ:" >&2; diff "$work/out" "$work/ours" >&2 || true; exit 1
  fi
  printf '%-14s %10s %10s %8s %8s\n' "$variant-$n" "$ours" "$theirs" \
    "$(awk -v a="$ours" -v b="$theirs" 'BEGIN { printf "%.2f", a / b }')" \
    "$(awk -v a="$ours" -v s="$steps" 'BEGIN { printf "%.2f", a * 1000 / s }')"
done
