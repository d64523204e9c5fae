#!/usr/bin/env bash
# Dialogs in a real window on a virtual X server, answered from the keyboard: a message
# (Enter), a question (Enter: Yes), three buttons (a caption's "&" letter), an input box
# (typed digits), the error window (Alt+I: Ignore). Once in a window of its own beside
# the game's window, once drawn over a full-screen game. And the error window before the
# game's window exists: a script that does not compile. Skips (77) without Xvfb or xdotool.
# Usage: run-dialogs-in-xvfb.sh QVRUN QVPACK SOURCE_DIR
set -u
command -v xvfb-run >/dev/null && command -v Xvfb >/dev/null && command -v xdotool >/dev/null || {
  echo "skipped: xvfb-run, Xvfb or xdotool missing"
  exit 77
}
# shellcheck source=../support/suite.sh source-path=SCRIPTDIR
source "$(dirname "$0")/../support/suite.sh"
suite_start "$@"
# The virtual X server has no sound card: without SDL's silent driver the game would open
# with the "No sound device" message box, which no step here answers.
export SDL_AUDIODRIVER=dummy
cp -r "$src/tests/window/dialogs" "$work/windowed"
cp -r "$src/tests/window/dialogs" "$work/fullscreen"
printf 'fullscreen = true\n' >>"$work/fullscreen/game.toml"

# Inside the X server: runs the game and answers each dialog once its window is there.
cat >"$work/drive.sh" <<'DRIVE'
#!/usr/bin/env bash
set -u
qvrun=$1 game=$2 out=$3 mode=$4
"$qvrun" "$game" --trace >"$out" 2>"$out.err" &
pid=$!
last=""
# Waits (up to 20 s) for a new window of that name; the full-screen game draws its
# dialogs inside its own window, so there the game's window is the target.
target() {
  local name=$1 id=""
  for _ in $(seq 200); do
    if [ "$mode" = fullscreen ]; then
      id=$(xdotool search --pid "$pid" 2>/dev/null | tail -1)
      [ -n "$id" ] && { sleep 1; break; }
    else
      id=$(xdotool search --name "^$name\$" 2>/dev/null | head -1)
      [ -n "$id" ] && [ "$id" != "$last" ] && break
    fi
    id=""
    sleep 0.1
  done
  [ -n "$id" ] || { echo "no window: $name" >&2; return 1; }
  last=$id
  xdotool windowfocus --sync "$id" 2>/dev/null
  sleep 0.3
}
answer() {
  target "$1" || return 1
  shift
  xdotool "$@"
}
answer "qv dialog" key Return &&
  answer "qv dialog" key Return &&
  answer "qv dialog" key b &&
  answer "qv dialog" type 42 && xdotool key Return &&
  answer "Error Messages" key alt+i
status=$?
for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
kill "$pid" 2>/dev/null
wait "$pid"
exit $status
DRIVE
chmod +x "$work/drive.sh"

# A server of our own: other suites start theirs at the same time, and two searches for a
# free display number from the same start can pick the same one. Three runs of at most
# 90 s end within the test's own time limit, so a stuck run is reported with its output.
xvfb() {
  timeout 90 xvfb-run -a -n $((200 + RANDOM % 700)) -s "-screen 0 1024x768x24" "$@"
}

for mode in windowed fullscreen; do
  out="$work/$mode.txt"
  xvfb "$work/drive.sh" "$qvrun" "$work/$mode" "$out" "$mode"
  code=$? d=""
  if [ $code -eq 0 ] && d=$(suite_diff "$src/tests/window/dialogs/expected.txt" "$out"); then
    pass
  else
    fail "$mode (exit $code)" "$d" "$(tail -20 "$out.err" 2>/dev/null)"
  fi
done
# Start-up: the error window (Enter: Abort) with no game window yet. After it the start-up
# reports its failure on standard error and in a message box, which is left unanswered.
cat >"$work/drive-broken.sh" <<'DRIVE'
#!/usr/bin/env bash
set -u
err=$3
"$1" "$2" >/dev/null 2>"$err" &
pid=$!
id=$(timeout 20 xdotool search --sync --name '^Error Messages$' | head -1)
[ -n "$id" ] || { kill -9 "$pid"; echo "no error window" >&2; exit 1; }
xdotool windowfocus --sync "$id" 2>/dev/null
xdotool key Return
for _ in $(seq 100); do grep -q "Failed to compile the scripts." "$err" && break; sleep 0.1; done
if kill -0 "$pid" 2>/dev/null; then
  kill -9 "$pid"
  wait "$pid" 2>/dev/null
  exit 0
fi
wait "$pid"
[ $? -lt 128 ]
DRIVE
chmod +x "$work/drive-broken.sh"
"$qvpack" "$src/tests/window/broken" -o "$work/broken.qvg" --no-code-check
xvfb "$work/drive-broken.sh" "$qvrun" "$work/broken.qvg" "$work/broken.err"
code=$?
if [ $code -eq 0 ] && grep -q "Failed to compile the scripts." "$work/broken.err"; then
  pass
else
  fail "start-up (exit $code)" "$(tail -20 "$work/broken.err")"
fi

suite_finish
