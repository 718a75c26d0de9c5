#!/usr/bin/env bash
# Runs a command and checks its exit status and that its output names what it should.
#   expect_exit.sh STATUS TEXT command...   (TEXT may be empty)
set -u
want=$1; text=$2; shift 2
out=$("$@" 2>&1)
got=$?
if [ "$got" -ne "$want" ]; then
  echo "expected exit status $want, got $got from: $*"
  echo "$out"
  exit 1
fi
if [ -n "$text" ] && ! grep -qF -- "$text" <<<"$out"; then
  echo "expected the output to contain: $text"
  echo "$out"
  exit 1
fi
exit 0
