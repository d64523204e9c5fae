#!/usr/bin/env bash
# Saving and loading a room of 10,000 instances with 10 variables each: the same game
# run for STEPS steps doing nothing, saving every step, or loading every step (after
# one save); the differences give the time of one save and one load. Target: each
# under 50 ms. Usage: bench/saves/run.sh QVRUN QVPACK [RUNS] [STEPS]
set -euo pipefail
qvrun=$(realpath "${1:?usage: run.sh QVRUN QVPACK [RUNS] [STEPS]}")
qvpack=${2:?usage: run.sh QVRUN QVPACK [RUNS] [STEPS]}
runs=${3:-3}
steps=${4:-40}
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# shellcheck source=../timing.sh source-path=SCRIPTDIR
source "$here/../timing.sh"

for mode in 0 1 2; do
  cp -r "$here/game" "$work/game$mode"
  sed -i "s/^value = \"0\"/value = \"$mode\"/" "$work/game$mode/game.toml"
  "$qvpack" "$work/game$mode" -o "$work/game$mode.qvg" >/dev/null
done

best_time() {  # best wall time of the game with this mode, run in $work (the save file goes there)
  (cd "$work" && best_wall_time /dev/null "$qvrun" "game$1.qvg" --headless --steps "$steps" --seed 1 2>/dev/null)
}

idle=$(best_time 0)
saving=$(best_time 1)
loading=$(best_time 2)
size=$(stat -c %s "$work/bench.sav")
save_ms=$(awk -v a="$saving" -v b="$idle" -v n="$steps" 'BEGIN { printf "%.2f", (a - b) * 1000 / n }')
load_ms=$(awk -v a="$loading" -v b="$idle" -v s="$save_ms" -v n="$steps" 'BEGIN { printf "%.2f", ((a - b) * 1000 - s) / n }')
printf '%-8s %10s %10s\n' case "ms each" target
printf '%-8s %10s %10s\n' save "$save_ms" 50
printf '%-8s %10s %10s\n' load "$load_ms" 50
echo "save file: $size bytes"
