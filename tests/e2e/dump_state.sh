#!/usr/bin/env bash
# A plain headless run writes the state dump with every documented part.
set -eu
game=$1; dir=$2/dump
rm -rf "$dir"; mkdir -p "$dir"
"$game" --headless --frames 30 --data-dir "$dir" --dump-state "$dir/out.json"
for key in '"scene"' '"name": "Start"' '"index": 0' '"frame": 30' '"time"' '"timeScale"' '"prefs"' '"analytics"' '"active_ui"' '"statics"'; do
  grep -qF "$key" "$dir/out.json" || { echo "the dump lacks $key"; cat "$dir/out.json"; exit 1; }
done

# A run that ends on a failed check (exit 3) still writes its state.
set +e
"$game" --headless --data-dir "$dir/failed" --play "$3" --dump-state "$dir/failed.json" >"$dir/failed.log" 2>&1
status=$?
set -e
[ "$status" -eq 3 ] || { echo "a failed check should exit 3, exited $status"; cat "$dir/failed.log"; exit 1; }
grep -qF '"coins"' "$dir/failed.json" || { echo "no state dump after a failed check"; exit 1; }
