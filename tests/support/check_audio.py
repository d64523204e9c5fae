#!/usr/bin/env python3
"""Checks a 16-bit WAV file written by qvrun --audio-out against a list of expectations.

Each line of the expectations file is one of
  frames N                          the file holds exactly N frames
  FROM TO CHANNEL MIN MAX           the RMS level of CHANNEL (left, right or both) from
                                    FROM to TO seconds lies within MIN .. MAX (full scale 1)
  balance FROM TO MIN MAX           left RMS / right RMS over that stretch lies within MIN .. MAX
Blank lines and lines starting with # are skipped. Prints every failed line; the exit
code is 1 when any failed. Usage: check_audio.py FILE.wav EXPECTATIONS
"""
import math
import struct
import sys
import wave


def read(path):
    with wave.open(path, "rb") as w:
        if w.getsampwidth() != 2:
            raise ValueError(f"{path}: not 16-bit")
        rate, channels, n = w.getframerate(), w.getnchannels(), w.getnframes()
        data = struct.unpack(f"<{n * channels}h", w.readframes(n))
    left = [data[i] / 32768.0 for i in range(0, len(data), channels)]
    right = [data[i + channels - 1] / 32768.0 for i in range(0, len(data), channels)]
    return rate, left, right


def rms(samples):
    return math.sqrt(sum(s * s for s in samples) / len(samples)) if samples else 0.0


def check(path, expectations):
    rate, left, right = read(path)
    problems = []
    for number, line in enumerate(expectations.splitlines(), 1):
        words = line.split()
        if not words or words[0].startswith("#"):
            continue
        where = f"line {number}: {line.strip()}"
        if words[0] == "frames":
            if len(left) != int(words[1]):
                problems.append(f"{where}: the file has {len(left)} frames")
            continue
        if words[0] == "balance":
            a, b = int(float(words[1]) * rate), int(float(words[2]) * rate)
            r = rms(right[a:b])
            value = rms(left[a:b]) / r if r > 0 else math.inf
            low, high = float(words[3]), float(words[4])
        else:
            a, b = int(float(words[0]) * rate), int(float(words[1]) * rate)
            chosen = {"left": left[a:b], "right": right[a:b], "both": left[a:b] + right[a:b]}[words[2]]
            value = rms(chosen)
            low, high = float(words[3]), float(words[4])
        if b > len(left):
            problems.append(f"{where}: the file ends at {len(left) / rate:.3f} s")
        elif not low <= value <= high:
            problems.append(f"{where}: measured {value:.5f}")
    return problems


def main():
    if len(sys.argv) != 3:
        print(__doc__.strip().splitlines()[-1], file=sys.stderr)
        return 2
    with open(sys.argv[2], encoding="utf-8") as f:
        problems = check(sys.argv[1], f.read())
    for p in problems:
        print(p)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
