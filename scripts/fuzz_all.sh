#!/usr/bin/env bash
# Runs every libFuzzer program of a KESTRUNE_FUZZ build for SECONDS each, JOBS at a time, each
# from its seed corpus, and prints one line per target: executions, crashes, hangs. Findings are
# kept in WORKDIR/NAME/ (crash-*, leak-*, timeout-*, oom-*); add the ones fixed to fuzz/corpus/NAME/.
# NAMEs after WORKDIR run only those programs (scene, script, prefs, sound, clip, controller, bindings, host_record).
#   scripts/fuzz_all.sh BUILD_DIR [SECONDS] [JOBS] [WORKDIR] [NAME...]
set -u
build=$1; seconds=${2:-600}; jobs=${3:-3}; work=${4:-$(mktemp -d /tmp/kestrune-fuzz-XXXXXX)}
shift $(($# < 4 ? $# : 4))
names=("$@"); [ ${#names[@]} -eq 0 ] && names=(scene script prefs sound clip controller bindings host_record)
root=$(cd "$(dirname "$0")/.." && pwd)
# The settings fuzzer writes a database for every input; on a disk the syncs cost most of its time.
[ -d /dev/shm ] && [ -w /dev/shm ] && export TMPDIR=/dev/shm
declare -A seeds=(
  [scene]="content/scenes content/levels content/prefabs" [script]="tests/e2e/scripts" [prefs]=""
  [sound]="content/audio" [clip]="content/anim/clips" [controller]="content/anim" [bindings]="content/input" [host_record]="")
run() {
  local name=$1 dir="$work/$1" dirs=()
  if [ ! -x "$build/fuzz/fuzz_$name" ]; then
    echo "fuzz_$name: not built in $build (cmake --build $build --target fuzz_$name)"; return 1
  fi
  mkdir -p "$dir/corpus"
  for s in ${seeds[$name]}; do dirs+=("$root/$s"); done
  (cd "$dir" && KESTRUNE_LOG=off "$build/fuzz/fuzz_$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
     -fork=1 -ignore_crashes=1 -ignore_timeouts=1 -ignore_ooms=1 -artifact_prefix="$dir/" \
     "$dir/corpus" "${dirs[@]}" "$root/fuzz/corpus/$name" >"$dir/log" 2>&1)
  local execs crashes hangs ooms
  execs=$(grep -o 'exec/s: [0-9]*\|#[0-9]*' "$dir/log" | grep '^#' | tail -1 | tr -d '#')
  # A leak is a crash of its own name; an input that takes more than 2 GB is kept as oom-*.
  crashes=$(ls "$dir" | grep -c '^crash-\|^leak-')
  hangs=$(ls "$dir" | grep -c '^timeout-\|^slow-unit-')
  ooms=$(ls "$dir" | grep -c '^oom-')
  echo "fuzz_$name: ${execs:-0} executions in ${seconds} s, $crashes crashes or leaks, $hangs hangs, $ooms out of memory ($dir)"
}
pids=()
for name in "${names[@]}"; do
  run "$name" &
  pids+=($!)
  while [ "$(jobs -r | wc -l)" -ge "$jobs" ]; do sleep 1; done
done
missing=0
for pid in "${pids[@]}"; do wait "$pid" || missing=$((missing + 1)); done
[ "$missing" -eq 0 ]
