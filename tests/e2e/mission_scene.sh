#!/usr/bin/env bash
# Plays a mission of the gameplay scene from a fresh data folder and fails on a failed check or
# on any error line (broken content, a missing reference in a callback).
#   mission_scene.sh GAME WORKDIR MISSION PLAYFILE [OPTION...]
set -u
game=$1; work=$2; mission=$3; play=$4; shift 4
data="$work/mission_${mission}_$(basename "$play" .play)${1:+_${*//[^a-z]/}}"
rm -rf "$data"
out=$("$game" --headless --data-dir "$data" --mission "$mission" --play "$play" "$@" 2>&1)
status=$?
if [ "$status" -ne 0 ] || grep -q "\[error\]" <<<"$out"; then
  echo "mission $mission with $play: exit status $status"
  echo "$out"
  exit 1
fi
exit 0
