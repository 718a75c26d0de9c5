#!/usr/bin/env bash
# How many times faster than real time a headless mission runs: the built-in marksman plays each
# given mission index (default 0 1 2 3) from its briefing to the complete panel, and the game time
# the run covered is divided by the wall time it took, process start included. The start-up alone
# is the wall time of a run of the same mission that stops after its first frame.
# usage: bench/mission_speed.sh [GAME] [MISSION...]
set -euo pipefail
game=${1:-build/src/app/kestrune}
shift || true
missions=${*:-0 1 2 3}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for k in $missions; do
  data="$work/$k"
  mkdir -p "$data"
  # A player who has reached mission k, past the tutorial steps before it.
  {
    echo "pref set user int 1"
    echo "pref set Tutorial int 1"
    for ((i = 1; i <= k; i++)); do echo "pref set Tutorial_lvl$i int 1"; done
    echo "pref set level_complete int $k"
  } >"$data/seed.play"
  [ "$k" -gt 0 ] && "$game" --headless --data-dir "$data" --play "$data/seed.play" >/dev/null
  start=$(date +%s.%N)
  "$game" --headless --mission "$k" --autoplay --data-dir "$data" --dump-state "$data/state.json" >/dev/null 2>&1
  end=$(date +%s.%N)
  s0=$(date +%s.%N)
  "$game" --headless --mission "$k" --frames 1 --data-dir "$data" >/dev/null 2>&1
  s1=$(date +%s.%N)
  startup=$(awk -v a="$s0" -v b="$s1" 'BEGIN { printf "%.3f", b - a }')
  played=$(python3 -c 'import json,sys; print(json.load(open(sys.argv[1]))["time"])' "$data/state.json")
  awk -v k="$k" -v s="$played" -v a="$start" -v b="$end" \
    -v u="$startup" 'BEGIN { w = b - a; printf "mission index %s: %.1f s of play in %.2f s, %.0f times real time; start-up %.3f s\n", k, s, w, s / w, u }'
done
