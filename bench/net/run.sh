#!/usr/bin/env bash
# Two processes on the loopback exchanging reliable messages of 100 bytes: messages per
# second one way (target: at least 50,000) and the median round trip of one message
# (target: under 1 ms), through the multiplayer layer games use and through the bare
# transport beneath it. Usage: bench/net/run.sh QVNETBENCH [COUNT] [PINGS]
# (QVNETBENCH is build-release/bench/net/qvnetbench.)
set -euo pipefail
bench=${1:?usage: run.sh QVNETBENCH [COUNT] [PINGS]}
count=${2:-200000}
pings=${3:-2000}
port=$((12000 + ($$ * 13) % 18000))

run() {  # layer
  "$bench" host "$1" "$port" "$count" "$pings" &
  local host=$!
  sleep 0.3
  "$bench" client "$1" "$port" "$count" "$pings"
  wait "$host"
  port=$((port + 1))
}

ours=$(run session)
theirs=$(run raw)
value() { awk -v k="$2" '$1 == k { print $2 }' <<<"$1"; }
printf '%-14s %12s %12s\n' case session transport
printf '%-14s %12s %12s\n' messages/s "$(value "$ours" messages/s)" "$(value "$theirs" messages/s)"
printf '%-14s %12s %12s\n' median_rtt_ms "$(value "$ours" median_rtt_ms)" "$(value "$theirs" median_rtt_ms)"
awk -v r="$(value "$ours" messages/s)" -v t="$(value "$ours" median_rtt_ms)" \
  'BEGIN { ok = r >= 50000 && t < 1; printf "targets (>= 50000/s, < 1 ms): %s\n", ok ? "met" : "missed"; exit !ok }'
