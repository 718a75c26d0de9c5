#!/usr/bin/env bash
# How many times faster than real time a headless mission runs: plays each given mission index
# (default 0 1 2 3) for SECONDS of game time (default 60) and prints game time over wall time.
# usage: bench/mission_speed.sh [--seconds S] [GAME] [MISSION...]
set -euo pipefail
seconds=60
if [ "${1:-}" = "--seconds" ]; then seconds=$2; shift 2; fi
game=${1:-build/src/app/kestrune}
shift || true
missions=${*:-0 1 2 3}
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
for k in $missions; do
  start=$(date +%s.%N)
  "$game" --headless --mission "$k" --seconds "$seconds" --data-dir "$data/$k" > /dev/null
  end=$(date +%s.%N)
  awk -v k="$k" -v s="$seconds" -v a="$start" -v b="$end" \
    'BEGIN { w = b - a; printf "mission index %s: %.0f s of play in %.2f s, %.1f times real time\n", k, s, w, s / w }'
done
