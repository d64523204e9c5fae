#!/usr/bin/env bash
# Runs every benchmark of bench/ against its peer and prints one table: case, qvrun,
# peer, ratio (below 1: qvrun is ahead). Benchmarks without a peer program (motion,
# collisions, saves) show their figure against their target in the same columns.
# Usage: bench/run-all.sh [BUILD_DIR] [BENCH...]   (default build-release, every benchmark)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(realpath "${1:-$here/../build-release}")
shift || true
qvrun=$build/apps/qvrun/qvrun
qvpack=$build/tools/qvpack/qvpack
benches=("$@")
[ ${#benches[@]} -eq 0 ] && benches=(script ds instances step motion collisions saves sprites text particles startup)

# Turns one benchmark's own table into rows "case qvrun peer ratio".
rows() {
  local bench=$1
  case "$bench" in
    script | ds) awk -v b="$bench" 'NF == 4 && $2 ~ /s$/ && $2 != "qvrun" { sub(/s$/, "", $2); sub(/s$/, "", $3); print b "/" $1, $2, $3, $4 }' ;;
    instances | sprites | text | startup) awk -v b="$bench" 'NR > 1 && NF == 4 { print b "/" $1, $2, $3, $4 }' ;;
    step) awk 'NR > 1 && NF == 5 { print "step/" $1, $2, $3, $4 }' ;;
    particles) awk 'NR > 1 && NF == 5 && $1 ~ /^[0-9]+$/ { print "particles/" $1, $2, $3, $4 }' ;;
    motion) awk 'NR == 2 { printf "motion/ms-per-step %s 2 %.2f\n", $4, $4 / 2 }' ;;
    collisions) awk 'NR > 1 && $1 ~ /^[0-9]+$/ { printf "collisions/%s-ms-per-step %s 5 %.2f\n", $1, $4, $4 / 5 }' ;;
    saves) awk '$1 == "save" || $1 == "load" { printf "saves/%s-ms %s %s %.2f\n", $1, $2, $3, $2 / $3 }' ;;
  esac
}

table=$(mktemp)
trap 'rm -f "$table"' EXIT
for bench in "${benches[@]}"; do
  case "$bench" in
    script | ds) out=$("$here/$bench/run.sh" "$qvrun" 3) ;;
    *) out=$("$here/$bench/run.sh" "$qvrun" "$qvpack") ;;
  esac || { echo "run-all: $bench failed" >&2; continue; }
  rows "$bench" <<<"$out" >>"$table"
done
printf '%-26s %10s %10s %8s\n' case qvrun peer ratio
awk '{ printf "%-26s %10s %10s %8s\n", $1, $2, $3, $4 }' "$table"
