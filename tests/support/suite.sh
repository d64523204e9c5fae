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

suite_finish() {
  echo "$passed passed, $failed failed"
  if [ "$failed" -eq 0 ]; then exit 0; fi
  exit 1
}
