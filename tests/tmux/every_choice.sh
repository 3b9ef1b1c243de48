#!/usr/bin/env bash
# Every count 0..13 with every menu choice from -1 to one above the menu's
# last, typed as real keys into the
# program running in a detached tmux pane: the result heading must name the
# chosen variant, the sorted row must hold the data in the chosen order, and
# the final Enter must end the program with status 0.
#
# usage: every_choice.sh <path-to-seltrace> <path-to-expected_rows>
set -euo pipefail
# shellcheck source=tests/tmux/lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
if [[ $# -ne 2 || ! -x $2 ]]; then
    echo "usage: $0 <path-to-seltrace> <path-to-expected_rows>" >&2
    exit 2
fi
model=$2
take_program "$1"

counts=(0 1 2 3 4 5 6 7 8 9 10 11 12 13)
mapfile -t choices < <(seq -1 $(($(last_choice) + 1)))

# A number as single keys; "--" so that a leading minus is not an option.
type_number() {
    local target=$1 number=$2 keys=() i
    for ((i = 0; i < ${#number}; i++)); do
        keys+=("${number:i:1}")
    done
    tm send-keys -t "$target" -- "${keys[@]}" Enter
}

# The sorted row: the last value row of the model's run.
expected_row() {
    "$model" --choice="$2" --count="$1" | grep '^      D = |' | tail -n 1
}

# run_case "<id> <count> <choice>": writes "ok" or one failure line to $work/<id>.result.
run_case() {
    local id count choice
    read -r id count choice <<<"$1"
    local result="$work/$id.result" heading row text got_heading got_row rc
    fail() { printf 'FAIL count=%s choice=%s: %s\n' "$count" "$choice" "$1" >"$result"; }
    heading=$(expected_heading "$choice")
    row=$(expected_row "$count" "$choice")

    start_program "$id"
    wait_prompt "$id" "Jumlah data" || { fail "no count prompt"; return; }
    type_number "$id" "$count"
    wait_prompt "$id" "Pilih" || { fail "no choice prompt"; return; }
    type_number "$id" "$choice"
    wait_result "$id" || { fail "no result heading with its sorted table"; return; }

    text=$(screen "$id")
    if [[ $(grep -c '^ Hasil Pengurutan dengan ' <<<"$text") -ne 1 ]]; then
        fail "the result heading is not shown exactly once"
        return
    fi
    got_heading=$(grep '^ Hasil Pengurutan dengan ' <<<"$text")
    got_row=$(awk '/^ Hasil Pengurutan dengan / {h=1; next} h && /^      D = \|/ {print; exit}' <<<"$text")
    if [[ $got_heading != "$heading" ]]; then
        fail "heading '$got_heading', expected '$heading'"
        return
    fi
    if [[ $got_row != "$row" ]]; then
        fail "sorted row '$got_row', expected '$row'"
        return
    fi

    tm send-keys -t "$id" Enter
    rc=$(wait_exit "$id") || { fail "still running after the final Enter"; return; }
    if [[ $rc != 0 ]]; then
        fail "exit status $rc, expected 0"
        return
    fi
    tm kill-session -t "$id" 2>/dev/null || true
    echo ok >"$result"
}

cases=()
for count in "${counts[@]}"; do
    for choice in "${choices[@]}"; do
        cases+=("case${#cases[@]} $count $choice")
    done
done

start_server
run_batches run_case "${cases[@]}"

case_name() {
    local id count choice
    read -r id count choice <<<"$1"
    printf 'count=%s choice=%s' "$count" "$choice"
}
report_cases case_name "${cases[@]}"
