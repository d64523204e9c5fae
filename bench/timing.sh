# shellcheck shell=bash disable=SC2154  # runs is the sourcing script's
# What the bench/*/run.sh scripts share; sourced, not run. Both functions run COMMAND
# $runs times (a variable of the script) and print its best time in seconds; the
# command's standard output goes to the file OUT, its errors to the caller's standard error.

# best_wall_time OUT COMMAND...: wall time, to 0.1 ms.
best_wall_time() {
  local out=$1 best="" start end t
  shift
  for _ in $(seq "$runs"); do
    start=$(date +%s.%N)
    "$@" >"$out"
    end=$(date +%s.%N)
    t=$(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.4f", b - a }')
    best=$(bench_least "$best" "$t")
  done
  echo "$best"
}

# best_cpu_time OUT COMMAND...: processor time of all the command's threads (user plus
# system), to 1 ms, so other work on a shared machine counts less than in wall time.
best_cpu_time() {
  local out=$1 best="" t TIMEFORMAT='%3U %3S'
  shift
  for _ in $(seq "$runs"); do
    # time reports on the group's standard error; the command's own goes to fd 3.
    t=$({ time "$@" >"$out" 2>&3 3>&-; } 3>&2 2>&1 | awk '{ printf "%.3f", $1 + $2 }')
    best=$(bench_least "$best" "$t")
  done
  echo "$best"
}

# bench_least BEST T: the smaller time, or T when there is no BEST yet.
bench_least() {
  if [ -z "$1" ] || awk -v t="$2" -v b="$1" 'BEGIN { exit !(t < b) }'; then echo "$2"; else echo "$1"; fi
}
