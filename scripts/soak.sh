#!/usr/bin/env bash
# Plays the authored missions with the built-in marksman for MINUTES and tracks memory. Each run
# is one process that wins one mission ROUNDS times over, the scene loaded afresh each round, so
# that what a mission leaves behind piles up inside the process; the runs go through missions 1
# to 4 in turn. The resident size is sampled every two seconds: a leak shows as a rise inside a
# run (its trend, by least squares) or from one run of a mission to the next (its peak).
# Not part of CI.
#   scripts/soak.sh GAME [MINUTES] [ROUNDS] [WORKDIR]
set -u
game=$1; minutes=${2:-60}; rounds=${3:-600}; work=${4:-$(mktemp -d /tmp/kestrune-soak-XXXXXX)}
export ALSOFT_DRIVERS=null
end=$(($(date +%s) + minutes * 60))
runs=0; failures=0
: >"$work/soak.log"
seed_prefs() {  # a returning player who has cleared the missions below $2
  local dir=$1 mission=$2 seed="$1/seed.play"
  printf 'pref set user int 1\npref set Tutorial int 1\npref set Tutorial_lvl1 int 1\n' >"$seed"
  [ "$mission" -ge 2 ] && echo "pref set Tutorial_lvl2 int 1" >>"$seed"
  [ "$mission" -ge 3 ] && echo "pref set Tutorial_lvl3 int 1" >>"$seed"
  echo "pref set level_complete int $mission" >>"$seed"
  "$game" --headless --data-dir "$dir" --play "$seed" >/dev/null 2>&1
}
while [ "$(date +%s)" -lt "$end" ]; do
  mission=$((runs % 4))
  runs=$((runs + 1))
  data="$work/run"; rm -rf "$data"; mkdir -p "$data"
  [ "$mission" -gt 0 ] && seed_prefs "$data" "$mission"
  samples="$work/samples_$runs"; : >"$samples"
  started=$(date +%s)
  /usr/bin/time -f "%M" -o "$work/rss" "$game" --headless --data-dir "$data" --mission "$mission" --autoplay \
    --rounds "$rounds" >"$work/out.log" 2>&1 &
  pid=$!
  while kill -0 "$pid" 2>/dev/null; do
    child=$(pgrep -P "$pid" | head -1)
    if [ -n "$child" ]; then
      kb=$(awk '/VmRSS/ {print $2}' "/proc/$child/status" 2>/dev/null)
      [ -n "$kb" ] && echo "$(($(date +%s) - started)) $kb" >>"$samples"
    fi
    sleep 2
  done
  wait "$pid"; status=$?
  peak=$(tail -1 "$work/rss")
  won=$(grep -c "autoplay: mission complete" "$work/out.log")
  if [ "$status" -ne 0 ] || [ "$won" -ne "$rounds" ]; then
    failures=$((failures + 1))
    echo "run $runs (mission $((mission + 1))): exit $status, $won of $rounds rounds won"
    tail -3 "$work/out.log"
    cp "$work/out.log" "$work/failed_$runs.log"
  fi
  python3 - "$samples" "$runs" "$((mission + 1))" "$status" "$won" "$peak" >>"$work/soak.log" <<'PY'
import sys
path, run, mission, status, won, peak = sys.argv[1:]
pts = [tuple(map(int, l.split())) for l in open(path) if l.strip()]
# The first samples are the program starting up; the trend is taken from the first round's end on.
steady = [p for p in pts if p[0] >= 10]
if len(steady) >= 2:
    n = len(steady); mt = sum(t for t, _ in steady) / n; mk = sum(k for _, k in steady) / n
    var = sum((t - mt) ** 2 for t, _ in steady)
    slope = sum((t - mt) * (k - mk) for t, k in steady) / var * 60 if var else 0.0
    trend = "%d -> %d kB over %d s, trend %+.1f kB/min" % (steady[0][1], steady[-1][1], steady[-1][0] - steady[0][0], slope)
else:
    trend = "too short to sample"
print("run %s mission %s: exit %s, %s rounds won, peak %s kB, resident %s" % (run, mission, status, won, peak, trend))
PY
done
cat "$work/soak.log"
python3 - "$work/soak.log" "$minutes" "$runs" "$failures" <<'PY'
import re, sys
log, minutes, runs, failures = sys.argv[1:]
rows = [l for l in open(log) if l.startswith("run ")]
peaks = [int(re.search(r"peak (\d+)", l).group(1)) for l in rows]
won = sum(int(re.search(r"(\d+) rounds won", l).group(1)) for l in rows)
slopes = [float(m.group(1)) for l in rows if (m := re.search(r"trend ([-+\d.]+)", l))]
print("soak: %s runs in %s min, %d missions won, %s runs failed; peak resident size first run %d kB, last run %d kB, "
      "highest %d kB; trend inside the runs %s kB/min (lowest to highest)"
      % (runs, minutes, won, failures, peaks[0] if peaks else 0, peaks[-1] if peaks else 0, max(peaks or [0]),
         "%+.1f to %+.1f" % (min(slopes), max(slopes)) if slopes else "n/a"))
PY
[ "$failures" -eq 0 ]
