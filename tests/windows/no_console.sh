#!/usr/bin/env bash
# seltrace.exe under Wine with no terminal anywhere: Wine then gives it no
# console, so it must write the first start-up message and end with status 1,
# writing nothing else.
# Usage: no_console.sh SELTRACE_EXE   (WINEPREFIX and WINEDEBUG come from the
# environment.)
set -euo pipefail

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

status=0
# A session of its own, so that no controlling terminal is reachable either.
setsid --wait wine "$1" </dev/null >"$work/out" 2>"$work/err" || status=$?

fail=0
if [ "$status" -ne 1 ]; then
  echo "exit status $status, expected 1"
  fail=1
fi
if ! printf 'No way to get the console handle\r\n' | cmp -s - "$work/err"; then
  echo "standard error was not the message alone:"
  od -c "$work/err" | head -20
  fail=1
fi
if [ -s "$work/out" ]; then
  echo "standard output was not empty:"
  od -c "$work/out" | head -20
  fail=1
fi
exit "$fail"
