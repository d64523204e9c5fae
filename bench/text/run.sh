#!/usr/bin/env bash
# Draws 1000 texts of 40 characters a frame with qvrun's default font and with LÖVE 11.4
# printing the same texts in the same face at the same pixel size, both rendering
# through the same software GL (SDL's offscreen driver on Mesa llvmpipe), and prints the
# time ratio qvrun / love. Usage: bench/text/run.sh QVRUN QVPACK [FRAMES] [RUNS]
set -euo pipefail
qvrun=$(realpath "${1:?usage: run.sh QVRUN QVPACK [FRAMES] [RUNS]}")
qvpack=$(realpath "${2:?usage: run.sh QVRUN QVPACK [FRAMES] [RUNS]}")
frames=${3:-100}
runs=${4:-3}
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=offscreen LIBGL_ALWAYS_SOFTWARE=1
face=$(fc-match -f '%{file}' Arial)

best_time() {  # best wall time of $runs runs of the command, in seconds
  local best=""
  for _ in $(seq "$runs"); do
    local start end t
    start=$(date +%s.%N)
    "$@" >/dev/null 2>&1
    end=$(date +%s.%N)
    t=$(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.3f", b - a }')
    if [ -z "$best" ] || awk -v t="$t" -v b="$best" 'BEGIN { exit !(t < b) }'; then best=$t; fi
  done
  echo "$best"
}

"$qvpack" "$here/game" -o "$work/text.qvg"
printf '%-8s %10s %10s %8s\n' frames qvrun love ratio
q=$(best_time "$qvrun" "$work/text.qvg" --headless --steps "$frames")
l=$(best_time love "$here/love" "$frames" "$face")
printf '%-8s %10s %10s %8s\n' "$frames" "$q" "$l" "$(awk -v a="$q" -v b="$l" 'BEGIN { printf "%.2f", a / b }')"
