#!/usr/bin/env bash
# Picture cases: every tests/games/graphics/NAME/ is a project folder with one or more
# expected-STEP.png or expected-frame-N.png. It is packed, run headless with a fixed
# seed, the frame presented after STEP steps (or the N-th frame presented, transition
# frames included) is saved and compared channel by channel with a small tolerance.
# On a difference the actual and the difference image are kept in graphics-failures/
# under the current directory. Optional: run.args (extra qvrun arguments; a case with
# frames only gives its --steps there), tolerance (the largest channel difference allowed,
# default 2).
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
    shot=${expected##*expected-}
    shot=${shot%.png}
    if [ "${shot#frame-}" != "$shot" ]; then
      shots+=(--screenshot-frame "${shot#frame-}:$work/$name-$shot.png")
    else
      shots+=(--screenshot-at "$shot:$work/$name-$shot.png")
      [ "$shot" -gt "$steps" ] && steps=$shot
    fi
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
    shot=${expected##*expected-}
    shot=${shot%.png}
    actual="$work/$name-$shot.png"
    if [ ! -f "$actual" ]; then
      fail "$name $shot (no picture)" "$(cat "$work/out")"; continue
    fi
    if $compare "$expected" "$actual" "$work/diff.png" "$tolerance" >"$work/cmp" 2>&1; then
      pass
    else
      mkdir -p graphics-failures
      cp "$actual" "graphics-failures/$name-actual-$shot.png"
      [ -f "$work/diff.png" ] && cp "$work/diff.png" "graphics-failures/$name-diff-$shot.png"
      fail "$name $shot: $(cat "$work/cmp") (see $PWD/graphics-failures/)"
    fi
  done
done

suite_finish
