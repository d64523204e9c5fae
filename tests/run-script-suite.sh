#!/usr/bin/env bash
# Conformance suite of the script language: every tests/script/AREA/NAME.qvs runs through
# `qvrun --script` (with --scripts AREA/NAME.scripts when that folder exists); stdout
# must equal NAME.out and stderr NAME.err when those exist (an .err case must also exit
# non-zero, any other case must exit 0).
# Each case runs in a fresh empty folder with a registry store of its own; the files of
# NAME.files/ are copied into it first, and NAME.before.qvs, when there is one, runs
# there first (it must succeed; its output is not compared).
# Usage: run-script-suite.sh QVRUN QVPACK SOURCE_DIR
set -u
# shellcheck source=support/suite.sh source-path=SCRIPTDIR
source "$(dirname "$0")/support/suite.sh"
suite_start "$@"
cases_dir="$src/tests/script"

# Until qvrun understands --eval the suite has nothing to run against.
if [ "$("$qvrun" --eval 'show_debug_message("probe")' 2>/dev/null)" != "probe" ]; then
  echo "skipped: $qvrun does not run --eval"
  suite_finish
fi

# Cases at any depth, so one added outside an area folder still runs; the scripts a
# case calls (NAME.scripts), its files (NAME.files) and NAME.before.qvs are not cases.
mapfile -t cases < <(find "$cases_dir" \( -name '*.scripts' -o -name '*.files' \) -prune -o \
  -name '*.qvs' ! -name '*.before.qvs' -print | sort)
for qvs in "${cases[@]}"; do
  dir=$(dirname "$qvs")
  base=$dir/$(basename "$qvs" .qvs)
  name=${base#"$cases_dir"/}
  args=(--script "$qvs")
  [ -d "$base.scripts" ] && args+=(--scripts "$base.scripts")
  run=$work/run data_home=$work/case-data-home
  rm -rf "$run" "$data_home" && mkdir "$run"
  [ -d "$base.files" ] && cp -a "$base.files/." "$run/"
  problems=()
  if [ -f "$base.before.qvs" ] &&
    ! (cd "$run" && XDG_DATA_HOME="$data_home" "$qvrun" --script "$base.before.qvs" >"$work/out" 2>&1); then
    problems+=("$name.before.qvs failed:" "$(cat "$work/out")")
  fi
  (cd "$run" && XDG_DATA_HOME="$data_home" "$qvrun" "${args[@]}" >"$work/out" 2>"$work/err")
  status=$?
  if [ -f "$base.out" ] && ! d=$(suite_diff "$base.out" "$work/out"); then
    problems+=("standard output differs:" "$d")
  fi
  if [ -f "$base.err" ]; then
    if ! d=$(suite_diff "$base.err" "$work/err"); then problems+=("standard error differs:" "$d"); fi
    [ $status -ne 0 ] || problems+=("exit status 0, expected an error")
  elif [ $status -ne 0 ]; then
    problems+=("exit status $status" "$(cat "$work/err")")
  fi
  if [ ${#problems[@]} -eq 0 ]; then pass; else fail "$name" "${problems[@]}"; fi
done
suite_finish
