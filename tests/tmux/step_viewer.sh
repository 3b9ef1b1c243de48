#!/usr/bin/env bash
# The step viewer (--step) with real keys typed by tmux: stepping forward and
# back, Home and End, the pane of pseudo-code at 120 columns and none at 80,
# steps that play by themselves, and leaving
# at the first, a middle and the last step, after which the pane and its
# history hold exactly what a run without the viewer leaves.
#
# usage: step_viewer.sh <path-to-seltrace>
set -euo pipefail
# shellcheck source=tests/tmux/lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
take_program "$@"

# Columns counted in characters, not bytes.
export LC_ALL=C.UTF-8

# column <col> <rows>: the character in that column of each of the first rows
# of the window text on standard input, one a line (a blank where a row is
# shorter).
column() {
    local col=$1 rows=$2 line
    head -n "$rows" | while IFS= read -r line; do
        line="$line "
        printf '%s\n' "${line:col-1:1}"
    done
}

# wait_status <session> <rows> <text>: the status line (the row above the
# last) begins with text.
wait_status() {
    local target=$1 rows=$2 want=$3 start=$SECONDS line
    while :; do
        line=$(window "$target" | sed -n "$((rows - 1))p") || line=
        if [[ $line == "$want"* ]]; then
            return 0
        fi
        in_time "$start" || return 1
        sleep 0.05
    done
}

# A run without the viewer, for the same count and choice in the same size:
# its pane and history once it has ended.
plain_screen() {
    local id=$1 cols=$2 rows=$3 count=$4 choice=$5
    start_sized "$id" "$cols" "$rows"
    wait_prompt "$id" "Jumlah data" || return 1
    tm send-keys -t "$id" "$count" Enter
    wait_prompt "$id" "Pilih" || return 1
    tm send-keys -t "$id" "$choice" Enter
    wait_result "$id" || return 1
    tm send-keys -t "$id" Enter
    [[ $(wait_exit "$id") == 0 ]] || return 1
    screen "$id"
}

# Fields, split at '|': keys, one after another, and the status line each
# must lead to; then the key that leaves.
#   name | size | count choice | key=status ... | leave
cases=(
    "every key at 80|80x25|3 1|Right=2/10 Down=3/10 Space=4/10 Enter=5/10 n=6/10 Left=5/10 Up=4/10 BSpace=3/10 p=2/10 End=10/10 Home=1/10|q"
    "leave at the first step|80x25|12 2|-=1/100|q"
    "leave at a middle step|80x25|12 2|NPage=1/100 Right=2/100 Right=3/100 Right=4/100 PPage=4/100 PPage=4/100|Escape"
    "leave at the last step|80x25|12 2|End=100/100 PPage=100/100|q"
    "the pane at 120 columns|120x30|5 3|Right=2/23 Right=3/23 End=23/23 Home=1/23|q"
)

