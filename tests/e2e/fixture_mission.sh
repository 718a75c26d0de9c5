#!/usr/bin/env bash
# A mission made of content alone: the game's content with the fixture's record and level module
# laid over it, rebuilt by the content generators, checked by the validator, then played headless
# by each play file given.
#   fixture_mission.sh GAME VALIDATOR CONTENT FIXTURE PENDING WORKDIR MISSION PLAYFILE...
set -u
game=$1; validator=$2; source=$3; fixture=$4; pending=$5; work=$6; mission=$7; shift 7
content="$work/fixture_content"
rm -rf "$content"
cp -r "$source" "$content" && cp -r "$fixture"/. "$content"/ || exit 1
python3 -B "$content/build_all.py" || { echo "the generators failed on the fixture mission"; exit 1; }
"$validator" --pending "$pending" "$content" || { echo "the fixture mission's content is not valid"; exit 1; }
for play in "$@"; do
  data="$work/fixture_$(basename "$play" .play)"
  rm -rf "$data"
  out=$(KESTRUNE_CONTENT_DIR="$content" "$game" --headless --data-dir "$data" --mission "$mission" --play "$play" 2>&1)
  status=$?
  if [ "$status" -ne 0 ] || grep -q "\[error\]" <<<"$out"; then
    echo "fixture mission with $play: exit status $status"
    echo "$out"
    exit 1
  fi
done
exit 0
