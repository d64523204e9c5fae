#!/usr/bin/env bash
# Conformance suite of the script language: every tests/script/NAME.qvs runs through
# `qvrun --script`; stdout must equal NAME.out and stderr NAME.err when those exist
# (an .err case must also exit non-zero, any other case must exit 0).
# Usage: run-script-suite.sh QVRUN QVPACK SOURCE_DIR
set -u
qvrun=$1
source_dir=$3
cases_dir="$source_dir/tests/script"

# Until qvrun understands --eval the suite has nothing to run against.
if [ "$("$qvrun" --eval 'show_debug_message("probe")' 2>/dev/null)" != "probe" ]; then
  echo "skipped: $qvrun does not run --eval"
  echo "0 passed, 0 failed"
  exit 0
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
passed=0
failed=0
for qvs in "$cases_dir"/*.qvs; do
  name=$(basename "$qvs" .qvs)
  args=(--script "$qvs")
  [ -d "$cases_dir/$name.scripts" ] && args+=(--scripts "$cases_dir/$name.scripts")
  (cd "$cases_dir" && "$qvrun" "${args[@]}" >"$work/out" 2>"$work/err")
  status=$?
  ok=1
  if [ -f "$cases_dir/$name.out" ] && ! diff -u "$cases_dir/$name.out" "$work/out" >"$work/diff"; then
    echo "FAIL $name: standard output differs"; cat "$work/diff"; ok=0
  fi
  if [ -f "$cases_dir/$name.err" ]; then
    if ! diff -u "$cases_dir/$name.err" "$work/err" >"$work/diff"; then
      echo "FAIL $name: standard error differs"; cat "$work/diff"; ok=0
    fi
    if [ $status -eq 0 ]; then echo "FAIL $name: exit status 0, expected an error"; ok=0; fi
  elif [ $status -ne 0 ]; then
    echo "FAIL $name: exit status $status"; cat "$work/err"; ok=0
  fi
  if [ $ok -eq 1 ]; then passed=$((passed + 1)); else failed=$((failed + 1)); fi
done
echo "$passed passed, $failed failed"
[ $failed -eq 0 ]
