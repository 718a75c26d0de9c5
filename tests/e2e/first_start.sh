#!/usr/bin/env bash
# A fresh data folder's first run stores full music and sound volumes, whatever scene it starts
# in; a later run keeps the volumes the player chose.
#   first_start.sh GAME WORKDIR
set -eu
game=$1; dir=$2/first_start
for entry in "--mission 0" "--scene showroom"; do
  rm -rf "$dir"; mkdir -p "$dir"
  # shellcheck disable=SC2086
  "$game" --headless --frames 2 --data-dir "$dir" $entry --dump-state "$dir/first.json" >/dev/null 2>&1
  python3 - "$dir/first.json" "$entry" <<'PY'
import json, sys
prefs = json.load(open(sys.argv[1]))["prefs"]
want = {"sound": ("float", 1.0), "music": ("float", 1.0), "sounds_firsttime": ("int", 1)}
for key, (kind, value) in want.items():
    got = prefs.get(key)
    if got != {"type": kind, "value": value}:
        sys.exit("%s: expected %s = %s after a first start, found %s" % (sys.argv[2], key, value, got))
PY
done
printf 'pref set sound float 0.5\npref set music float 0\n' >"$dir/quiet.play"
"$game" --headless --data-dir "$dir" --play "$dir/quiet.play" >/dev/null 2>&1
printf 'expect pref sound == 0.5\nexpect pref music == 0\n' >"$dir/check.play"
"$game" --headless --data-dir "$dir" --play "$dir/check.play"
