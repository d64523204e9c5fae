#!/usr/bin/env bash
# 20,000 live sprite particles (a stream emitter, colour and alpha changing over the
# life, an attractor) against LÖVE 11.4's ParticleSystem doing the same, both drawing
# through the same software GL (SDL's offscreen driver on Mesa llvmpipe). Each program
# runs the scene for 0 and for FRAMES frames, with and without the particles; the cost
# of the particles per frame (update plus draw) is
#   ((with, FRAMES) - (with, 0) - (without, FRAMES) + (without, 0)) / FRAMES,
# so start-up, making the particles and drawing the empty room cancel out. Times are
# processor time of all threads (the renderer's too), best of RUNS, so other work on a
# shared machine counts less than in wall time. qvrun is measured twice: drawing through
# GL as LÖVE does, and without a renderer (SDL's dummy driver: the device draws nothing,
# so what is left is qvrun's own update and drawing calls). Targets: the second under
# 8 ms a frame, and the first at most LÖVE's cost (ratio ≤ 1).
# Usage: bench/particles/run.sh QVRUN QVPACK [FRAMES] [RUNS]
set -euo pipefail
qvrun=$(realpath "${1:?usage: run.sh QVRUN QVPACK [FRAMES] [RUNS]}")
qvpack=$(realpath "${2:?usage: run.sh QVRUN QVPACK [FRAMES] [RUNS]}")
frames=${3:-60}
runs=${4:-5}
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# shellcheck source=../timing.sh source-path=SCRIPTDIR
source "$here/../timing.sh"
export SDL_VIDEODRIVER=offscreen LIBGL_ALWAYS_SOFTWARE=1

for particles in 1 0; do
  cp -r "$here/game" "$work/game$particles"
  sed -i "s/@PARTICLES@/$particles/" "$work/game$particles/game.toml"
  "$qvpack" "$work/game$particles" -o "$work/game$particles.qvg" >/dev/null
done
# --steps 0 still runs one step: qvrun counts one more on both sides.
qvrun_run() { "$qvrun" "$work/game$1.qvg" --headless --draw-frames --trace --seed 1 --steps "$(($2 + 1))"; }
qvrun_alone() { SDL_VIDEODRIVER=dummy qvrun_run "$@"; }
love_run() { love "$here/love" "$(($1 * 20000))" "$2"; }

per_frame() {  # per_frame RUNNER: the particles' milliseconds a frame
  local w1 w0 n1 n0
  w1=$(best_cpu_time "$work/last.out" "$1" 1 "$frames" 2>/dev/null)
  grep -h "particles at the end" "$work/last.out" | sed "s/^/$1: /" >>"$work/counts"
  w0=$(best_cpu_time /dev/null "$1" 1 0 2>/dev/null)
  n1=$(best_cpu_time /dev/null "$1" 0 "$frames" 2>/dev/null)
  n0=$(best_cpu_time /dev/null "$1" 0 0 2>/dev/null)
  awk -v a="$w1" -v b="$w0" -v c="$n1" -v d="$n0" -v f="$frames" 'BEGIN { printf "%.2f", (a - b - c + d) * 1000 / f }'
}

q=$(per_frame qvrun_run)
l=$(per_frame love_run)
a=$(per_frame qvrun_alone)
printf '%-10s %10s %10s %8s %18s\n' particles 'qvrun ms' 'love ms' ratio 'qvrun alone ms'
printf '%-10s %10s %10s %8s %18s\n' 20000 "$q" "$l" "$(awk -v a="$q" -v b="$l" 'BEGIN { printf "%.2f", a / b }')" "$a"
cat "$work/counts"
