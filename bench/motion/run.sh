#!/usr/bin/env bash
# The motion stage with 10,000 instances, each with friction, gravity and a path: the
# game runs headless with them moving and again with them standing still (MOVING = 0,
# the same instances and drawing); the difference over the steps is the motion stage's
# time per step. Times are processor time (user + system, best of RUNS), so other work
# on a shared machine counts less than in wall time.
# Usage: bench/motion/run.sh QVRUN QVPACK [RUNS] [STEPS]
set -euo pipefail
qvrun=${1:?usage: run.sh QVRUN QVPACK [RUNS] [STEPS]}
qvpack=${2:?usage: run.sh QVRUN QVPACK [RUNS] [STEPS]}
runs=${3:-5}
steps=${4:-1000}
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# shellcheck source=../timing.sh source-path=SCRIPTDIR
source "$here/../timing.sh"
cp -r "$here/game" "$work/moving"
cp -r "$here/game" "$work/still"
sed -i 's/^value = "1"$/value = "0"/' "$work/still/game.toml"
"$qvpack" "$work/moving" -o "$work/moving.qvg" >/dev/null
"$qvpack" "$work/still" -o "$work/still.qvg" >/dev/null

best_time() {  # best processor time of game $1; its output in $work/$1.out
  best_cpu_time "$work/$1.out" "$qvrun" "$work/$1.qvg" --headless --trace --steps "$steps" --seed 1 2>/dev/null
}

moving=$(best_time moving)
still=$(best_time still)
printf '%-10s %10s %10s %14s\n' case moving still 'motion ms/step'
printf '%-10s %10s %10s %14s\n' motion "$moving" "$still" \
  "$(awk -v a="$moving" -v b="$still" -v n="$steps" 'BEGIN { printf "%.3f", (a - b) * 1000 / n }')"
echo "moving: $(cat "$work/moving.out")"