run_case() {
    local id=${1%%|*} entry=${1#*|}
    local name size answers steps leave cols rows count choice result="$work/$id.result" step key want
    IFS='|' read -r name size answers steps leave <<<"$entry"
    fail() { printf 'FAIL [%s]: %s\n' "$name" "$1" >"$result"; }
    cols=${size%x*} rows=${size#*x}
    read -r count choice <<<"$answers"

    start_sized "$id" "$cols" "$rows" --step
    wait_prompt "$id" "Jumlah data" || { fail "no count prompt"; return; }
    tm send-keys -t "$id" "$count" Enter
    wait_prompt "$id" "Pilih" || { fail "no choice prompt"; return; }
    tm send-keys -t "$id" "$choice" Enter
    for step in $steps; do
        key=${step%%=*} want=${step#*=}
        if [[ $key != - ]]; then
            tm send-keys -t "$id" "$key"
        fi
        wait_status "$id" "$rows" " langkah $want " || { fail "after $key: no status 'langkah $want'"; return; }
    done
    local text
    text=$(window "$id")
    if ((cols >= 120)); then
        # The pane's bar in column 82 on every row of the trace's part.
        if [[ $(column 82 $((rows - 2)) <<<"$text" | sort -u) != "│" ]]; then
            fail "no bar of the pane in column 82"
            return
        fi
        grep -qF "│     jika D[k] < D[imax] maka imax = k" <<<"$text" || { fail "no comparison in the pane"; return; }
    else
        if grep -qF "│" <<<"$(column 82 $((rows - 2)) <<<"$text")"; then
            fail "a pane at $cols columns"
            return
        fi
    fi

    tm send-keys -t "$id" "$leave"
    wait_result "$id" || { fail "no result on the normal screen after $leave"; return; }
    tm send-keys -t "$id" Enter
    [[ $(wait_exit "$id" || echo none) == 0 ]] || { fail "no exit status 0 after the final Enter"; return; }
    local viewed plain
    viewed=$(screen "$id")
    plain=$(plain_screen "plain-$id" "$cols" "$rows" "$count" "$choice") || { fail "the plain run failed"; return; }
    if [[ $viewed != "$plain" ]]; then
        fail "the pane and history differ from a run without the viewer: $(diff <(echo "$plain") <(echo "$viewed") | head -5 | tr '\n' ' ')"
        return
    fi
    echo ok >"$result"
}

# Steps that play by themselves, 100 ms apart, up to the last, where playing
# stops: the key line then says it is the last step and how to leave.
play_case() {
    local id=play result="$work/play.result" line
    fail() { printf 'FAIL [play]: %s\n' "$1" >"$result"; }
    start_sized "$id" 80 25 --step --delay=100 --count=3 --choice=1
    wait_status "$id" 25 " langkah 10/10 " || { fail "the steps did not play to the last"; return; }
    line=$(window "$id" | sed -n 25p)
    [[ $line == *"langkah terakhir: q/Esc keluar  ? bantuan"* ]] || { fail "the key line reads '$line' at the end"; return; }
    tm send-keys -t "$id" Home
    wait_status "$id" 25 " langkah 1/10 " || { fail "Home did not go to the first step"; return; }
    tm send-keys -t "$id" q
    wait_result "$id" || { fail "no result on the normal screen after q"; return; }
    tm send-keys -t "$id" Enter
    [[ $(wait_exit "$id" || echo none) == 0 ]] || { fail "no exit status 0 after the final Enter"; return; }
    echo ok >"$result"
}

# The learner's rows at 80 columns: at the first comparison of 70 50 6 the
# array's row with k and imax under cell 2 (from column 11 of the
# window) and i a row lower under cell 3, the step in words beside its
# code; + and - halve and double the delay in the status line; the widest
# values' rows cut with a mark, and > pans them.
learner_case() {
    local id=learner result="$work/learner.result" text
    fail() { printf 'FAIL [learner]: %s\n' "$1" >"$result"; }
    start_sized "$id" 80 25 --step --delay=800 --count=3 --choice=1
    wait_status "$id" 25 " langkah 1/10 " || { fail "no viewer"; return; }
    tm send-keys -t "$id" Space Right
    wait_status "$id" 25 " langkah 2/10  perbandingan 1  tukar 0  selang 800 ms" || { fail "not at step 2"; return; }
    text=$(window "$id")
    grep -qF "jika D[k] > D[imax] maka imax = k   D[2] = 50 > D[3] = 6 ?  TRUE" <<<"$text" ||
        { fail "no code and words: $text"; return; }
    grep -qxF " D = | 70 | 50 |  6 |" <<<"$text" || { fail "no array row"; return; }
    grep -qxF "          k,imax" <<<"$text" || { fail "no k,imax under cell 2"; return; }
    grep -qxF "                 i" <<<"$text" || { fail "no i under cell 3"; return; }
    tm send-keys -t "$id" -l -- "+"
    wait_status "$id" 25 " langkah 2/10  perbandingan 1  tukar 0  selang 400 ms" || { fail "+ did not halve"; return; }
    tm send-keys -t "$id" -l -- "--"
    wait_status "$id" 25 " langkah 2/10  perbandingan 1  tukar 0  selang 1600 ms" || { fail "- did not double"; return; }
    tm send-keys -t "$id" q
    wait_result "$id" || { fail "no result after q"; return; }
    tm send-keys -t "$id" Enter
    [[ $(wait_exit "$id" || echo none) == 0 ]] || { fail "no exit status 0"; return; }

    id=learner-wide
    start_sized "$id" 80 25 --step -c 3 -- -2147483648 2147483647 -5 1000 7 12 0
    wait_status "$id" 25 " langkah 1/40 " || { fail "no viewer of the widest values"; return; }
    tm send-keys -t "$id" End Left Left
    wait_status "$id" 25 " langkah 38/40 " || { fail "not at step 38"; return; }
    wait_row "$id" "+-------------+-------------+-------------+-------------+-----------»" ||
        { fail "no border cut with a mark: $(window "$id")"; return; }
    wait_row "$id" "</> geser" || { fail "no pan keys in the key line"; return; }
    tm send-keys -t "$id" -l -- ">"
    wait_row "$id" " «" || { fail "> did not pan: $(window "$id")"; return; }
    tm send-keys -t "$id" q
    wait_result "$id" || { fail "no result after q"; return; }
    tm send-keys -t "$id" Enter
    [[ $(wait_exit "$id" || echo none) == 0 ]] || { fail "no exit status 0"; return; }
    echo ok >"$result"
}

# Stopped from its shell, the window made smaller meanwhile, and continued
# with fg: the viewer draws for the new size, its status line on the row
# above the new last row.
stopped_resize_case() {
    local id=stopped result="$work/stopped.result" shell pid start
    fail() { printf 'FAIL [resized while stopped]: %s\n' "$1" >"$result"; }
    tm new-session -d -s "$id" -x 100 -y 30 "env PS1='$ ' bash --norc --noprofile -i"
    tm send-keys -t "$id" "$(printf '%q ' "$prog" --step --count=3 --choice=1)" Enter
    wait_status "$id" 30 " langkah 1/10 " || { fail "no viewer"; return; }
    tm send-keys -t "$id" Right
    wait_status "$id" 30 " langkah 2/10 " || { fail "Right did not step"; return; }
    shell=$(tm display-message -p -t "$id" '#{pane_pid}')
    pid=$(pgrep -P "$shell" -x seltrace) || { fail "no program under the shell"; return; }
    kill -TSTP "$pid"
    start=$SECONDS
    until [[ $(cut -d' ' -f3 "/proc/$pid/stat") == T ]]; do
        in_time "$start" || { fail "the program did not stop"; return; }
        sleep 0.05
    done
    tm resize-window -t "$id" -x 60 -y 20
    tm send-keys -t "$id" fg Enter
    wait_status "$id" 20 " langkah 2/10 " || { fail "continued, no status line on row 19 of 20"; return; }
    tm send-keys -t "$id" q
    wait_result "$id" || { fail "no result on the normal screen after q"; return; }
    tm send-keys -t "$id" Enter exit Enter
    echo ok >"$result"
}

number_cases "${cases[@]}"

start_server
run_batches run_case "${numbered[@]}"
play_case
learner_case
stopped_resize_case

case_name() { printf '[%s]' "$(cut -d'|' -f2 <<<"$1")"; }
report_cases case_name "${numbered[@]}" "play|play" "learner|learner" "stopped|resized while stopped"
