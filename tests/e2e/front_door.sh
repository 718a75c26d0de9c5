#!/usr/bin/env bash
# Plays a script from the first scene with a fresh data folder, as the game starts with no option,
# and fails on a failed check or on any error line. With EVENT and COUNT it also checks how often
# that analytics event was sent.
#   front_door.sh GAME WORKDIR PLAYFILE [EVENT COUNT]
set -u
game=$1; work=$2; play=$3; event=${4:-}; count=${5:-}
data="$work/front_door_$(basename "$play" .play)"
rm -rf "$data"
out=$("$game" --headless --data-dir "$data" --play "$play" --dump-state "$data/state.json" 2>&1)
status=$?
if [ "$status" -ne 0 ] || grep -q "\[error\]" <<<"$out"; then
  echo "$play: exit status $status"
  echo "$out"
  exit 1
fi
if [ -n "$event" ]; then
  sent=$(grep -o "\"name\": *\"$event\"" "$data/state.json" | wc -l)
  if [ "$sent" -ne "$count" ]; then
    echo "$play: $event was sent $sent times, expected $count"
    exit 1
  fi
fi
exit 0
