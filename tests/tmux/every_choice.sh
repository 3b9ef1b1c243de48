#!/usr/bin/env bash
# Every count 0..13 with every menu choice -1..5, typed as real keys into the
# program running in a detached tmux pane: the result heading must name the
# chosen variant, the sorted row must hold the data in the chosen order, and
# the final Enter must end the program with status 0.
#
# usage: every_choice.sh <path-to-seltrace>
set -euo pipefail

if [[ $# -ne 1 || ! -x $1 ]]; then
    echo "usage: $0 <path-to-seltrace>" >&2
    exit 2
fi
# Absolute, because the pane's shell starts in another directory.
prog=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")

# The values the program draws, in drawing order; a count of n shows the first n.
data=(70 50 6 77 37 12 94 75 81 58 75 47)
counts=(0 1 2 3 4 5 6 7 8 9 10 11 12 13)
choices=(-1 0 1 2 3 4 5)
batch_size=${BATCH_SIZE:-14}
deadline=${DEADLINE_SECONDS:-30}   # per wait, only so that a hang ends the run

# A private server, so that nothing of the user's own tmux is touched.
unset TMUX TMUX_PANE
server="seltrace-choice-$$-$RANDOM"
work=$(mktemp -d)
socket=
tm() { tmux -L "$server" -f /dev/null "$@"; }
cleanup() {
    tm kill-server >/dev/null 2>&1 || true
    # tmux leaves its socket file behind.
    if [[ -n $socket ]]; then rm -f "$socket"; fi
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM HUP

# exit-empty off keeps the server up between batches; remain-on-exit keeps a
# pane readable after the program has ended.
tm start-server \; set -s exit-empty off \; set -g history-limit 10000 \
    \; set -g remain-on-exit on
socket=$(tm display-message -p '#{socket_path}')

# The whole pane, history included. Captured into a variable first: a reader
# that stops early would otherwise break the pipeline under pipefail.
screen() { tm capture-pane -p -S - -t "$1" 2>/dev/null; }

# wait_screen <target> <awk condition over the screen>
wait_screen() {
    local target=$1 cond=$2 start=$SECONDS text
    while :; do
        text=$(screen "$target") || text=
        if awk "$cond" <<<"$text"; then
            return 0
        fi
        ((SECONDS - start < deadline)) || return 1
        sleep 0.05
    done
}

wait_file() {
    local file=$1 start=$SECONDS
    until [[ -s $file ]]; do
        ((SECONDS - start < deadline)) || return 1
        sleep 0.05
    done
}

# A number as single keys; "--" so that a leading minus is not an option.
type_number() {
    local target=$1 number=$2 keys=() i
    for ((i = 0; i < ${#number}; i++)); do
        keys+=("${number:i:1}")
    done
    tm send-keys -t "$target" -- "${keys[@]}" Enter
}

expected_heading() {
    local choice=$1 kind order
    if ((choice == 1 || choice == 2)); then kind=MAXI; else kind=MINI; fi
    if ((choice == 2 || choice >= 4)); then order=Descending; else order=Ascending; fi
    printf ' Hasil Pengurutan dengan %sMUM-SELECTION (%s):' "$kind" "$order"
}

# The value row of the table for the given values, in the table's cell layout.
value_row() {
    local row="      D = |" v
    for v in "$@"; do
        if ((v < 10)); then row+=" "; fi
        row+=" $v |"
    done
    printf '%s' "$row"
}

expected_row() {
    local count=$1 choice=$2 n=$1 values=() sorted=()
    if ((n > 12)); then n=12; fi
    if ((n > 0)); then values=("${data[@]:0:n}"); fi
    if ((${#values[@]} > 0)); then
        if ((choice == 2 || choice >= 4)); then
            mapfile -t sorted < <(printf '%s\n' "${values[@]}" | sort -n -r)
        else
            mapfile -t sorted < <(printf '%s\n' "${values[@]}" | sort -n)
        fi
    fi
    value_row "${sorted[@]}"
}

# One run; writes "ok" or one failure line to its result file.
run_case() {
    local count=$1 choice=$2 id="c${1}_k${2}"
    local target="$id" rc_file="$work/$id.rc" result="$work/$id.result"
    local heading row text got_heading got_row rc
    heading=$(expected_heading "$choice")
    row=$(expected_row "$count" "$choice")
    fail() { printf 'FAIL count=%s choice=%s: %s\n' "$count" "$choice" "$1" >"$result"; }

    tm new-session -d -s "$target" -x 80 -y 50 -e "SELTRACE=$prog" -e "RC_FILE=$rc_file" \
        '"$SELTRACE"; echo $? >"$RC_FILE"'
    wait_screen "$target" '/^ Jumlah data :/ {f=1} END {exit !f}' ||
        { fail "no count prompt"; return; }
    type_number "$target" "$count"
    wait_screen "$target" '/^ Pilih :/ {f=1} END {exit !f}' ||
        { fail "no choice prompt"; return; }
    type_number "$target" "$choice"
    # The heading, then the index row that closes the sorted table under it.
    wait_screen "$target" '/^ Hasil Pengurutan dengan / {h=1} h && /^ indeks =/ {f=1} END {exit !f}' ||
        { fail "no result heading and sorted table"; return; }

    text=$(screen "$target")
    got_heading=$(awk '/^ Hasil Pengurutan dengan / {print; exit}' <<<"$text")
    got_row=$(awk '/^ Hasil Pengurutan dengan / {h=1; next} h && /^      D = \|/ {print; exit}' <<<"$text")
    if [[ $(grep -c '^ Hasil Pengurutan dengan ' <<<"$text") -ne 1 ]]; then
        fail "result heading shown more than once"
        return
    fi
    if [[ $got_heading != "$heading" ]]; then
        fail "heading '$got_heading', expected '$heading'"
        return
    fi
    if [[ $got_row != "$row" ]]; then
        fail "sorted row '$got_row', expected '$row'"
        return
    fi

    tm send-keys -t "$target" Enter
    wait_file "$rc_file" || { fail "no exit after the final Enter"; return; }
    rc=$(<"$rc_file")
    if [[ $rc != 0 ]]; then
        fail "exit status $rc, expected 0"
        return
    fi
    tm kill-session -t "$target" 2>/dev/null || true
    echo ok >"$result"
}

cases=()
for count in "${counts[@]}"; do
    for choice in "${choices[@]}"; do
        cases+=("$count $choice")
    done
done

# Parallel batches; each case in the background writes only its own files.
for ((start = 0; start < ${#cases[@]}; start += batch_size)); do
    pids=()
    for entry in "${cases[@]:start:batch_size}"; do
        # shellcheck disable=SC2086  # two words by design
        run_case $entry &
        pids+=($!)
    done
    for pid in "${pids[@]}"; do
        wait "$pid" || true
    done
done

passed=0
failed=0
for entry in "${cases[@]}"; do
    read -r count choice <<<"$entry"
    result="$work/c${count}_k${choice}.result"
    if [[ -s $result && $(<"$result") == ok ]]; then
        passed=$((passed + 1))
    else
        failed=$((failed + 1))
        if [[ -s $result ]]; then
            cat "$result"
        else
            printf 'FAIL count=%s choice=%s: the case did not finish\n' "$count" "$choice"
        fi
    fi
done
echo "$passed passed, $failed failed"
((failed == 0))
