#!/usr/bin/env bash
# Runs each micro-benchmark in our script language (through qvrun --script) and in
# Lua 5.4, checks that both print the same, and prints the time ratio per case and
# the geometric mean of the ratios. Usage: bench/script/run.sh PATH_TO_QVRUN [RUNS]
# BENCH_CASES names another folder of NAME.qvs and NAME.lua pairs (bench/ds uses it).
set -euo pipefail
qvrun=${1:?usage: run.sh PATH_TO_QVRUN [RUNS]}
runs=${2:-3}
here=${BENCH_CASES:-$(cd "$(dirname "$0")" && pwd)}
lua=${LUA:-lua5.4}
# shellcheck source=../timing.sh source-path=SCRIPTDIR
source "$(dirname "$0")/../timing.sh"

out=$(mktemp)
trap 'rm -f "$out" "$out.lua"' EXIT
printf '%-14s %10s %10s %8s\n' case qvrun lua ratio
log_sum=0
count=0
for qvs in "$here"/*.qvs; do
  name=$(basename "$qvs" .qvs)
  scripts=()
  [ -d "$here/scripts" ] && scripts=(--scripts "$here/scripts")
  ours=$(best_wall_time "$out" "$qvrun" --script "$qvs" "${scripts[@]}")
  cp "$out" "$out.lua"
  theirs=$(best_wall_time "$out" "$lua" "$here/$name.lua")
  if ! cmp -s "$out" "$out.lua"; then
    echo "$name: outputs differ" >&2
    diff "$out.lua" "$out" >&2 || true
    exit 1
  fi
  ratio=$(awk -v a="$ours" -v b="$theirs" 'BEGIN { printf "%.4f", a / b }')
  printf '%-14s %9.3fs %9.3fs %8.2f\n' "$name" "$ours" "$theirs" "$ratio"
  log_sum=$(awk -v s="$log_sum" -v r="$ratio" 'BEGIN { printf "%.6f", s + log(r) }')
  count=$((count + 1))
done
awk -v s="$log_sum" -v n="$count" 'BEGIN { printf "geometric mean of qvrun/lua: %.2f\n", exp(s / n) }'
