#!/usr/bin/env bash
# Mixing: 64 sounds loop for 60 seconds of sound (1800 steps at 30 a second), mixed on
# the virtual clock and written with --audio-out; half of the sounds go through two
# effects each, every settable effect among them. The same game run without playing
# anything gives the cost of the rest of the run; the difference is the mixer's.
# Target: under 3 s of processor time for the 60 s of sound (5 % of one core).
# Usage: bench/audio/run.sh QVRUN QVPACK [RUNS]
set -euo pipefail
qvrun=${1:?usage: run.sh QVRUN QVPACK [RUNS]}
qvpack=${2:?usage: run.sh QVRUN QVPACK [RUNS]}
runs=${3:-3}
steps=1800
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

make_game() {  # folder, with or without sound
  cp -r "$here/game" "$1"
  mkdir -p "$1/sounds"
  python3 - "$1/sounds" <<'PY'
import math, random, struct, sys, wave
# Pairs of effects (chorus 1, echo 2, flanger 4, gargle 8, reverb 16, compressor 32,
# equalizer 64), given to the odd-numbered sounds in turn.
pairs = [(1, 2), (4, 64), (8, 32), (16, 64), (2, 32), (1, 16), (4, 8), (2, 64)]
rng = random.Random(1)
for n in range(64):
    name = f"{sys.argv[1]}/s{n:02d}"
    with wave.open(name + ".wav", "wb") as w:
        w.setnchannels(1); w.setsampwidth(2); w.setframerate(22050)
        freq = 110 * (1 + n % 16)
        w.writeframes(b"".join(struct.pack("<h", int(2000 * math.sin(2 * math.pi * freq * i / 22050)
                                                     + rng.randint(-300, 300))) for i in range(22050)))
    effects = sum(pairs[(n // 2) % len(pairs)]) if n % 2 else 0
    with open(name + ".toml", "w") as t:
        t.write(f"effects = {effects}\n")
PY
  [ "$2" = with ] || sed -i '/^# run.sh cuts/,$d' "$1/objects/obj_mixer.toml"
  "$qvpack" "$1" -o "$1.qvg" >/dev/null
}

# shellcheck source=../timing.sh
source "$here/../timing.sh"

make_game "$work/with" with
make_game "$work/without" without
with=$(best_cpu_time /dev/null "$qvrun" "$work/with.qvg" --headless --steps $steps --audio-out "$work/with.wav")
without=$(best_cpu_time /dev/null "$qvrun" "$work/without.qvg" --headless --steps $steps --audio-out "$work/without.wav")
frames=$(python3 -c "import wave; print(wave.open('$work/with.wav').getnframes())")
mixing=$(awk -v a="$with" -v b="$without" 'BEGIN { printf "%.3f", a - b }')
share=$(awk -v m="$mixing" -v f="$frames" 'BEGIN { printf "%.2f", 100 * m / (f / 48000) }')
printf '%-28s %s\n' "sound written" "$(awk -v f="$frames" 'BEGIN { printf "%.2f s (%d frames)", f / 48000, f }')"
printf '%-28s %s s\n' "CPU with 64 voices" "$with"
printf '%-28s %s s\n' "CPU without sound" "$without"
printf '%-28s %s s (%s %% of one core; target under 3 s, 5 %%)\n' "mixing" "$mixing" "$share"
