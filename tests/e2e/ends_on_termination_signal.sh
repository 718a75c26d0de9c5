#!/usr/bin/env bash
# A termination signal (the session ending, a process manager) ends a windowed run at once and
# cleanly, without the quit question the window's close button asks; the settings stay sound.
set -u
game=$1; dir=$2/termination
rm -rf "$dir"; mkdir -p "$dir"
# As in outputs_make_no_folders.sh: the software GL driver's module is unloaded before a sanitizer
# build's leak check, so the check is off for this windowed run.
SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
  "$game" --data-dir "$dir/data" >"$dir/log" 2>&1 &
pid=$!
for _ in $(seq 1 300); do grep -q "window " "$dir/log" 2>/dev/null && break; sleep 0.1; done
sleep 1
kill -TERM $pid
for _ in $(seq 1 200); do kill -0 $pid 2>/dev/null || break; sleep 0.1; done
if kill -0 $pid 2>/dev/null; then
  echo "still running 20 s after the signal"; kill -KILL $pid; cat "$dir/log"; exit 1
fi
wait $pid; rc=$?
[ $rc -eq 0 ] || { echo "exit code $rc"; cat "$dir/log"; exit 1; }
out=$("$game" --headless --frames 1 --data-dir "$dir/data" 2>&1) || { echo "$out"; exit 1; }
if grep -qi "set aside\|damaged" <<<"$out"; then echo "settings: $out"; exit 1; fi
