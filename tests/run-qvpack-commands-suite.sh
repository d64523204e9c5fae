#!/usr/bin/env bash
# qvpack's commands besides packing: unpack (every game case, the demo and a
# standalone game packed, unpacked and packed again must run the same trace and give
# the same bytes), info (the summary of one game, exactly), and new (a project that
# packs and runs without an edit). Usage: run-qvpack-commands-suite.sh QVRUN QVPACK SOURCE_DIR
set -u
# shellcheck shell=bash source=support/suite.sh source-path=SCRIPTDIR
source "$(dirname "$0")/support/suite.sh"
suite_start "$@"

# Runs a game headless as the game suite does, in its own folder; prints the exit code.
run_game() {  # folder, game file, qvrun arguments...
  local dir=$1 game=$2; shift 2
  mkdir -p "$dir"
  # shellcheck disable=SC2068
  (cd "$dir" && timeout 60 "$qvrun" "$game" --headless --seed 1 --trace $@ >stdout.txt 2>stderr.txt)
  echo $?
}

# pack, unpack, pack: the same bytes and the same run.
for case_dir in "$src"/tests/games/*/*/ "$src/examples/demo/"; do
  name=$(basename "$(dirname "$case_dir")")_$(basename "$case_dir")
  dir="$work/$name"
  mkdir -p "$dir"
  args="--steps 5"
  [ -f "$case_dir/run.args" ] && args=$(cat "$case_dir/run.args")
  pack_args=""
  [ -f "$case_dir/pack.args" ] && pack_args=$(cat "$case_dir/pack.args")
  # shellcheck disable=SC2086
  if ! "$qvpack" "$case_dir" -o "$dir/first.qvg" $pack_args 2>"$dir/err" ||
    ! "$qvpack" unpack "$dir/first.qvg" -o "$dir/project" >/dev/null 2>>"$dir/err" ||
    ! "$qvpack" "$dir/project" -o "$dir/second.qvg" $pack_args 2>>"$dir/err"; then
    fail "$name round trip" "$(cat "$dir/err")"
    continue
  fi
  problems=()
  [ -s "$dir/err" ] && problems+=("warnings:" "$(cat "$dir/err")")
  cmp -s "$dir/first.qvg" "$dir/second.qvg" || problems+=("the packed files differ")
  code1=$(run_game "$dir/run1" "$dir/first.qvg" "$args")
  code2=$(run_game "$dir/run2" "$dir/second.qvg" "$args")
  [ "$code1" = "$code2" ] || problems+=("exit code $code2, first $code1")
  d=$(suite_diff "$dir/run1/stdout.txt" "$dir/run2/stdout.txt") || problems+=("trace differs:" "$d")
  if [ ${#problems[@]} -eq 0 ]; then pass; else fail "$name round trip" "${problems[@]}"; fi
done

# A standalone game unpacks from the data behind the runner.
if "$qvpack" "$src/examples/demo" -o "$work/standalone" --standalone --runner "$qvrun" &&
  "$qvpack" "$src/examples/demo" -o "$work/bare.qvg" &&
  "$qvpack" unpack "$work/standalone" -o "$work/standalone_project" >/dev/null &&
  "$qvpack" "$work/standalone_project" -o "$work/standalone_again.qvg" &&
  cmp "$work/bare.qvg" "$work/standalone_again.qvg"; then
  pass
else
  fail "unpack a standalone game"
fi

# Checks the exit code of a qvpack command and that standard error holds the text.
expect_refusal() {  # name, exit code, stderr text, qvpack args...
  local name=$1 want=$2 text=$3; shift 3
  "$qvpack" "$@" >"$work/stdout" 2>"$work/stderr"
  local code=$?
  if [ $code -eq "$want" ] && grep -qF -- "$text" "$work/stderr"; then
    pass
  else
    fail "$name (exit $code)" "$(cat "$work/stderr")"
  fi
}

mkdir -p "$work/full"
echo "mine" >"$work/full/notes.txt"
expect_refusal "unpack into a folder with files" 1 "is not empty" unpack "$work/bare.qvg" -o "$work/full"
expect_refusal "new into a folder with files" 1 "is not an empty folder" new "$work/full"
[ "$(cat "$work/full/notes.txt")" = mine ] && pass || fail "a refused folder keeps its files"
expect_refusal "unpack a missing game" 1 "Error: Cannot read the game file." unpack "$work/missing" -o "$work/x"
expect_refusal "unpack without -o" 2 "Usage: qvpack unpack GAME -o DIR" unpack "$work/bare.qvg"
expect_refusal "info without a game" 2 "Usage: qvpack info GAME" info
expect_refusal "new without a folder" 2 "Usage: qvpack new DIR" new

# qvpack new: packs and runs as it is.
if "$qvpack" new "$work/fresh" >/dev/null && "$qvpack" "$work/fresh" -o "$work/fresh.qvg" &&
  "$qvrun" "$work/fresh.qvg" --headless --steps 30 --trace >"$work/fresh.out" 2>"$work/fresh.err" &&
  grep -qx "The ball starts at 160,120" "$work/fresh.out"; then
  pass
else
  fail "qvpack new packs and runs" "$(cat "$work/fresh.out" "$work/fresh.err" 2>/dev/null)"
fi

# qvpack info: the whole summary of a game using every record kind.
"$qvpack" "$src/tests/projects/everything" -o "$work/every.qvg"
cat >"$work/info.expected" <<'EOF'
game id: 424242
guid: 00112233445566778899AABBCCDDEEFF
debug: no
settings: fullscreen no, scaling 0, interpolation yes, cursor yes, sizeable no, vsync no,
  esc ends game yes, F1 information yes, F4 fullscreen no, F5/F6 save/load yes, F9 screenshot yes,
  display errors yes, log errors yes, abort on error no, uninitialised variables are 0 yes,
  progress bar yes, loading picture none
extension packages: 0
triggers: 1
  0 all_dead, at the end step
constants: 2
  START_LIVES = 3
  START_LIVES = 4
sounds: 1
  0 snd_click: .wav, 124 bytes
sprites: 3
  0 spr_anim: 4x4, 2 frames, origin 0,0
  1 spr_ball: 8x8, 1 frame, origin 0,0
  2 spr_strip: 4x4, 3 frames, origin 2,2
backgrounds: 1
  0 bg_tiles: 32x16
paths: 1
  0 path_square: 4 points
scripts: 1
  0 scr_add: 30 bytes
fonts: 0
time lines: 1
  0 tl_blink: 2 moments
objects: 2
  0 obj_base: sprite spr_ball, 2 events
  1 obj_child: sprite spr_anim, parent obj_base, 9 events
rooms: 2
  0 room_main: 320x240, speed 60, 2 instances, 1 tile
  1 room_second: 64x64, speed 30, 0 instances, 0 tiles
room order: room_second, room_main
included files: 1
  levels.txt: 16 bytes
game information: About, 18 bytes of text
library init code: 2 pieces
EOF
if "$qvpack" info "$work/every.qvg" >"$work/info.out" 2>&1 &&
  head -1 "$work/info.out" | grep -qE "^file: .*every.qvg, [0-9]+ bytes, game data from offset 0 \([0-9]+ bytes\)$" &&
  d=$(suite_diff "$work/info.expected" <(tail -n +2 "$work/info.out")); then
  pass
else
  fail "qvpack info" "${d:-$(cat "$work/info.out")}"
fi

suite_finish
