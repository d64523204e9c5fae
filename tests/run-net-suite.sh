#!/usr/bin/env bash
# Network cases: every tests/net/NAME/ holds a project folder per copy of a game, named
# in roles.txt in the order they start (the first hosts). Each is packed and run headless
# with its run.args (default "--steps 5"), all at once, on the loopback: every copy gets
# "127.0.0.1:PORT" as its first game parameter, PORT derived from this driver's process
# id so suites running at once do not meet. Each copy's --trace output must equal its
# expected.txt and it must end by itself with exit code 0.
# Usage: run-net-suite.sh QVRUN QVPACK SOURCE_DIR
set -u
# shellcheck source=support/suite.sh source-path=SCRIPTDIR
source "$(dirname "$0")/support/suite.sh"
suite_start "$@"

port=$((12000 + ($$ * 7) % 18000))
for case_dir in "$src"/tests/net/*/; do
  [ -f "$case_dir/roles.txt" ] || continue
  name=$(basename "$case_dir")
  mapfile -t roles <"$case_dir/roles.txt"
  problems=()
  pids=()
  for role in "${roles[@]}"; do
    dir="$work/$name/$role"
    mkdir -p "$dir"
    if ! "$qvpack" "$case_dir/$role" -o "$dir/game.qvg" 2>"$dir/pack.err"; then
      problems+=("$role (pack):" "$(cat "$dir/pack.err")")
      continue
    fi
    args="--steps 5"
    [ -f "$case_dir/$role/run.args" ] && args=$(cat "$case_dir/$role/run.args")
    # shellcheck disable=SC2086
    (cd "$dir" && XDG_DATA_HOME="$dir.data-home" timeout 60 "$qvrun" game.qvg --headless --seed 1 --trace $args \
      -- "127.0.0.1:$port" >stdout.txt 2>stderr.txt; echo $? >exit) &
    pids+=($!)
    # The host's session exists before the others look for it (they would retry anyway).
    sleep 0.2
  done
  for pid in "${pids[@]}"; do wait "$pid"; done
  for role in "${roles[@]}"; do
    dir="$work/$name/$role"
    [ -f "$dir/exit" ] || continue
    code=$(cat "$dir/exit")
    [ "$code" = 0 ] || problems+=("$role: exit code $code" "$(tail -5 "$dir/stderr.txt")")
    if ! d=$(suite_diff "$case_dir/$role/expected.txt" "$dir/stdout.txt"); then
      problems+=("$role: trace differs:" "$d")
    fi
  done
  if [ ${#problems[@]} -eq 0 ]; then pass; else fail "$name" "${problems[@]}"; fi
  port=$((port + 1))
done

suite_finish
