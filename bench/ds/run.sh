#!/usr/bin/env bash
# The data-structure benchmarks against the same work in Lua 5.4 with tables (a binary
# heap for the priority queue), timed as the script micro-benchmarks are.
# Usage: bench/ds/run.sh PATH_TO_QVRUN [RUNS]
here=$(cd "$(dirname "$0")" && pwd)
BENCH_CASES=$here exec "$here/../script/run.sh" "$@"
