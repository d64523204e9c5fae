#!/usr/bin/env bash
# Savestates: a game run continued from a save taken after step N (--save-at N, then
# --load) prints the same trace as the uninterrupted run from step N on. Each case
# below is a game case of tests/games run for TOTAL steps and saved after N; the
# loaded run first starts the game (its start-up lines come first), then goes on.
# Games that print when they end do not fit: the shorter run's last lines would not
# be the longer run's.
# Usage: run-savestate-suite.sh QVRUN QVPACK SOURCE_DIR
set -u
# shellcheck source=support/suite.sh source-path=SCRIPTDIR
source "$(dirname "$0")/support/suite.sh"
suite_start "$@"

# CASE N TOTAL
cases=(
  "collisions/solid_walls 3 9"
  "motion/linear_steps 5 12"
  "motion/path_end_actions 3 8"
  "motion/potential_steps 30 75"
  "motion/random_moves 2 5"
  "motion/smooth_and_straight 3 8"
  "runtime/alarms 2 5"
  "runtime/timelines 3 6"
  "motion/path_orientation_scale 2 6"
  "motion/friction_gravity 2 4"
  "motion/grid_paths 10 40"
  "motion/potential_paths 12 40"
  "saves/save_and_load 2 6"
)

for entry in "${cases[@]}"; do
  read -r name n total <<<"$entry"
  dir=$work/$(echo "$name" | tr / _)
  mkdir -p "$dir"
  if ! "$qvpack" "$src/tests/games/$name" -o "$dir/game.qvg" 2>"$dir/pack.err"; then
    fail "$name (pack)" "$(cat "$dir/pack.err")"
    continue
  fi
  run() { (cd "$dir" && timeout 60 "$qvrun" game.qvg --headless --seed 1 --trace "$@" 2>>"$dir/stderr.txt"); }
  run --steps "$total" >"$dir/whole.txt"
  run --steps "$n" --save-at "$n:state.sav" >"$dir/first.txt"
  run --load state.sav --steps $((total - n)) >"$dir/loaded.txt"
  problems=()
  first_lines=$(wc -l <"$dir/first.txt")
  whole_lines=$(wc -l <"$dir/whole.txt")
  loaded_lines=$(wc -l <"$dir/loaded.txt")
  rest_lines=$((whole_lines - first_lines))
  head_lines=$((loaded_lines - rest_lines))
  if ! cmp -s <(head -n "$first_lines" "$dir/whole.txt") "$dir/first.txt"; then
    problems+=("the first $n steps print otherwise than the whole run")
  elif [ ! -s "$dir/state.sav" ]; then
    problems+=("no save written")
  elif [ "$head_lines" -lt 0 ]; then
    problems+=("the loaded run printed less than the rest of the whole run")
  elif ! d=$(suite_diff <(tail -n +"$((first_lines + 1))" "$dir/whole.txt") <(tail -n +"$((head_lines + 1))" "$dir/loaded.txt")); then
    problems+=("the loaded run goes on otherwise:" "$d")
  elif ! cmp -s <(head -n "$head_lines" "$dir/loaded.txt") <(head -n "$head_lines" "$dir/first.txt"); then
    problems+=("the loaded run's start-up lines are not the game's start")
  fi
  if [ ${#problems[@]} -eq 0 ]; then pass; else fail "$name" "${problems[@]}" "stderr:" "$(tail -5 "$dir/stderr.txt")"; fi
done
suite_finish
