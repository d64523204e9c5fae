#!/usr/bin/env bash
# Games that call shared libraries built by the tests. Every tests/native/games/NAME/
# is a project folder like a game case (expected.txt, optional run.args,
# expected-stderr.txt, expected-exit), plus libraries.txt: lines "BUILT DEST" copy the
# built library BUILT to DEST, relative to the case's run folder, which holds the game
# file and, in project/, the copy of the case that is packed. So "qvcalls.so QvCalls.so"
# puts a library beside the game, and "qvextension.so project/extensions/x/x.dll"
# into an extension package before packing.
# Usage: run-native-suite.sh QVRUN QVPACK SOURCE_DIR LIBRARY_DIR
set -u
# shellcheck source=../support/suite.sh source-path=SCRIPTDIR
source "$(dirname "$0")/../support/suite.sh"
libraries=$(realpath "$4")
suite_start "$1" "$2" "$3"

for case_dir in "$src"/tests/native/games/*/; do
  [ -f "$case_dir/expected.txt" ] || continue
  name=native/$(basename "$case_dir")
  run_dir="$work/$(basename "$case_dir")"
  mkdir -p "$run_dir"
  cp -r "$case_dir" "$run_dir/project"
  problems=()
  if [ -f "$case_dir/libraries.txt" ]; then
    while read -r built dest; do
      [ -n "$built" ] || continue
      mkdir -p "$(dirname "$run_dir/$dest")"
      cp "$libraries/$built" "$run_dir/$dest" || problems+=("cannot copy $built to $dest")
    done <"$case_dir/libraries.txt"
  fi
  if ! "$qvpack" "$run_dir/project" -o "$run_dir/game.qvg" 2>"$run_dir/pack.err"; then
    fail "$name (pack)" "$(cat "$run_dir/pack.err")"
    continue
  fi
  args="--steps 3"
  [ -f "$case_dir/run.args" ] && args=$(cat "$case_dir/run.args")
  # shellcheck disable=SC2086
  suite_check_game "$name" "$case_dir" "$run_dir" $args
done

suite_finish
