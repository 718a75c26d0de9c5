#!/usr/bin/env bash
# Kills the game mid-play, again and again, while it writes progress, and counts acknowledged
# writes that were lost. A write is acknowledged when the game has logged it as saved (the store
# logs that only after SQLite's commit returned); after each kill the stored value must be at
# least the last acknowledged one. Not part of CI: 1,000 kills take about half an hour.
#   scripts/kill_test.sh GAME [KILLS] [WORKDIR]
set -u
game=$1; kills=${2:-1000}; work=${3:-$(mktemp -d /tmp/kestrune-kill-XXXXXX)}
data="$work/data"; mkdir -p "$data"
export KESTRUNE_LOG=debug ALSOFT_DRIVERS=null
lost=0; writes_lost=0; damaged=0; acked_total=0; next=1
stored_tick() {
  python3 - "$data/prefs.db" <<'PY'
import sqlite3, sys
try:
    db = sqlite3.connect("file:%s?mode=ro" % sys.argv[1], uri=True)
    row = db.execute("SELECT value FROM prefs WHERE key = 'tick'").fetchone()
    print(row[0] if row else 0)
except Exception as e:
    print("error %s" % e)
PY
}
for ((k = 1; k <= kills; k++)); do
  play="$work/ticks.play"
  # Far more ticks than a run gets through before its kill: headless frames run faster than real time.
  python3 -c "import sys; n = int(sys.argv[1]); sys.stdout.write(''.join('pref set tick int %d\nframes 1\n' % i for i in range(n, n + 200000)))" "$next" >"$play"
  mission=$((k % 4))
  "$game" --headless --data-dir "$data" --mission "$mission" --play "$play" 2>"$work/run.log" >/dev/null &
  pid=$!
  sleep "$(python3 -c "import random; print(round(random.uniform(0.2, 2.0), 3))")"
  kill -9 "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  acked=$(grep -o "saved setting 'tick' = [0-9]*" "$work/run.log" | tail -1 | grep -o '[0-9]*$')
  acked=${acked:-0}
  [ "$acked" -gt 0 ] && acked_total=$((acked_total + acked - next + 1))
  if ls "$data" | grep -q damaged; then damaged=$((damaged + 1)); rm -f "$data"/*.damaged-*; fi
  stored=$(stored_tick)
  if [[ "$stored" == error* ]] || [ "$stored" -lt "$acked" ]; then
    lost=$((lost + 1))
    # Ticks are written in order, so the ones missing are those past the stored one.
    if [[ "$stored" =~ ^[0-9]+$ ]]; then
      writes_lost=$((writes_lost + acked - (stored >= next ? stored : next - 1)))
    else
      writes_lost=$((writes_lost + acked - next + 1))
    fi
    echo "kill $k: acknowledged tick $acked, stored $stored"
  fi
  [[ "$stored" =~ ^[0-9]+$ ]] && [ "$stored" -ge "$next" ] && next=$((stored + 1))
  [ $((k % 50)) -eq 0 ] && echo "kill_test: $k kills, $writes_lost acknowledged writes lost, $damaged files set aside"
done
echo "kill_test: $kills kills, $acked_total writes acknowledged, $writes_lost acknowledged writes lost (in $lost kills), $damaged files set aside"
[ "$lost" -eq 0 ]
