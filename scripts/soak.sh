#!/usr/bin/env bash
# Plays the authored missions with the built-in marksman, one after another, for MINUTES, and
# tracks memory: the resident size of each run (its peak, from /usr/bin/time) and, within each
# run, sampled every half second, so that a leak shows either across runs or inside one.
# Not part of CI.
#   scripts/soak.sh GAME [MINUTES] [WORKDIR]
set -u
game=$1; minutes=${2:-60}; work=${3:-$(mktemp -d /tmp/kestrune-soak-XXXXXX)}
export ALSOFT_DRIVERS=null
end=$(($(date +%s) + minutes * 60))
runs=0; failures=0; first=""; last=""; highest=0
seed_prefs() {  # a returning player who has cleared missions below $1
  local dir=$1 mission=$2 seed="$1/seed.play"
  printf 'pref set user int 1\npref set Tutorial int 1\npref set Tutorial_lvl1 int 1\n' >"$seed"
  [ "$mission" -ge 2 ] && echo "pref set Tutorial_lvl2 int 1" >>"$seed"
  [ "$mission" -ge 3 ] && echo "pref set Tutorial_lvl3 int 1" >>"$seed"
  echo "pref set level_complete int $mission" >>"$seed"
  "$game" --headless --data-dir "$dir" --play "$seed" >/dev/null 2>&1
}
while [ "$(date +%s)" -lt "$end" ]; do
  mission=$((runs % 4))
  data="$work/run"; rm -rf "$data"; mkdir -p "$data"
  [ "$mission" -gt 0 ] && seed_prefs "$data" "$mission"
  /usr/bin/time -f "%M" -o "$work/rss" "$game" --headless --data-dir "$data" --mission "$mission" --autoplay \
    >"$work/out.log" 2>&1 &
  pid=$!
  samples=()
  while kill -0 "$pid" 2>/dev/null; do
    child=$(pgrep -P "$pid" | head -1)
    [ -n "$child" ] && kb=$(awk '/VmRSS/ {print $2}' "/proc/$child/status" 2>/dev/null) && [ -n "$kb" ] && samples+=("$kb")
    sleep 0.5
  done
  wait "$pid"; status=$?
  peak=$(tail -1 "$work/rss")
  runs=$((runs + 1))
  [ "$status" -ne 0 ] && { failures=$((failures + 1)); echo "run $runs (mission $mission): exit $status"; tail -3 "$work/out.log"; }
  [ -z "$first" ] && first=$peak
  last=$peak
  [ "$peak" -gt "$highest" ] && highest=$peak
  inside="${samples[0]:-?} -> ${samples[${#samples[@]}-1]:-?} kB"
  echo "run $runs mission $mission: exit $status, peak ${peak} kB, sampled $inside" >>"$work/soak.log"
done
echo "soak: $runs runs in $minutes min, $failures failed; peak resident size first run ${first} kB, last run ${last} kB, highest ${highest} kB (per run: $work/soak.log)"
[ "$failures" -eq 0 ]
