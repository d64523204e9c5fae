#!/usr/bin/env bash
# Packing cases: every tests/packs/NAME/ is a project folder that qvpack must refuse
# (or pack with warnings). qvpack runs inside the folder as `qvpack . -o OUT`, so
# messages name files relative to it. Files of a case:
#   expected-error.txt  lines that standard error must hold, each a whole line
#   expected-exit       the exit code (default 1: the project failed)
#   pack.args           qvpack arguments instead of "-o OUT"
# In both text files @WORK@ is a scratch folder, @QVRUN@ and @QVPACK@ the programs.
# A case that fails must write nothing; one that succeeds must write its output.
# Usage: run-pack-suite.sh QVRUN QVPACK SOURCE_DIR
set -u
# shellcheck source=support/suite.sh source-path=SCRIPTDIR
source "$(dirname "$0")/support/suite.sh"
suite_start "$@"

expand() {  # the file with @WORK@, @QVRUN@ and @QVPACK@ filled in
  sed -e "s|@WORK@|$case_work|g" -e "s|@QVRUN@|$qvrun|g" -e "s|@QVPACK@|$qvpack|g" "$1"
}

for case_dir in "$src"/tests/packs/*/; do
  name=$(basename "$case_dir")
  case_work="$work/$name"
  mkdir -p "$case_work"
  args=(-o "$case_work/game.qvg")
  if [ -f "$case_dir/pack.args" ]; then
    read -r -a args <<<"$(expand "$case_dir/pack.args")"
  fi
  (cd "$case_dir" && "$qvpack" . "${args[@]}") >"$case_work/stdout" 2>"$case_work/stderr"
  code=$?
  want_code=1
  [ -f "$case_dir/expected-exit" ] && want_code=$(cat "$case_dir/expected-exit")
  problems=()
  [ "$code" -eq "$want_code" ] || problems+=("exit code $code, expected $want_code")
  if [ -f "$case_dir/expected-error.txt" ]; then
    while IFS= read -r line; do
      [ -n "$line" ] || continue
      grep -qxF -- "$line" "$case_work/stderr" || problems+=("stderr lacks: $line")
    done < <(expand "$case_dir/expected-error.txt")
  fi
  if [ "$want_code" -eq 0 ]; then
    [ -s "$case_work/game.qvg" ] || problems+=("nothing written")
  elif [ -e "$case_work/game.qvg" ] || [ -e "$case_dir/game.qvg" ]; then
    problems+=("a failed pack wrote its output")
  fi
  if [ ${#problems[@]} -eq 0 ]; then
    pass
  else
    fail "$name" "${problems[@]}" "stderr:" "$(cat "$case_work/stderr")"
  fi
done

suite_finish
