#!/usr/bin/env bash
# The programs as a user runs them: packing projects, standalone games, start-up
# messages and exit codes. Usage: run-cli-suite.sh QVRUN QVPACK SOURCE_DIR
set -u
# shellcheck source=support/suite.sh source-path=SCRIPTDIR
source "$(dirname "$0")/support/suite.sh"
suite_start "$@"

check() {  # name, then a command that must succeed
  local name=$1; shift
  if "$@" >"$work/out" 2>&1; then
    pass
  else
    fail "$name" "$(cat "$work/out")"
  fi
}

# Runs qvrun and checks its exit code and that standard error holds the text.
expect_failure() {  # name, expected stderr text, qvrun args...
  local name=$1 text=$2; shift 2
  "$qvrun" --headless "$@" >"$work/stdout" 2>"$work/stderr"
  local code=$?
  if [ $code -ne 0 ] && grep -qF -- "$text" "$work/stderr"; then
    pass
  else
    fail "$name (exit $code)" "$(cat "$work/stderr")"
  fi
}

# Runs a command and checks its exit code and that standard error holds the text.
expect_exit() {  # name, exit code, expected stderr text (or ""), command...
  local name=$1 want=$2 text=$3; shift 3
  "$@" >"$work/stdout" 2>"$work/stderr"
  local code=$?
  if [ $code -eq "$want" ] && { [ -z "$text" ] || grep -qF -- "$text" "$work/stderr"; }; then
    pass
  else
    fail "$name (exit $code, expected $want)" "$(cat "$work/stderr")"
  fi
}

# Runs qvrun headless with --trace and checks that it succeeds and prints exactly the text.
expect_trace() {  # name, expected standard output, qvrun args...
  local name=$1 want=$2; shift 2
  "$qvrun" --headless --trace "$@" >"$work/stdout" 2>"$work/stderr"
  local code=$?
  if [ $code -eq 0 ] && [ "$(cat "$work/stdout")" = "$want" ]; then
    pass
  else
    fail "$name (exit $code)" "$(cat "$work/stdout" "$work/stderr")"
  fi
}

check "qvrun --help" "$qvrun" --help
check "qvrun --version" "$qvrun" --version
check "qvpack --help" "$qvpack" --help
check "pack the demo" "$qvpack" "$src/examples/demo" -o "$work/demo.qvg"
check "run the demo headless" "$qvrun" --headless --steps 10 "$work/demo.qvg"
# The desktop path: a real window on a virtual X server, drawing through GL.
# The windows below play their sound through SDL's silent driver: a test machine has no
# sound card, and the message saying so would wait for a click.
if command -v xvfb-run >/dev/null; then
  check "run the demo in a window" env SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1024x768x24" \
    "$qvrun" "$work/demo.qvg" --steps 20 --screenshot-at "10:$work/window.png"
  check "the window showed a frame" test -s "$work/window.png"
fi
check "loading progress on stderr with --verbose" sh -c \
  "'$qvrun' --headless --verbose --steps 1 '$work/demo.qvg' 2>&1 | grep -q 'Loading rooms'"
check "no loading progress without --verbose" sh -c \
  "'$qvrun' --headless --steps 1 '$work/demo.qvg' 2>&1 | { ! grep -q 'Loading'; }"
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
# The maze example played by scripted keys: the player walks down and right until the
# chaser, planning through the grid, catches it and the room starts again.
check "pack the maze" "$qvpack" "$src/examples/maze" -o "$work/maze.qvg"
printf '5 key_down vk_down\n60 key_up vk_down\n60 key_down vk_right\n120 key_up vk_right\n' >"$work/maze-keys.txt"
expect_trace "play the maze" "$(printf 'maze ready: 165 walls\ncaught by the chaser\nmaze ready: 165 walls')" \
  "$work/maze.qvg" --steps 700 --seed 1 --input "$work/maze-keys.txt"
check "the maze wrote no errors" test ! -s "$work/stderr"

