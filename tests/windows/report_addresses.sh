#!/usr/bin/env bash
# The failure report of seltrace.exe, looked up in the program's debugging
# information: its addresses are offsets from the image base, the first names
# the line of the failing check in the dialogue, the last lies in main, which
# called the dialogue, and nothing of the C runtime's start-up code follows.
# Runs in a pseudo-terminal of its own (see run_on_console.sh), with the keys
# from a file and the report going to another.
# Usage: report_addresses.sh SELTRACE_EXE ADDR2LINE OBJDUMP
#   (WINEPREFIX and WINEDEBUG come from the environment.)
set -euo pipefail
exe=$1
addr2line=$2
objdump=$3

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkfifo "$work/keyboard"
printf '12abc\n' >"$work/keys"

status=0
script --quiet --flush --return \
  --command "wine $(printf '%q' "$exe") <$(printf '%q' "$work/keys") >$(printf '%q' "$work/report")" /dev/null \
  <>"$work/keyboard" >/dev/null 2>&1 || status=$?

fail() {
  echo "$1"
  echo "the report:"
  cat "$work/report"
  exit 1
}
[ "$status" -eq 106 ] || fail "exit status $status, expected 106"

mapfile -t addresses < <(grep -o '0x[0-9A-F]\{8\}' "$work/report")
[ "${#addresses[@]}" -eq 3 ] || fail "${#addresses[@]} addresses, expected the check twice and its caller"

base=$("$objdump" -p "$exe" | awk '$1 == "ImageBase" { print $2 }')
[ -n "$base" ] || fail "no image base in the program's headers"

# Prints the function, then file:line, of an offset from the image base.
look_up() {
  "$addr2line" -f -C -e "$exe" "$(printf '0x%x' $((0x$base + $1)))"
}

mapfile -t check < <(look_up "${addresses[0]}")
[ "${check[0]}" = "tracer::run_dialogue(tracer::run&)" ] || fail "the check lies in ${check[0]}, not in the dialogue"
file=${check[1]%:*}
line=${check[1]##*:}
line=${line%% *}
source_line=$(sed -n "${line}p" "$file")
case "$source_line" in
  *check_io*) ;;
  *) fail "the check's line ${check[1]} reads '$source_line'" ;;
esac

mapfile -t caller < <(look_up "${addresses[2]}")
[ "${caller[0]}" = "main" ] || fail "the caller lies in ${caller[0]}, not in main"
