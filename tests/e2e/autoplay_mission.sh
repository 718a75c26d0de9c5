#!/usr/bin/env bash
# The built-in marksman plays a mission from a data folder holding the given stored settings; the
# run must exit 0 with no error line and leave "level_complete" one past the mission. After "--",
# further checks of the final state: "pref:KEY=INT" a stored int, "events:A,B,..." analytics events
# sent in that order (others may come between). ROUNDS=N in the environment plays the mission N
# times in the one run, and each round must end in "mission complete". SEEDS="1 2 3" plays it once
# per seed of the random generator (the scope's sway, the people's idling), each from a fresh
# folder. No run may send a mission-failed event.
#   autoplay_mission.sh GAME WORKDIR MISSION [KEY=INT ...] [-- CHECK ...]
set -u
game=$1; work=$2; mission=$3; shift 3
seeds=(); checks=()
while [ $# -gt 0 ] && [ "$1" != "--" ]; do seeds+=("$1"); shift; done
[ $# -gt 0 ] && shift
checks=("$@")
rounds=${ROUNDS:-1}
play_once() {  # play_once SEED ("none": the game's own seed)
local run_seed=${1#none}
data="$work/autoplay_${mission}_x$rounds${run_seed:+_seed$run_seed}"
rm -rf "$data"; mkdir -p "$data"
if [ ${#seeds[@]} -gt 0 ]; then
  seed="$data/seed.play"
  for pair in "${seeds[@]}"; do echo "pref set ${pair%%=*} int ${pair#*=}" >>"$seed"; done
  "$game" --headless --data-dir "$data" --play "$seed" >"$data/seed.log" 2>&1 || { echo "seeding failed"; cat "$data/seed.log"; exit 1; }
fi
out=$("$game" --headless --data-dir "$data" --mission "$mission" --autoplay --rounds "$rounds" \
      ${run_seed:+--seed "$run_seed"} --dump-state "$data/state.json" 2>&1)
status=$?
echo "$out" | grep "autoplay\|aim:"
if [ "$status" -ne 0 ] || grep -q "\[error\]\|autoplay: shot [0-9]* missed" <<<"$out"; then
  echo "mission $mission autoplay: exit status $status"
  echo "$out"
  exit 1
fi
completed=$(grep -c "autoplay: mission complete" <<<"$out")
if [ "$completed" -ne "$rounds" ]; then
  echo "expected $rounds missions complete in the run, found $completed"
  exit 1
fi
want=$((mission + 1))
python3 - "$data/state.json" "$want" "${checks[@]+"${checks[@]}"}" <<'PY' || exit 1
import json, sys
state = json.load(open(sys.argv[1]))
prefs = state["prefs"]
got = prefs.get("level_complete", {}).get("value")
if got != int(sys.argv[2]):
    sys.exit("expected level_complete %s after the run, found %s" % (sys.argv[2], got))
failed = [e["name"] for e in state["analytics"] if e["name"].startswith("Level_Fail_")]
if failed:
    sys.exit("expected no mission-failed event on the way, found %s" % failed)
for check in sys.argv[3:]:
    kind, _, what = check.partition(":")
    if kind == "pref":
        key, _, value = what.partition("=")
        found = prefs.get(key, {}).get("value")
        if found != int(value):
            sys.exit("expected %s = %s after the run, found %s" % (key, value, found))
    elif kind == "events":
        sent = [e["name"] for e in state["analytics"]]
        rest = iter(sent)
        if not all(name in rest for name in what.split(",")):
            sys.exit("expected the events %s in that order, found %s" % (what, sent))
    else:
        sys.exit("unknown check " + check)
PY
}
for run_seed in ${SEEDS:-none}; do play_once "$run_seed" || exit 1; done
