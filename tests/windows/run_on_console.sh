#!/usr/bin/env bash
# Runs a Windows program under Wine with a console of its own. Wine gives a
# program a console only on a terminal, so the program runs in a fresh
# pseudo-terminal made by script(1); what Wine draws on that terminal is
# thrown away, and the program's own output is shown when it ends.
# Usage: run_on_console.sh PROGRAM [ARGUMENT...]   (WINEPREFIX and WINEDEBUG
# come from the environment.)
set -euo pipefail

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The terminal's keyboard: a FIFO opened for reading and writing never ends.
# At the end of its input script would type an end-of-file character, which
# Wine would queue as a key record among the test's own.
mkfifo "$work/keyboard"

program=$(printf '%q ' wine "$@")
log=$(printf '%q' "$work/log")
status=0
script --quiet --flush --return --command "stty rows 25 cols 80; $program >$log 2>&1" /dev/null \
  <>"$work/keyboard" >/dev/null 2>&1 || status=$?
cat "$work/log"
exit "$status"
