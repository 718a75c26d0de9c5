#!/usr/bin/env bash
# How many times faster than real time a headless mission runs: the built-in marksman plays each
# given mission index (default 0 1 2 3) from its briefing to the complete panel, and the game time
# the run covered is divided by the wall time it took, process start included. The start-up alone
# is a run of the same mission that stops after its first frame; the process start alone is
# `--help`, which loads the program and its libraries and reads nothing.
#
# Each figure is the best of REPEATS runs (default 5), each from the same fresh data folder, and
# is given as wall time and as CPU time (user + system): on a shared machine the CPU time is the
# steadier of the two. The data folders live under TMPDIR; the settings database syncs its journal
# to disk, so on a slow or busy disk TMPDIR=/dev/shm shows the game's own speed.
# usage: [REPEATS=N] bench/mission_speed.sh [GAME] [MISSION...]
set -euo pipefail
game=${1:-build/src/app/kestrune}
shift || true
missions=${*:-0 1 2 3}
repeats=${REPEATS:-5}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export ALSOFT_DRIVERS=${ALSOFT_DRIVERS:-null}

# Runs "$@" REPEATS times in a fresh copy of the folder $seed (as $run); prints the best wall
# time and the best CPU time, in seconds.
best_of() {
  local seed=$1
  shift
  local wall=999 cpu=999 i t
  for ((i = 0; i < repeats; i++)); do
    rm -rf "$work/run"
    cp -r "$seed" "$work/run"
    t=$( { TIMEFORMAT='%R %U %S'; time "$@" >/dev/null 2>&1; } 2>&1 ) || { echo "failed: $*" >&2; exit 1; }
    read -r wall cpu < <(awk -v t="$t" -v w="$wall" -v c="$cpu" \
      'BEGIN { split(t, a, " "); u = a[2] + a[3]; printf "%.3f %.3f\n", (a[1] < w ? a[1] : w), (u < c ? u : c) }')
  done
  echo "$wall $cpu"
}

mkdir -p "$work/empty"
read -r pwall pcpu < <(best_of "$work/empty" "$game" --help)
echo "process start alone (--help): $pwall s wall, $pcpu s CPU; best of $repeats"
for k in $missions; do
  data="$work/$k"
  mkdir -p "$data"
  # A player who has reached mission k, past the tutorial steps before it.
  {
    echo "pref set user int 1"
    echo "pref set Tutorial int 1"
    for ((i = 1; i <= k; i++)); do echo "pref set Tutorial_lvl$i int 1"; done
    echo "pref set level_complete int $k"
  } >"$work/seed$k.play"
  [ "$k" -gt 0 ] && "$game" --headless --data-dir "$data" --play "$work/seed$k.play" >/dev/null
  read -r wall cpu < <(best_of "$data" "$game" --headless --mission "$k" --autoplay --data-dir "$work/run" \
    --dump-state "$work/state$k.json")
  read -r swall scpu < <(best_of "$data" "$game" --headless --mission "$k" --frames 1 --data-dir "$work/run")
  played=$(python3 -c 'import json,sys; print(json.load(open(sys.argv[1]))["time"])' "$work/state$k.json")
  awk -v k="$k" -v s="$played" -v w="$wall" -v c="$cpu" -v sw="$swall" -v sc="$scpu" -v n="$repeats" 'BEGIN {
    printf "mission index %s: %.1f s of play in %.3f s wall (%.3f s CPU), %.0f times real time (%.0f by CPU); ", k, s, w, c, s / w, s / c
    printf "start-up %.3f s wall (%.3f s CPU); best of %d\n", sw, sc, n }'
done
