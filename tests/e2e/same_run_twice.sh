#!/usr/bin/env bash
# The same seeded autoplay run, twice from the same stored settings, leaves byte-equal state dumps.
#   same_run_twice.sh GAME WORKDIR MISSION SEED [KEY=INT ...]
set -u
game=$1; work=$2; mission=$3; seed=$4; shift 4
for run in 1 2; do
  data="$work/same_run_$mission/$run"
  rm -rf "$data"; mkdir -p "$data"
  for pair in "$@"; do echo "pref set ${pair%%=*} int ${pair#*=}" >>"$data/seed.play"; done
  [ $# -gt 0 ] && "$game" --headless --data-dir "$data" --play "$data/seed.play" >/dev/null 2>&1
  "$game" --headless --data-dir "$data" --mission "$mission" --seed "$seed" --autoplay \
    --dump-state "$data/state.json" >"$data/log" 2>&1 || { echo "run $run failed"; cat "$data/log"; exit 1; }
done
cmp "$work/same_run_$mission/1/state.json" "$work/same_run_$mission/2/state.json" ||
  { diff "$work/same_run_$mission/1/state.json" "$work/same_run_$mission/2/state.json" | head -20; exit 1; }
