# shellcheck shell=bash
# What the tests/run-*.sh drivers share; sourced, not run. A driver calls
# `suite_start "$@"`, counts each case with `pass` or `fail`, and ends with
# `suite_finish`, which prints the summary and exits non-zero when a case failed.
# Every driver is run as: run-NAME-suite.sh QVRUN QVPACK SOURCE_DIR

# Sets qvrun, qvpack and src (absolute paths), and work: a temporary directory that is
# removed when the driver exits. The games' registry store lives in there too, so no
# suite reads or writes the user's own.
suite_start() {
  if [ $# -ne 3 ]; then
    echo "usage: $(basename "$0") QVRUN QVPACK SOURCE_DIR" >&2
    exit 2
  fi
  # shellcheck disable=SC2034  # used by the drivers
  qvrun=$(realpath "$1") qvpack=$(realpath "$2") src=$(realpath "$3")
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  export XDG_DATA_HOME="$work/data-home"
  passed=0 failed=0
}

pass() {
  passed=$((passed + 1))
}

# fail NAME [DETAIL...]: counts a failure and prints the details indented under it.
fail() {
  failed=$((failed + 1))
  echo "FAIL: $1"
  shift
  if [ $# -gt 0 ]; then printf '%s\n' "$@" | suite_indent; fi
}

# Indents standard input, so details stand apart from the FAIL lines.
suite_indent() {
  sed 's/^/  | /'
}

# suite_diff EXPECTED ACTUAL: succeeds when the files are equal; otherwise prints
# their unified diff (labelled expected and actual) and fails.
suite_diff() {
  diff -u --label expected --label actual "$1" "$2"
}

# suite_check_game NAME CASE_DIR RUN_DIR [ARG...]: runs RUN_DIR/game.qvg in RUN_DIR
# headless with a fixed seed, --trace and the ARGs, and compares the run with the case's
# expected.txt (the trace), expected-exit (the exit code, default 0),
# expected-stderr.txt (lines standard error must contain) and expected-log.txt (the
# exact game_errors.log) and, with audio.txt, the levels of RUN_DIR/audio.wav. Counts the case: passed, or failed with what differs after
# what the driver already put in the array problems.
suite_check_game() {
  local name=$1 case_dir=$2 run_dir=$3 code want_code=0 d line
  shift 3
  (cd "$run_dir" && timeout 60 "$qvrun" game.qvg --headless --seed 1 --trace "$@" >stdout.txt 2>stderr.txt)
  code=$?
  [ -f "$case_dir/expected-exit" ] && want_code=$(cat "$case_dir/expected-exit")
  [ "$code" -eq "$want_code" ] || problems+=("exit code $code, expected $want_code")
  if ! d=$(suite_diff "$case_dir/expected.txt" "$run_dir/stdout.txt"); then
    problems+=("trace differs:" "$d")
  fi
  if [ -f "$case_dir/expected-stderr.txt" ]; then
    while IFS= read -r line; do
      grep -qF -- "$line" "$run_dir/stderr.txt" || problems+=("stderr lacks: $line")
    done <"$case_dir/expected-stderr.txt"
  fi
  if [ -f "$case_dir/expected-log.txt" ]; then
    if ! cmp -s "$case_dir/expected-log.txt" "$run_dir/game_errors.log"; then
      problems+=("game_errors.log differs:" "$(diff <(od -c "$case_dir/expected-log.txt") <(od -c "$run_dir/game_errors.log" 2>&1) | head -20)")
    fi
  fi
  if [ -f "$case_dir/audio.txt" ]; then
    if ! d=$(python3 "$src/tests/support/check_audio.py" "$run_dir/audio.wav" "$case_dir/audio.txt" 2>&1); then
      problems+=("audio differs:" "$d")
    fi
  fi
  if [ ${#problems[@]} -eq 0 ]; then
    pass
  else
    fail "$name" "${problems[@]}" "stderr:" "$(tail -20 "$run_dir/stderr.txt")"
  fi
}

suite_finish() {
  echo "$passed passed, $failed failed"
  if [ "$failed" -eq 0 ]; then exit 0; fi
  exit 1
}
