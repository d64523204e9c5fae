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
# shellcheck source=../timing.sh source-path=SCRIPTDIR
source "$here/../timing.sh"
export SDL_VIDEODRIVER=offscreen LIBGL_ALWAYS_SOFTWARE=1
face=$(fc-match -f '%{file}' Arial)

best_time() { best_wall_time /dev/null "$@" 2>/dev/null; }

"$qvpack" "$here/game" -o "$work/text.qvg"
printf '%-8s %10s %10s %8s\n' frames qvrun love ratio
q=$(best_time "$qvrun" "$work/text.qvg" --headless --draw-frames --steps "$frames")
l=$(best_time love "$here/love" "$frames" "$face")
printf '%-8s %10s %10s %8s\n' "$frames" "$q" "$l" "$(awk -v a="$q" -v b="$l" 'BEGIN { printf "%.2f", a / b }')"
