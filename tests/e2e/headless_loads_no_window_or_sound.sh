#!/usr/bin/env bash
# A headless run opens no window and no sound output, so it never loads the window system or the
# sound system, nor the dozens of libraries they pull in: the dynamic loader's own log shows
# every library the run maps.
set -u
game=$1; dir=$2/headless_libs
rm -rf "$dir"; mkdir -p "$dir"
LD_DEBUG=libs LD_DEBUG_OUTPUT="$dir/loader" "$game" --headless --mission 0 --frames 30 --data-dir "$dir/data" >/dev/null 2>&1 ||
  { echo "the headless run failed"; exit 1; }
cat "$dir"/loader.* >"$dir/all"
grep -q "calling init" "$dir/all" || { echo "no loader log was written"; exit 1; }
if grep -E "calling init: .*(libSDL2|libopenal|libX11|libwayland|libpulse|libasound)" "$dir/all"; then
  echo "a headless run loaded the libraries above"
  exit 1
fi
exit 0
