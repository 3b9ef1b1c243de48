# Shared by the typed-keys tests: a private tmux server, screen capture and
# polling with deadlines, and the expected texts of the program.
# Sourced, not run; the caller has set -euo pipefail.
# shellcheck shell=bash

# The values the program draws, in drawing order; a count of n shows the first n.
data=(70 50 6 77 37 12 94 75 81 58 75 47)
# Deadlines only end a hang: per wait, and for the whole run, which must end
# before the test's own timeout so that the trap can still stop the server.
deadline=${DEADLINE_SECONDS:-15}
run_deadline=${RUN_DEADLINE_SECONDS:-120}
batch_size=${BATCH_SIZE:-14}

# usage check; sets prog to an absolute path, as the pane starts elsewhere.
take_program() {
    if [[ $# -ne 1 || ! -x $1 ]]; then
        echo "usage: $0 <path-to-seltrace>" >&2
        exit 2
    fi
    prog=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
    if ! command -v tmux >/dev/null; then
        echo "tmux not found: skipped" >&2
        exit 77
    fi
}

# A private server, so that nothing of the user's own tmux is touched.
unset TMUX TMUX_PANE
server="seltrace-$(basename "$0" .sh)-$$-$RANDOM"
work=$(mktemp -d)
socket=
tm() { tmux -L "$server" -f /dev/null "$@"; }
cleanup() {
    local pid
    # Cases still running in the background, when interrupted.
    for pid in $(jobs -p); do kill "$pid" 2>/dev/null || true; done
    tm kill-server >/dev/null 2>&1 || true
    # tmux leaves its socket file behind.
    if [[ -n $socket ]]; then rm -f "$socket"; fi
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM HUP

# exit-empty off keeps the server up between sessions; remain-on-exit keeps a
# pane readable should its shell end.
start_server() {
    tm start-server \; set -s exit-empty off \; set -g history-limit 10000 \
        \; set -g remain-on-exit on
    socket=$(tm display-message -p '#{socket_path}')
}

# start_program <session> [<columns> [<argument>...]]: the program with those
# arguments in a new pane, 80 columns wide unless given, 50 rows high; its
# exit status goes to $work/<session>.rc. The shell then stays, because tmux
# can lose the last output of a pane whose processes have all gone.
start_program() { start_sized "$1" "${2:-80}" 50 "${@:3}"; }

# start_sized <session> <columns> <rows> [<argument>...]: as start_program,
# in a pane of that size.
start_sized() {
    local session=$1 columns=$2 rows=$3 command
    command=$(printf '%q ' "$prog" "${@:4}")
    # shellcheck disable=SC2016  # expanded by the pane's shell
    tm new-session -d -s "$session" -x "$columns" -y "$rows" -e "RC_FILE=$work/$session.rc" \
        "$command"'; echo $? >"$RC_FILE"; exec sleep 86400'
}

# The whole pane, history included. Callers keep it in a variable: a reader
# that stops early would otherwise break a pipeline under pipefail.
screen() { tm capture-pane -p -S - -t "$1" 2>/dev/null; }

# in_time <start>: whether a wait begun at <start> (in SECONDS) may go on.
in_time() { ((SECONDS - $1 < deadline && SECONDS < run_deadline)); }

# The visible rows only: on the alternate screen there is no history.
window() { tm capture-pane -p -t "$1" 2>/dev/null; }

# wait_row <session> <text>: a row of the window holds the text.
wait_row() {
    local target=$1 want=$2 start=$SECONDS
    until window "$target" | grep -qF -- "$want"; do
        in_time "$start" || return 1
        sleep 0.05
    done
}

# wait_screen <session> <awk program that exits 0 when the screen is ready>
wait_screen() {
    local target=$1 cond=$2 start=$SECONDS text
    while :; do
        text=$(screen "$target") || text=
        if awk "$cond" <<<"$text"; then
            return 0
        fi
        in_time "$start" || return 1
        sleep 0.05
    done
}

wait_prompt() { wait_screen "$1" "/^ $2 :/ {f=1} END {exit !f}"; }

wait_result() {
    wait_screen "$1" '/^ Hasil Pengurutan dengan / {h=1} h && /^ indeks =/ {f=1} END {exit !f}'
}

# wait_exit <session>: prints the exit status once the program has ended.
wait_exit() {
    local file="$work/$1.rc" start=$SECONDS
    until [[ -s $file ]]; do
        in_time "$start" || return 1
        sleep 0.05
    done
    cat "$file"
}

# The result heading a choice gives, from the model's rows ($model, the
# expected_rows tool), which read the product's table of variants.
expected_heading() {
    "$model" --choice="$1" --count=1 | grep -m1 '^ Hasil Pengurutan dengan '
}

# The menu's last choice: the model's count of menu rows.
last_choice() {
    "$model" --choice=1 --count=0 | grep -c '^   [0-9]*\. '
}

# The value row of a plain table holding the given values.
value_row() {
    local row="      D = |" v
    for v in "$@"; do
        if ((v < 10)); then row+=" "; fi
        row+=" $v |"
    done
    printf '%s' "$row"
}

# first_values <count>: the data a count shows, one a line (none for 0 or less).
first_values() {
    local n=$1
    if ((n > 12)); then n=12; fi
    if ((n > 0)); then printf '%s\n' "${data[@]:0:n}"; fi
}

# run_batches <function> <case>...: each case as "<function> <case>" in the
# background, batch_size at a time; cases write only their own files.
run_batches() {
    local fn=$1 start pids pid entry
    shift
    local all=("$@")
    for ((start = 0; start < ${#all[@]}; start += batch_size)); do
        pids=()
        for entry in "${all[@]:start:batch_size}"; do
            "$fn" "$entry" &
            pids+=($!)
        done
        for pid in "${pids[@]}"; do
            wait "$pid" || true
        done
    done
}

trim() {
    local s=$1
    s=${s#"${s%%[![:space:]]*}"}
    printf '%s' "${s%"${s##*[![:space:]]}"}"
}

# number_cases <case>...: the cases as "case0|...", "case1|..." in the
# array `numbered`; the ids name each case's files in $work.
number_cases() {
    local entry
    numbered=()
    for entry in "$@"; do
        numbered+=("case${#numbered[@]}|$entry")
    done
}

# report_cases <name-function> <case>...: the failure line of each case that
# did not pass (or that it did not finish), then "N passed, M failed"; fails
# unless every case passed. A case starts with its id, then '|' or a blank;
# "<name-function> <case>" prints the name of a case that did not finish.
report_cases() {
    local name_of=$1 entry id passed=0 failed=0
    shift
    for entry in "$@"; do
        id=${entry%%[| ]*}
        if [[ -s $work/$id.result && $(<"$work/$id.result") == ok ]]; then
            passed=$((passed + 1))
            continue
        fi
        failed=$((failed + 1))
        if [[ -s $work/$id.result ]]; then
            cat "$work/$id.result"
        else
            printf 'FAIL %s: the case did not finish\n' "$("$name_of" "$entry")"
        fi
    done
    echo "$passed passed, $failed failed"
    ((failed == 0))
}
