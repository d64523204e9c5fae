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
# shellcheck source=../timing.sh source-path=SCRIPTDIR
source "$here/../timing.sh"

printf '%-8s %10s %10s %12s %s\n' N with without 'ms/step' events
for n in "${counts[@]}"; do
  for variant in with without; do
    dir="$work/$variant-$n"
    cp -r "$here/game" "$dir"
    sed -i "s/^count = .*;/count = $n;/" "$dir/rooms/room_many.toml"
    [ "$variant" = with ] || sed -i '/^# run.sh cuts/,$d' "$dir/objects/obj_mover.toml"
    "$qvpack" "$dir" -o "$dir.qvg" >/dev/null
  done
  with=$(best_wall_time "$work/out" "$qvrun" "$work/with-$n.qvg" --headless --trace --steps "$steps" --seed 1 2>/dev/null)
  events=$(cat "$work/out")
  without=$(best_wall_time "$work/out" "$qvrun" "$work/without-$n.qvg" --headless --trace --steps "$steps" --seed 1 2>/dev/null)
  per_step=$(awk -v a="$with" -v b="$without" -v s="$steps" 'BEGIN { printf "%.3f", (a - b) * 1000 / s }')
  printf '%-8s %10s %10s %12s %s\n' "$n" "$with" "$without" "$per_step" "$events"
done
