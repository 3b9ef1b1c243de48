#!/usr/bin/env bash
# Every count 0..13 with every menu choice -1..5, typed as real keys into the
# program running in a detached tmux pane: the result heading must name the
# chosen variant, the sorted row must hold the data in the chosen order, and
# the final Enter must end the program with status 0.
#
# usage: every_choice.sh <path-to-seltrace>
set -euo pipefail
# shellcheck source=tests/tmux/lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
take_program "$@"

counts=(0 1 2 3 4 5 6 7 8 9 10 11 12 13)
choices=(-1 0 1 2 3 4 5)

# A number as single keys; "--" so that a leading minus is not an option.
type_number() {
    local target=$1 number=$2 keys=() i
    for ((i = 0; i < ${#number}; i++)); do
        keys+=("${number:i:1}")
    done
    tm send-keys -t "$target" -- "${keys[@]}" Enter
}

# The sorted row: ascending for choices 1, 3 and below 1, descending otherwise.
expected_row() {
    local count=$1 choice=$2 order=(-n) sorted=()
    if ((choice == 2 || choice >= 4)); then order=(-n -r); fi
    mapfile -t sorted < <(first_values "$count" | sort "${order[@]}")
    value_row "${sorted[@]}"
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