expect_failure "missing file" "Error: Cannot read the game file." "$work/missing"
head -c 3000 /dev/urandom >"$work/noise"
expect_failure "not a game" "Error: Not a valid game file." "$work/noise"
expect_exit "nothing to run prints usage" 2 "Usage: qvrun" "$qvrun"
expect_exit "nothing to run headless prints usage" 2 "Usage: qvrun" "$qvrun" --headless
expect_exit "unknown option" 2 "unknown option" "$qvrun" --bogus
expect_exit "qvpack: unknown option" 2 "unknown option" "$qvpack" --bogus
# A number where the game or an option's value was meant.
expect_exit "a number as the game" 2 "use --steps 200" "$qvrun" --headless 200
expect_exit "a number after an option without value" 2 "use --steps 200" "$qvrun" "$work/demo.qvg" --headless 200
# --audio-out: headless only, into a folder that can be written; the file has the run's length.
expect_exit "--audio-out without --headless" 2 "--audio-out needs --headless" "$qvrun" "$work/demo.qvg" --audio-out "$work/a.wav"
expect_exit "--draw-frames without --headless" 2 "--draw-frames needs --headless" "$qvrun" "$work/demo.qvg" --draw-frames
expect_exit "--audio-out into a missing folder" 2 "--audio-out $work/none/a.wav: cannot write" "$qvrun" "$work/demo.qvg" --headless --audio-out "$work/none/a.wav"
expect_exit "--audio-out names a folder" 2 "that is a folder" "$qvrun" "$work/demo.qvg" --headless --audio-out "$work"
if "$qvrun" "$work/demo.qvg" --headless --steps 30 --audio-out "$work/demo.wav" >/dev/null 2>&1 &&
  printf 'frames 47999\n' >"$work/demo-audio.txt" &&
  python3 "$src/tests/support/check_audio.py" "$work/demo.wav" "$work/demo-audio.txt" >"$work/out" 2>&1; then
  pass
else
  fail "--audio-out writes a second of sound for 30 steps" "$(cat "$work/out" 2>/dev/null)"
fi
expect_exit "no display and no --headless" 1 "run with --headless, or set DISPLAY" \
  env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$qvrun" "$work/demo.qvg" --steps 1

# Project errors name the file and line.
mkdir -p "$work/bad/objects" "$work/bad/rooms"
printf 'sprite = "nothing"\n' >"$work/bad/objects/obj.toml"
printf '[[instances]]\nobject = "obj"\n' >"$work/bad/rooms/room_main.toml"
if "$qvpack" "$work/bad" -o "$work/bad.qvg" 2>"$work/err"; then
  fail "bad project packed"
elif grep -qF "objects/obj.toml:1: 'sprite': no sprite named 'nothing'" "$work/err"; then
  pass
else
  fail "bad project message" "$(cat "$work/err")"
fi
expect_exit "qvrun DIR: the project error names the file and line" 1 \
  "qvrun: $work/bad/objects/obj.toml:1: 'sprite': no sprite named 'nothing'" "$qvrun" "$work/bad" --headless

# A project folder runs as its packed file does.
check "pack a game that restarts" "$qvpack" "$src/tests/games/runtime/restarts" -o "$work/restarts.qvg"
check "qvrun DIR traces as the packed game" sh -c "
  '$qvrun' '$work/restarts.qvg' --headless --trace --steps 3 >'$work/packed.txt' &&
  '$qvrun' '$src/tests/games/runtime/restarts/' --headless --trace --steps 3 >'$work/folder.txt' &&
  test -s '$work/packed.txt' && cmp '$work/packed.txt' '$work/folder.txt'"

# Screenshot names that cannot work fail before the run.
mkdir -p "$work/shots" "$work/folder.png"
while IFS='|' read -r shot steps text; do
  # shellcheck disable=SC2086  # $steps is empty or "--steps N"
  expect_exit "--screenshot-at $shot $steps" 2 "$text" "$qvrun" "$work/demo.qvg" --headless $steps --screenshot-at "$shot"
done <<CASES
5:$work/nowhere/a.png|--steps 9|cannot write in the folder $work/nowhere: No such file or directory
5:$work/demo.qvg/a.png||cannot write in the folder $work/demo.qvg: Not a directory
10:$work/shots/a.png|--steps 9|the run ends after step 9 (--steps)
5:$work/shots/a.bmp||screenshots are PNG files
5:$work/folder.png|--steps 9|that is a folder
x:$work/shots/a.png||--screenshot-at needs STEP:FILE
CASES
long_name=$(printf 'x%.0s' $(seq 300)).png
expect_exit "a screenshot that cannot be saved is reported" 0 "cannot write $work/shots/$long_name: File name too long" \
  "$qvrun" "$work/demo.qvg" --headless --steps 3 --screenshot-at "2:$work/shots/$long_name"
