#!/usr/bin/env bash
# The game's names reach the engine: settings land in $KESTRUNE_DATA_DIR, else in
# $XDG_DATA_HOME/kestrune, and $KESTRUNE_LOG sets how much the run logs.
#   product_names.sh GAME WORKDIR
set -eu
game=$1; dir=$2/product_names
rm -rf "$dir"; mkdir -p "$dir/env" "$dir/xdg"
KESTRUNE_DATA_DIR="$dir/env" "$game" --headless --frames 1 >/dev/null 2>&1
test -f "$dir/env/prefs.db" || { echo "no prefs.db in \$KESTRUNE_DATA_DIR ($dir/env)"; exit 1; }
env -u KESTRUNE_DATA_DIR XDG_DATA_HOME="$dir/xdg" "$game" --headless --frames 1 >/dev/null 2>&1
test -f "$dir/xdg/kestrune/prefs.db" || { echo "no prefs.db in \$XDG_DATA_HOME/kestrune"; exit 1; }
# A first start logs the settings it stores at debug level, which only KESTRUNE_LOG lets through.
debug_lines() { "$@" --headless --frames 1 2>&1 >/dev/null | grep -c '\[debug\]' || true; }
loud=$(KESTRUNE_LOG=debug debug_lines "$game" --data-dir "$dir/loud")
plain=$(unset KESTRUNE_LOG; debug_lines "$game" --data-dir "$dir/plain")
[ "$loud" -gt 0 ] || { echo "KESTRUNE_LOG=debug wrote no debug lines"; exit 1; }
[ "$plain" -eq 0 ] || { echo "without KESTRUNE_LOG the run wrote $plain debug lines"; exit 1; }
