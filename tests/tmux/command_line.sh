#!/usr/bin/env bash
# The command line's answers and own values in a real terminal: the program
# runs in a detached tmux pane wide enough for its tables, answers given with
# -n and -c are echoed at their prompts, a missing one is typed as real keys,
# and the final Enter ends it with status 0. The whole screen must be the
# model's rows, every table's borders must line up with its bars and indices,
# and each connector's ends must lie inside the two cells it swapped.
#
# usage: command_line.sh <path-to-seltrace> <path-to-expected_rows>
set -euo pipefail
# shellcheck source=tests/tmux/lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
if [[ $# -ne 2 || ! -x $2 ]]; then
    echo "usage: $0 <path-to-seltrace> <path-to-expected_rows>" >&2
    exit 2
fi
model=$2
take_program "$1"

# The widest values and a mix of widths: every cell takes the widest's.
wide="-2147483648 2147483647 0 -5 100 7"
twelve="5 -2147483648 70 2147483647 -1 123456 0 99 -100 42 7 1000000"

# Fields, split at '|':
#   arguments  given to seltrace
#   keys       typed at the choice prompt ('-' none: -c answers it)
#   entries    the same run for expected_rows
cases=(
    #arguments                          |keys    |entries
    "-n 5 -c 2                          |-       |--count=5 --choice=2"
    "-n 13 -c 5                         |-       |--count=13 --choice=5"
    "-- 23 -5 1000 7                    |1 Enter |--choice=1 -- 23 -5 1000 7"
    "-c 3 -- $wide                      |-       |--choice=3 -- $wide"
    "-c 2 -- $twelve                    |-       |--choice=2 -- $twelve"
    "--lang=en -c 4 -- 99 -9 0 42 100 -10|-      |--lang=en --choice=4 -- 99 -9 0 42 100 -10"
    "-l en -- -9 99 5                   |2 Enter |--lang=en --choice=2 -- -9 99 5"
)

# Rows from the first that holds anything to the last.
strip_blank_ends() { sed -e '/./,$!d' | sed -e ':a' -e '/^\n*$/{$d;N;ba' -e '}'; }

# The connector's box-drawing characters as single ASCII letters, so that
# awk counts columns: | I, corners F 7 L J, T and A the tees, h the line.
ascii_glyphs() {
    sed -e 's/│/I/g' -e 's/┌/F/g' -e 's/┐/7/g' -e 's/└/L/g' -e 's/┘/J/g' \
        -e 's/┬/T/g' -e 's/┴/A/g' -e 's/─/h/g'
}

# Reads the screen with the glyphs made ASCII; prints one line for each fault
# and exits 1 if there is any. n is the count: n-1 connectors must be seen.
# shellcheck disable=SC2016  # an awk program
geometry='
    function cols(s, ch,   out, i) {
        out = ""
        for (i = 1; i <= length(s); i++) if (substr(s, i, 1) == ch) out = out " " i
        return out
    }
    function fault(msg) { print "row " y ": " msg; bad = 1 }
    # The cells of a value row between its bars, into cell[1..] and their
    # bars into bar[0..]; the number of cells.
    function split_cells(row, cell, bar,   k, i, c) {
        k = 0
        for (i = 1; i <= length(row); i++) {
            if (substr(row, i, 1) == "|") {
                bar[k] = i
                if (k > 0) cell[k] = substr(row, bar[k - 1] + 1, i - bar[k - 1] - 1)
                k++
            }
        }
        return k - 1
    }
    { line[NR] = $0 }
    END {
        for (y = 2; y < NR; y++) {
            if (line[y] !~ /^      D = \|/) continue
            values++
            b = cols(line[y], "|")
            if (cols(line[y - 1], "+") != b || line[y - 1] !~ /^          \+(-+\+)+$/)
                fault("the border above \"" line[y] "\" does not meet its bars")
            if (cols(line[y + 1], "+") != b || line[y + 1] !~ /^          \+(-+\+)+$/)
                fault("the border below \"" line[y] "\" does not meet its bars")
            if (first_bars == "") first_bars = b
            else if (b != first_bars) fault("the bars of \"" line[y] "\" stand elsewhere than the first table'"'"'s")
            cells = split_cells(line[y], cell, bar)
            # Under the table: its indices, each ending under its value'"'"'s last digit.
            next_row = line[y + 2]
            if (next_row ~ /=( +[0-9]+)+$/) {
                want = ""; got = ""
                for (k = 1; k <= cells; k++) want = want " " bar[k] - 2
                for (i = 1; i <= length(next_row); i++)
                    if (substr(next_row, i, 1) ~ /[0-9]/ && substr(next_row, i + 1, 1) !~ /[0-9]/) got = got " " i
                if (got != want) fault("indices end at" got ", values at" want)
                continue
            }
            # Or a connector, then the table after the swap.
            if (next_row !~ /^ *[FLTAJ7Ih]+$/) continue
            connectors++
            after = line[y + 4]
            if (after !~ /^      D = \|/) { fault("no table under the connector"); continue }
            split_cells(after, moved, moved_bar)
            if (next_row !~ /^ *(LAh*T7|FTh*AJ|II)$/) fault("connector \"" next_row "\" is no pair of ends")
            split("", stub)
            s = 0
            for (i = 1; i <= length(next_row); i++) if (substr(next_row, i, 1) ~ /[FLTAJ7I]/) stub[++s] = i
            changed = ""
            for (k = 1; k <= cells; k++) if (cell[k] != moved[k]) changed = changed " " k
            split(changed, c, " ")
            if (s == 2) {
                if (changed != "") fault("a connector of one cell, but cells" changed " changed")
                for (k = 1; k <= cells; k++)
                    if (bar[k - 1] < stub[1] && stub[2] < bar[k]) inside = k
                if (!inside) fault("connector ends at " stub[1] " and " stub[2] " lie in no one cell")
                inside = 0
            } else if (s == 4) {
                if (changed == "") {
                    # Two equal values swapped change no cell: the ends lie
                    # in two cells that hold the same value.
                    left = 0; right = 0
                    for (k = 1; k <= cells; k++) {
                        if (bar[k - 1] < stub[1] && stub[2] < bar[k]) left = k
                        if (bar[k - 1] < stub[3] && stub[4] < bar[k]) right = k
                    }
                    if (!left || !right || left == right || cell[left] != cell[right])
                        fault("a connector of two cells, but no cell changed")
                    continue
                }
                if (c[2] == "" || c[3] != "") {
                    fault("a connector of two cells, but cells" changed " changed"); continue
                }
                if (!(bar[c[1] - 1] < stub[1] && stub[2] < bar[c[1]]))
                    fault("the left end at " stub[1] "-" stub[2] " is not inside cell " c[1])
                if (!(bar[c[2] - 1] < stub[3] && stub[4] < bar[c[2]]))
                    fault("the right end at " stub[3] "-" stub[4] " is not inside cell " c[2])
            }
        }
        if (connectors != n - 1) fault(connectors " connectors, expected " n - 1)
        if (values != 2 + 2 * (n - 1)) fault(values " value rows, expected " 2 + 2 * (n - 1))
        exit bad
    }'

# The result heading with the sorted table's index row under it, in either language.
result_shown='/^ (Hasil Pengurutan dengan|Sorted with) / {h=1} h && /^ +(indeks|index) =/ {f=1} END {exit !f}'

# The first difference of the model's rows (<) and the screen's (>), as one line.
first_difference() {
    diff <(printf '%s\n' "$1") <(printf '%s\n' "$2") |
        awk '/^[0-9]/ {at = $0; next} /^---$/ {next} {print "at " at ": " $0; n++} n == 2 {exit}' | paste -sd ' ' -
}

# run_case "<id>|<fields>": writes "ok" or one failure line to $work/<id>.result.
run_case() {
    local id arguments keys entries
    IFS='|' read -r id arguments keys entries <<<"$1"
    arguments=$(trim "$arguments") keys=$(trim "$keys") entries=$(trim "$entries")
    local result="$work/$id.result" columns want text prompt n msg rc
    fail() { printf 'FAIL [seltrace %s]: %s\n' "$arguments" "$1" >"$result"; }
    local -a args choice_keys model_args
    read -r -a args <<<"$arguments"
    read -r -a choice_keys <<<"$keys"
    read -r -a model_args <<<"$entries"

    columns=$("$model" --columns "${model_args[@]}") || { fail "expected_rows refused '$entries'"; return; }
    want=$("$model" "${model_args[@]}" | strip_blank_ends)
    prompt=Pilih
    [[ $entries == *--lang=en* ]] && prompt=Choice

    start_program "$id" "$columns" "${args[@]}"
    if [[ $keys != - ]]; then
        wait_prompt "$id" "$prompt" || { fail "no choice prompt"; return; }
        tm send-keys -t "$id" -- "${choice_keys[@]}"
    fi
    wait_screen "$id" "$result_shown" || { fail "no result heading with its sorted table"; return; }
    if [[ -s $work/$id.rc ]]; then fail "ended before the final Enter, status $(<"$work/$id.rc")"; return; fi

    text=$(screen "$id" | strip_blank_ends)
    if [[ $text != "$want" ]]; then
        fail "the screen is not the model's rows, $(first_difference "$want" "$text")"
        return
    fi
    n=$(awk '/^ +(indeks|index) =/ {n = $NF} END {print n}' <<<"$text")
    if ! msg=$(ascii_glyphs <<<"$text" | LC_ALL=C awk -v n="$n" "$geometry"); then
        fail "$(head -3 <<<"$msg" | paste -sd ';' -)"
        return
    fi

    tm send-keys -t "$id" Enter
    rc=$(wait_exit "$id") || { fail "still running after the final Enter"; return; }
    [[ $rc == 0 ]] || { fail "exit status $rc, expected 0"; return; }
    tm kill-session -t "$id" 2>/dev/null || true
    echo ok >"$result"
}

number_cases "${cases[@]}"

start_server
run_batches run_case "${numbered[@]}"

case_name() {
    local id arguments
    IFS='|' read -r id arguments _ <<<"$1"
    printf '[seltrace %s]' "$(trim "$arguments")"
}
report_cases case_name "${numbered[@]}"
