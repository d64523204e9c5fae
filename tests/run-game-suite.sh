#!/usr/bin/env bash
# Game cases: every tests/games/AREA/NAME/ holding expected.txt is a project folder.
# It is packed, run headless with a fixed seed, and its --trace output compared with
# expected.txt. Optional files: pack.args (extra qvpack arguments, such as
# --no-code-check for a game whose code must fail in the runner), run.args (extra qvrun
# arguments, default "--steps 5"),
# input.txt (scripted input, given as --input), answers.txt (dialog answers, given as
# --answers),
# expected-stderr.txt (lines that standard error must contain), expected-log.txt
# (the exact game_errors.log), expected-exit (the exit code, default 0), audio.txt (the
# run writes --audio-out and tests/support/check_audio.py checks it: lengths and levels).
# Usage: run-game-suite.sh QVRUN QVPACK SOURCE_DIR
set -u
# shellcheck source=support/suite.sh source-path=SCRIPTDIR
source "$(dirname "$0")/support/suite.sh"
suite_start "$@"

for case_dir in "$src"/tests/games/*/*/; do
  [ -f "$case_dir/expected.txt" ] || continue
  name=$(basename "$(dirname "$case_dir")")/$(basename "$case_dir")
  run_dir="$work/$(echo "$name" | tr / _)"
  mkdir -p "$run_dir"
  pack_args=""
  [ -f "$case_dir/pack.args" ] && pack_args=$(cat "$case_dir/pack.args")
  # shellcheck disable=SC2086
  if ! "$qvpack" "$case_dir" -o "$run_dir/game.qvg" $pack_args 2>"$run_dir/pack.err"; then
    fail "$name (pack)" "$(cat "$run_dir/pack.err")"
    continue
  fi
  args="--steps 5"
  [ -f "$case_dir/run.args" ] && args=$(cat "$case_dir/run.args")
  [ -f "$case_dir/input.txt" ] && args="$args --input $case_dir/input.txt"
  [ -f "$case_dir/answers.txt" ] && args="$args --answers $case_dir/answers.txt"
  [ -f "$case_dir/audio.txt" ] && args="$args --audio-out audio.wav"
  problems=()
  # Each case has a registry store of its own, beside the folder it runs in.
  # shellcheck disable=SC2086
  XDG_DATA_HOME="$run_dir.data-home" suite_check_game "$name" "$case_dir" "$run_dir" $args
done

suite_finish
