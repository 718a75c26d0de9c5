#!/usr/bin/env bash
# The built-in marksman plays a mission from a data folder holding the given stored settings; the
# run must exit 0 with no error line and leave "level_complete" one past the mission.
#   autoplay_mission.sh GAME WORKDIR MISSION [KEY=INT ...]
set -u
game=$1; work=$2; mission=$3; shift 3
data="$work/autoplay_$mission"
rm -rf "$data"; mkdir -p "$data"
if [ $# -gt 0 ]; then
  seed="$data/seed.play"
  for pair in "$@"; do echo "pref set ${pair%%=*} int ${pair#*=}" >>"$seed"; done
  "$game" --headless --data-dir "$data" --play "$seed" >"$data/seed.log" 2>&1 || { echo "seeding failed"; cat "$data/seed.log"; exit 1; }
fi
out=$("$game" --headless --data-dir "$data" --mission "$mission" --autoplay --dump-state "$data/state.json" 2>&1)
status=$?
echo "$out" | grep "autoplay\|aim:"
if [ "$status" -ne 0 ] || grep -q "\[error\]\|autoplay: shot [0-9]* missed" <<<"$out"; then
  echo "mission $mission autoplay: exit status $status"
  echo "$out"
  exit 1
fi
want=$((mission + 1))
python3 - "$data/state.json" "$want" <<'PY' || exit 1
import json, sys
prefs = json.load(open(sys.argv[1]))["prefs"]
got = prefs.get("level_complete", {}).get("value")
if got != int(sys.argv[2]):
    sys.exit("expected level_complete %s after the run, found %s" % (sys.argv[2], got))
PY
