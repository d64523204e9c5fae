#!/usr/bin/env bash
# The collision stage: N instances of one object with a collision event for itself,
# moving at random, about 4 per cent of them overlapping another. Each N runs STEPS
# steps headless with and without the collision event; the difference of the two best
# times, per step, is the time of the collision stage (events included).
# Usage: bench/collisions/run.sh QVRUN QVPACK [RUNS] [STEPS] [N...]   (N default 1000 10000)
set -euo pipefail
qvrun=${1:?usage: run.sh QVRUN QVPACK [RUNS] [STEPS] [N...]}
qvpack=${2:?usage: run.sh QVRUN QVPACK [RUNS] [STEPS] [N...]}
runs=${3:-3}
steps=${4:-300}
shift $(($# < 4 ? $# : 4))
counts=("$@")
[ ${#counts[@]} -gt 0 ] || counts=(1000 10000)
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

best_time() {  # best wall time of $runs runs; output in $work/out
  local best=""
  for _ in $(seq "$runs"); do
    local start end t
    start=$(date +%s.%N)
    "$@" >"$work/out" 2>/dev/null
    end=$(date +%s.%N)
    t=$(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.4f", b - a }')
    if [ -z "$best" ] || awk -v t="$t" -v b="$best" 'BEGIN { exit !(t < b) }'; then best=$t; fi
  done
  echo "$best"
}

printf '%-8s %10s %10s %12s %s\n' N with without 'ms/step' events
for n in "${counts[@]}"; do
  for variant in with without; do
    dir="$work/$variant-$n"
    cp -r "$here/game" "$dir"
    sed -i "s/^count = .*;/count = $n;/" "$dir/rooms/room_many.toml"
    [ "$variant" = with ] || sed -i '/^# run.sh cuts/,$d' "$dir/objects/obj_mover.toml"
    "$qvpack" "$dir" -o "$dir.qvg" >/dev/null
  done
  with=$(best_time "$qvrun" "$work/with-$n.qvg" --headless --trace --steps "$steps" --seed 1)
  events=$(cat "$work/out")
  without=$(best_time "$qvrun" "$work/without-$n.qvg" --headless --trace --steps "$steps" --seed 1)
  per_step=$(awk -v a="$with" -v b="$without" -v s="$steps" 'BEGIN { printf "%.3f", (a - b) * 1000 / s }')
  printf '%-8s %10s %10s %12s %s\n' "$n" "$with" "$without" "$per_step" "$events"
done
