#!/usr/bin/env bash
# The game's own content with one file broken: the run must end with exit 1 and a message naming
# that file, however the file is reached (a level copied at mission start, bindings read at
# start-up, a clip or a sound first used in play).
#   broken_copy.sh GAME WORKDIR FILE JSON [GAME OPTIONS...]
set -u
game=$1; work=$2; file=$3; text=$4; shift 4
dir="$work/broken_copy_$(echo "$file" | tr '/.' '__')"
rm -rf "$dir"; mkdir -p "$dir"
cp -r "$(dirname "$0")/../../content" "$dir/content"
printf '%s\n' "$text" >"$dir/content/$file"
out=$(KESTRUNE_CONTENT_DIR="$dir/content" "$game" --headless --data-dir "$dir/data" "$@" 2>&1)
status=$?
if [ "$status" -ne 1 ] || ! grep -qF "$file" <<<"$out"; then
  echo "expected exit status 1 naming $file, got $status:"
  echo "$out" | tail -20
  exit 1
fi
