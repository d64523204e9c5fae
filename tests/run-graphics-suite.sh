#!/usr/bin/env bash
# Picture cases: every tests/games/graphics/NAME/ is a project folder with one or more
# expected-STEP.png. It is packed, run headless with a fixed seed, the frame presented
# after STEP steps is saved and compared channel by channel with a small tolerance.
# On a difference the actual and the difference image are kept in graphics-failures/
# under the current directory. Optional: run.args (extra qvrun arguments), tolerance (the
# largest channel difference allowed, default 2).
# Usage: run-graphics-suite.sh QVRUN QVPACK SOURCE_DIR
set -u
# shellcheck source=support/suite.sh source-path=SCRIPTDIR
source "$(dirname "$0")/support/suite.sh"
suite_start "$@"
compare="python3 $src/tests/support/imgdiff.py"

for case_dir in "$src"/tests/games/graphics/*/; do
  name=$(basename "$case_dir")
  shots=()
  steps=0
  for expected in "$case_dir"expected-*.png; do
    [ -e "$expected" ] || continue
    step=${expected##*expected-}
    step=${step%.png}
    shots+=(--screenshot-at "$step:$work/$name-$step.png")
    [ "$step" -gt "$steps" ] && steps=$step
  done
  [ ${#shots[@]} -eq 0 ] && continue
  extra=()
  [ -f "$case_dir/run.args" ] && read -r -a extra <"$case_dir/run.args"
  tolerance=2
  [ -f "$case_dir/tolerance" ] && tolerance=$(cat "$case_dir/tolerance")
  if ! "$qvpack" "$case_dir" -o "$work/$name.qvg" >"$work/out" 2>&1; then
    fail "$name (pack)" "$(cat "$work/out")"; continue
  fi
  (cd "$work" && "$qvrun" "$work/$name.qvg" --headless --steps "$steps" --seed 1 "${shots[@]}" "${extra[@]}" \
    >"$work/out" 2>&1)
  for expected in "$case_dir"expected-*.png; do
    step=${expected##*expected-}
    step=${step%.png}
    actual="$work/$name-$step.png"
    if [ ! -f "$actual" ]; then
      fail "$name step $step (no picture)" "$(cat "$work/out")"; continue
    fi
    if $compare "$expected" "$actual" "$work/diff.png" "$tolerance" >"$work/cmp" 2>&1; then
      pass
    else
      mkdir -p graphics-failures
      cp "$actual" "graphics-failures/$name-actual-$step.png"
      [ -f "$work/diff.png" ] && cp "$work/diff.png" "graphics-failures/$name-diff-$step.png"
      fail "$name step $step: $(cat "$work/cmp") (see $PWD/graphics-failures/)"
    fi
  done
done

suite_finish
