#!/usr/bin/env bash
# Draws the same sprite scene with qvrun and with LÖVE 11.4, both rendering through
# the same software GL (SDL's offscreen driver on Mesa llvmpipe), and prints the time
# ratio qvrun / love per sprite count. Usage: bench/sprites/run.sh QVRUN QVPACK [FRAMES] [RUNS]
set -euo pipefail
qvrun=$(realpath "${1:?usage: run.sh QVRUN QVPACK [FRAMES] [RUNS]}")
qvpack=$(realpath "${2:?usage: run.sh QVRUN QVPACK [FRAMES] [RUNS]}")
frames=${3:-100}
runs=${4:-3}
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# shellcheck source=../timing.sh source-path=SCRIPTDIR
source "$here/../timing.sh"
export SDL_VIDEODRIVER=offscreen LIBGL_ALWAYS_SOFTWARE=1

best_time() { best_wall_time /dev/null "$@" 2>/dev/null; }

printf '%-8s %10s %10s %8s\n' sprites qvrun love ratio
for count in 1000 10000; do
  cp -r "$here/game" "$work/game$count"
  sed -i "s/@COUNT@/$count/" "$work/game$count/game.toml"
  "$qvpack" "$work/game$count" -o "$work/game$count.qvg"
  q=$(best_time "$qvrun" "$work/game$count.qvg" --headless --draw-frames --steps "$frames")
  l=$(best_time love "$here/love" "$count" "$frames")
  printf '%-8s %10s %10s %8s\n' "$count" "$q" "$l" "$(awk -v a="$q" -v b="$l" 'BEGIN { printf "%.2f", a / b }')"
done
