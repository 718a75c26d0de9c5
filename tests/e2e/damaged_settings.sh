#!/usr/bin/env bash
# A settings file that is not a database: the run logs it, keeps it aside and goes on; a value
# written next is read back by the run after.
set -eu
game=$1; dir=$2/damaged
rm -rf "$dir"; mkdir -p "$dir"
echo "not a database, only words" > "$dir/prefs.db"
out=$("$game" --headless --data-dir "$dir" --play "$3/write_coins.play" 2>&1)
grep -q "error" <<<"$out" || { echo "no error line: $out"; exit 1; }
ls "$dir" | grep -q '^prefs.db.damaged-' || { echo "the damaged file was not kept"; ls "$dir"; exit 1; }
grep -q "not a database, only words" "$dir"/prefs.db.damaged-* || { echo "the kept file lost its bytes"; exit 1; }
"$game" --headless --data-dir "$dir" --play "$3/read_coins.play"
