#!/usr/bin/env bash
# The programs as a user runs them: packing projects, standalone games, start-up
# messages and exit codes. Usage: run-cli-suite.sh QVRUN QVPACK SOURCE_DIR
set -u
qvrun=$1 qvpack=$2 src=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
passed=0 failed=0

check() {  # name, then a command that must succeed
  local name=$1; shift
  if "$@" >"$work/out" 2>&1; then
    passed=$((passed + 1))
  else
    failed=$((failed + 1))
    echo "FAIL: $name"; sed 's/^/  | /' "$work/out"
  fi
}

# Runs qvrun and checks its exit code and that standard error holds the text.
expect_failure() {  # name, expected stderr text, qvrun args...
  local name=$1 text=$2; shift 2
  "$qvrun" --headless "$@" >"$work/stdout" 2>"$work/stderr"
  local code=$?
  if [ $code -ne 0 ] && grep -qF -- "$text" "$work/stderr"; then
    passed=$((passed + 1))
  else
    failed=$((failed + 1))
    echo "FAIL: $name (exit $code)"; sed 's/^/  | /' "$work/stderr"
  fi
}

check "qvrun --help" "$qvrun" --help
check "qvrun --version" "$qvrun" --version
check "qvpack --help" "$qvpack" --help
check "pack the demo" "$qvpack" "$src/examples/demo" -o "$work/demo.qvg"
check "run the demo headless" "$qvrun" --headless --steps 10 "$work/demo.qvg"
# The desktop path: a real window on a virtual X server, drawing through GL.
if command -v xvfb-run >/dev/null; then
  check "run the demo in a window" xvfb-run -a -s "-screen 0 1024x768x24" \
    "$qvrun" "$work/demo.qvg" --steps 20 --screenshot-at "10:$work/window.png"
  check "the window showed a frame" test -s "$work/window.png"
fi
check "headless progress on stderr" sh -c "'$qvrun' --headless --steps 1 '$work/demo.qvg' 2>&1 | grep -q 'Loading rooms'"
check "pack a project using every record kind" "$qvpack" "$src/tests/projects/everything" -o "$work/every.qvg"
check "load it" "$qvrun" --headless --steps 3 "$work/every.qvg"
check "every action function of it is found" sh -c \
  "'$qvrun' --headless --steps 3 '$work/every.qvg' 2>&1 | { ! grep -F 'Failed to locate'; }"
# The same seed gives the same run; the random generator decides what the game prints.
check "pack a seeded game" "$qvpack" "$src/tests/games/runtime/seeded" -o "$work/seeded.qvg"
check "same seed, same trace" sh -c "'$qvrun' '$work/seeded.qvg' --headless --steps 2 --seed 7 --trace 2>/dev/null >'$work/t1' &&
  '$qvrun' '$work/seeded.qvg' --headless --steps 2 --seed 7 --trace 2>/dev/null >'$work/t2' && cmp '$work/t1' '$work/t2' &&
  ! '$qvrun' '$work/seeded.qvg' --headless --steps 2 --seed 8 --trace 2>/dev/null | cmp -s - '$work/t1'"
check "pack standalone" "$qvpack" "$src/examples/demo" -o "$work/game" --standalone --runner "$qvrun"
check "standalone runs with no argument" sh -c "cd '$work' && ./game --headless --steps 3"

expect_failure "missing file" "Error: Cannot read the game file." "$work/missing"
head -c 3000 /dev/urandom >"$work/noise"
expect_failure "not a game" "Error: Not a valid game file." "$work/noise"
expect_failure "runner alone" "Error: Not a valid game file."
expect_failure "unknown option" "unknown option" --bogus

# Project errors name the file and line.
mkdir -p "$work/bad/objects" "$work/bad/rooms"
printf 'sprite = "nothing"\n' >"$work/bad/objects/obj.toml"
printf '[[instances]]\nobject = "obj"\n' >"$work/bad/rooms/room.toml"
if "$qvpack" "$work/bad" -o "$work/bad.qvg" 2>"$work/err"; then
  failed=$((failed + 1)); echo "FAIL: bad project packed"
elif grep -qF "objects/obj.toml:1: 'sprite': no sprite named 'nothing'" "$work/err"; then
  passed=$((passed + 1))
else
  failed=$((failed + 1)); echo "FAIL: bad project message"; cat "$work/err"
fi

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
