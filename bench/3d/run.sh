#!/usr/bin/env bash
# 2,000 textured blocks with a directional and a point light and fog, every frame,
# against LÖVE 11.4 drawing the same triangles as one mesh with a depth buffer and a
# shader lighting each vertex the same way, both through the same software GL (SDL's
# offscreen driver on Mesa llvmpipe). Each program runs the scene for 0 and for FRAMES
# frames, with and without the blocks; the cost of the blocks per frame is
#   ((with, FRAMES) - (with, 0) - (without, FRAMES) + (without, 0)) / FRAMES,
# so start-up and the empty frames cancel out. Times are processor time of all threads
# (the renderer's too), best of RUNS. Target: qvrun's cost at most LÖVE's (ratio ≤ 1).
# Usage: bench/3d/run.sh QVRUN QVPACK [FRAMES] [RUNS]
set -euo pipefail
qvrun=$(realpath "${1:?usage: run.sh QVRUN QVPACK [FRAMES] [RUNS]}")
qvpack=$(realpath "${2:?usage: run.sh QVRUN QVPACK [FRAMES] [RUNS]}")
frames=${3:-30}
runs=${4:-3}
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=offscreen LIBGL_ALWAYS_SOFTWARE=1

# shellcheck source=../timing.sh
source "$here/../timing.sh"

for blocks in 1 0; do
  cp -r "$here/game" "$work/game$blocks"
  sed -i "s/@BLOCKS@/$blocks/" "$work/game$blocks/game.toml"
  "$qvpack" "$work/game$blocks" -o "$work/game$blocks.qvg" >/dev/null
done
# --steps 0 still runs one step: qvrun counts one more on both sides.
qvrun_run() { "$qvrun" "$work/game$1.qvg" --headless --draw-frames --seed 1 --steps "$(($2 + 1))"; }
love_run() { love "$here/love" "$1" "$2"; }

per_frame() {  # per_frame RUNNER: the blocks' milliseconds a frame
  local w1 w0 n1 n0
  w1=$(best_cpu_time "$work/last.out" "$1" 1 "$frames")
  w0=$(best_cpu_time "$work/last.out" "$1" 1 0)
  n1=$(best_cpu_time "$work/last.out" "$1" 0 "$frames")
  n0=$(best_cpu_time "$work/last.out" "$1" 0 0)
  awk -v a="$w1" -v b="$w0" -v c="$n1" -v d="$n0" -v f="$frames" 'BEGIN { printf "%.2f", (a - b - c + d) * 1000 / f }'
}

q=$(per_frame qvrun_run)
l=$(per_frame love_run)
printf '%-8s %10s %10s %8s\n' blocks 'qvrun ms' 'love ms' ratio
printf '%-8s %10s %10s %8s\n' 2000 "$q" "$l" "$(awk -v a="$q" -v b="$l" 'BEGIN { printf "%.2f", a / b }')"
