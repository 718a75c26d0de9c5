#!/usr/bin/env bash
# Peak memory of a mission played in a window (offscreen when there is no display): the whole
# peak resident set, and the game's own part of it, anonymous memory (the heap, the rasteriser's
# buffers and textures) without the mapped code and data of the libraries and the GL driver.
# usage: bench/mission_memory.sh [GAME] [MISSION] [SECONDS]
set -euo pipefail
game=${1:-build/src/app/kestrune}
mission=${2:-1}
seconds=${3:-8}
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
export SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-offscreen} ALSOFT_DRIVERS=${ALSOFT_DRIVERS:-null}
"$game" --mission "$mission" --autoplay --seconds "$seconds" --data-dir "$data" >/dev/null 2>&1 &
pid=$!
peak_anon=0 peak_file=0 hwm=0
while kill -0 "$pid" 2>/dev/null; do
  if read -r a f h < <(awk '/^RssAnon/ {a=$2} /^RssFile/ {f=$2} /^VmHWM/ {h=$2} END {print a+0, f+0, h+0}' \
      "/proc/$pid/status" 2>/dev/null); then
    ((a > peak_anon)) && peak_anon=$a
    ((f > peak_file)) && peak_file=$f
    ((h > hwm)) && hwm=$h
  fi
  sleep 0.1
done
wait "$pid" || true
awk -v h="$hwm" -v a="$peak_anon" -v f="$peak_file" -v k="$mission" 'BEGIN {
  printf "mission index %s in a window: peak resident %.1f MB; game-owned anonymous memory %.1f MB (peak); mapped files (code of the game, libraries and GL driver) %.1f MB\n",
    k, h / 1024, a / 1024, f / 1024 }'