check "... once" test "$(grep -c 'cannot write' "$work/stderr")" -eq 1
check "a screenshot at the last step is saved" sh -c \
  "'$qvrun' '$work/demo.qvg' --headless --steps 4 --screenshot-at '4:$work/shots/last.PNG' && test -s '$work/shots/last.PNG'"
# Frames nothing reads are drawn only when asked; the pictures are the same either way.
check "--draw-frames draws the same picture" sh -c \
  "'$qvrun' '$work/demo.qvg' --headless --draw-frames --steps 9 --screenshot-at '9:$work/shots/drawn.png' &&
   '$qvrun' '$work/demo.qvg' --headless --steps 9 --screenshot-at '9:$work/shots/kept.png' &&
   cmp '$work/shots/drawn.png' '$work/shots/kept.png'"

# Frames are counted from the first one presented, at the start of the first room.
while IFS='|' read -r shot text; do
  expect_exit "--screenshot-frame $shot" 2 "$text" "$qvrun" "$work/demo.qvg" --headless --steps 2 --screenshot-frame "$shot"
done <<CASES
0:$work/shots/f.png|--screenshot-frame needs N:FILE
:$work/shots/f.png|--screenshot-frame needs N:FILE
1:$work/shots/f.bmp|screenshots are PNG files
1:$work/nowhere/f.png|cannot write in the folder $work/nowhere
CASES
check "the first and the third frame are saved" sh -c \
  "'$qvrun' '$work/demo.qvg' --headless --steps 2 --screenshot-frame '1:$work/shots/f1.png' \
    --screenshot-frame '3:$work/shots/f3.png' && test -s '$work/shots/f1.png' && test -s '$work/shots/f3.png'"
expect_exit "a frame never presented is reported" 0 "--screenshot-frame 9: the game presented 3 frames" \
  "$qvrun" "$work/demo.qvg" --headless --steps 2 --screenshot-frame "9:$work/shots/f9.png"

