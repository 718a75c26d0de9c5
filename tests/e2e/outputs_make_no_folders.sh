#!/usr/bin/env bash
# --dump-state and --screenshot write where they are told, into folders that exist; a missing
# folder is a failed run with a message, and no folder is made for it.
set -u
game=$1; dir=$2/outputs
rm -rf "$dir"; mkdir -p "$dir"
out=$("$game" --headless --frames 1 --data-dir "$dir/data" --dump-state "$dir/no/such/state.json" 2>&1)
[ $? -eq 1 ] && grep -q "cannot write the state dump" <<<"$out" || { echo "dump: $out"; exit 1; }
# The windowed run closes the software GL driver, which unloads the driver's module before a
# sanitizer build's leak check, so the driver's own lost allocations cannot be told from ours: the
# leak check is off for this one run (the render tests check GL runs with the window kept open).
out=$(SDL_VIDEODRIVER=offscreen ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" "$game" --frames 1 --data-dir "$dir/data" --screenshot "$dir/none/shot.png" 2>&1)
[ $? -eq 1 ] || { echo "screenshot: $out"; exit 1; }
[ ! -e "$dir/no" ] && [ ! -e "$dir/none" ] || { echo "a folder was made"; ls -R "$dir"; exit 1; }
"$game" --headless --frames 1 --data-dir "$dir/data" --dump-state "$dir/state.json" && [ -s "$dir/state.json" ]
