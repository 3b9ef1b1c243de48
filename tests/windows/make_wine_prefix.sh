#!/usr/bin/env bash
# A fresh Wine prefix for this test run, so that nothing of an earlier run or
# of the user's own prefix comes in.
# Usage: make_wine_prefix.sh PREFIX   (a folder named wine-prefix)
set -euo pipefail
prefix=$1
case "$prefix" in
  */wine-prefix) ;;
  *) echo "not a test prefix: $prefix" >&2; exit 2 ;;
esac
export WINEPREFIX=$prefix WINEDEBUG=-all
if [ -d "$prefix" ]; then
  wineserver -k 2>/dev/null || true
  wineserver -w 2>/dev/null || true
  rm -rf "$prefix"
fi
wineboot -i
wineserver -w