# surface_save writes a PNG with the surface's alpha, or a 32-bit bitmap for other names.
mkdir -p "$work/saver/objects" "$work/saver/rooms"
cat >"$work/saver/objects/obj.toml" <<'TOML'
[events.create]
code = """
s = surface_create(6, 4);
surface_set_target(s);
draw_clear_alpha(c_red, 0.5);
surface_reset_target();
surface_save(s, "whole.png");
surface_save_part(s, "part.bmp", 4, -2, 10, 10);
"""
TOML
printf '[[instances]]\nobject = "obj"\n' >"$work/saver/rooms/room_main.toml"
check "surface_save writes PNG and BMP files" sh -c "cd '$work' && '$qvrun' saver --headless --steps 1 && python3 -c '
import struct, zlib
png = open(\"whole.png\", \"rb\").read()
w, h, depth, kind = struct.unpack(\">IIBB\", png[16:26])
assert (w, h, depth, kind) == (6, 4, 8, 6), (w, h, depth, kind)
at = png.index(b\"IDAT\")
(size,) = struct.unpack(\">I\", png[at - 4:at])
assert zlib.decompress(png[at + 4:at + 4 + size])[1:5] == bytes([255, 0, 0, 128])  # red, half clear
bmp = open(\"part.bmp\", \"rb\").read()
assert bmp[:2] == b\"BM\"
bw, bh, planes, bits = struct.unpack(\"<iiHH\", bmp[18:30])
assert (bw, abs(bh), bits) == (2, 4, 32), (bw, bh, bits)
'"

# Stop signals end a run as the window's close button would: the game end events run.
mkdir -p "$work/endless/objects" "$work/endless/rooms"
printf '[events.create]\ncode = "show_debug_message(\x27started\x27);"\n' >"$work/endless/objects/obj.toml"
printf '[events.other.game_end]\ncode = "show_debug_message(\x27game end\x27);"\n' >>"$work/endless/objects/obj.toml"
printf '[[instances]]\nobject = "obj"\n' >"$work/endless/rooms/room_main.toml"
cp -r "$work/endless" "$work/sleeper"
printf '[events.step]\ncode = "sleep(100000);"\n' >>"$work/sleeper/objects/obj.toml"
# As users run it: timeout signals the runner and then its whole process group, so the
# runner is told twice at once, which must still end the game cleanly.
for signal in INT TERM; do
  expect_exit "SIG$signal ends a headless run without --steps" 0 "runs until the game ends; press Ctrl+C" \
    timeout --preserve-status -k 30 -s "$signal" 2 "$qvrun" "$work/endless" --headless --trace
  check "... with the game end events" test "$(cat "$work/stdout")" = $'started\ngame end'
  check "... and says once how to stop it" test "$(grep -c 'Ctrl+C' "$work/stderr")" -eq 1
done
if command -v xvfb-run >/dev/null; then
  expect_exit "SIGTERM ends a windowed game during a long sleep" 0 "" env SDL_AUDIODRIVER=dummy \
    xvfb-run -a -s "-screen 0 1024x768x24" \
    timeout --preserve-status -k 30 -s TERM 3 "$qvrun" "$work/sleeper" --trace
  check "... with the game end events" test "$(cat "$work/stdout")" = $'started\ngame end'
fi

# --date sets the headless local date, which then moves with the virtual clock.
check "pack a game that prints the date" "$qvpack" "$src/tests/games/runtime/virtual_date" -o "$work/date.qvg"
expect_trace "--date with a time crosses midnight into a new year" \
  $'1999-12-31 23:59:58 weekday 6\n1999-12-31 23:59:59 weekday 6\n2000-1-1 0:0:0 weekday 7' \
  "$work/date.qvg" --steps 3 --date "1999-12-31 23:59:58"
expect_trace "--date with a day only starts at midnight" "2024-2-29 0:0:0 weekday 5" \
  "$work/date.qvg" --steps 1 --date 2024-02-29
expect_trace "--eval sees the --date" "5 6 1987" \
  --date 1987-06-05 --eval 'show_debug_message(string(current_day) + " " + string(current_month) + " " + string(current_year))'
for bad in 2023-02-29 2000-13-01 2000-1-1 "2000-01-01 24:00:00" "2000-01-01 12:60:00" "2000-01-01T00:00:00" \
  0000-01-01 "2000-01-01 " nonsense ""; do
  expect_failure "bad --date '$bad'" "--date needs YYYY-MM-DD or \"YYYY-MM-DD HH:MM:SS\", not '$bad'" --date "$bad"
done

# --input: a malformed line stops the start, naming the file and line; nothing runs.
printf '# fine\n1 key_down A\n2 jump\n' >"$work/bad-input.txt"
expect_failure "malformed --input" "$work/bad-input.txt:3: unknown event 'jump'" \
  "$work/seeded.qvg" --trace --input "$work/bad-input.txt"
check "nothing ran before the malformed --input was refused" test ! -s "$work/stdout"
expect_failure "missing --input" "cannot read $work/no-input.txt" "$work/seeded.qvg" --input "$work/no-input.txt"
expect_failure "unwritable --record" "cannot write $work/no/such/dir.txt" "$work/seeded.qvg" --record "$work/no/such/dir.txt"

# --record writes what a run took in, with its seed; --input replays it to the same trace.
check "pack the mouse case" "$qvpack" "$src/tests/games/input/mouse" -o "$work/mouse.qvg"
check "record a run driven by --input" sh -c "'$qvrun' '$work/mouse.qvg' --headless --steps 8 --trace \
  --input '$src/tests/games/input/mouse/input.txt' --record '$work/rec-mouse.txt' >'$work/rec-t1' 2>/dev/null"
check "the recorded run is the scripted one" cmp "$work/rec-t1" "$src/tests/games/input/mouse/expected.txt"
check "its replay gives the same trace" sh -c "'$qvrun' '$work/mouse.qvg' --headless --steps 8 --trace \
  --input '$work/rec-mouse.txt' 2>/dev/null | cmp - '$work/rec-t1'"
check "the recording replays itself" sh -c "'$qvrun' '$work/mouse.qvg' --headless --steps 8 \
  --input '$work/rec-mouse.txt' --record '$work/rec-mouse2.txt' 2>/dev/null && cmp '$work/rec-mouse.txt' '$work/rec-mouse2.txt'"
# Keys the game makes itself are not input: recorded, a replay would make them twice.
check "pack a game that makes its own keys" "$qvpack" "$src/tests/games/input/synthesized" -o "$work/synth.qvg"
check "record it" sh -c "'$qvrun' '$work/synth.qvg' --headless --steps 5 --trace \
  --input '$src/tests/games/input/synthesized/input.txt' --record '$work/rec-synth.txt' >'$work/synth-t1' 2>/dev/null &&
  ! grep -E 'key_(down|up)' '$work/rec-synth.txt'"
check "its replay gives the same trace" sh -c "'$qvrun' '$work/synth.qvg' --headless --steps 5 --trace \
  --input '$work/rec-synth.txt' 2>/dev/null | cmp - '$work/synth-t1'"
check "record a seeded run" sh -c "'$qvrun' '$work/seeded.qvg' --headless --steps 1 --seed 7 --trace \
  --record '$work/rec-seed.txt' >'$work/seed-t1' 2>/dev/null && grep -qx 'seed 7' '$work/rec-seed.txt'"
check "the replay takes the recorded seed" sh -c "'$qvrun' '$work/seeded.qvg' --headless --steps 1 --trace \
  --input '$work/rec-seed.txt' 2>/dev/null | cmp - '$work/seed-t1' &&
  ! '$qvrun' '$work/seeded.qvg' --headless --steps 1 --trace 2>/dev/null | cmp -s - '$work/seed-t1'"
check "--seed wins over the recorded seed" sh -c "'$qvrun' '$work/seeded.qvg' --headless --steps 1 --trace --seed 8 \
  --input '$work/rec-seed.txt' 2>/dev/null | { ! cmp -s - '$work/seed-t1'; }"

# The registry store: --registry names one, else it lies under $XDG_DATA_HOME (the suite
# points that into its own folder). A value written in one run is there in the next.
read_k="show_debug_message(registry_read_string('k'))"
check "a registry value written to a named store" "$qvrun" --registry "$work/reg.db" --eval "registry_write_string('k', 'kept')"
check "is read by the next run with that store" sh -c "[ \"\$('$qvrun' --registry '$work/reg.db' --eval \"$read_k\")\" = kept ]"
check "and not by a run with another store" sh -c "[ -z \"\$('$qvrun' --registry '$work/other.db' --eval \"$read_k\")\" ]"
check "the default store lies under XDG_DATA_HOME" sh -c "XDG_DATA_HOME='$work/xdg' '$qvrun' --eval \"registry_write_real('n', 1)\" &&
  test -s '$work/xdg/qvrun/registry.db' && [ \"\$(XDG_DATA_HOME='$work/xdg' '$qvrun' --eval \"$read_k\")\" = '' ]"
check "reading creates no store" sh -c "XDG_DATA_HOME='$work/xdg2' '$qvrun' --eval \"$read_k\" && test ! -e '$work/xdg2'"
expect_exit "--registry naming a folder" 2 "that is a folder" "$qvrun" --registry "$work" --eval "1"
expect_exit "--registry without a value" 2 "--registry needs a value" "$qvrun" --registry
# The words after -- are the game's parameters; parameter 0 is the program.
check "parameters reach the game" sh -c "[ \"\$('$qvrun' --eval \"show_debug_message(string(parameter_count()) + parameter_string(2) + filename_name(parameter_string(0)))\" -- one 'two words')\" = '2two wordsqvrun' ]"

# Windows, GL, video, music, sound files, MP3, resampling and the network open their libraries
# when first needed, and image, font and registry code is linked in: a run without them
# loads none (the loader's own log lists what it loads).
LD_DEBUG=files "$qvrun" --eval "x = 1" >/dev/null 2>"$work/loaded"
check "the loader's log is there" grep -qF "file=libc.so" "$work/loaded"
check "--eval loads no window, GL, video, music or sound-file library" sh -c \
  "! grep -E 'file=lib(SDL2|epoxy|avformat|avcodec|avutil|swscale|fluidsynth|sndfile)[-.]' '$work/loaded'"
check "--eval loads no MP3, resampler, network, image, font, registry or native-call library" sh -c \
  "! grep -E 'file=lib(mpg123|soxr|gomp|enet|png16|jpeg|gif|z|freetype|fontconfig|expat|brotli[a-z]*|sqlite3|ffi|stb)[-.]' '$work/loaded'"

suite_finish
