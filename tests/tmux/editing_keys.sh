#!/usr/bin/env bash
# The line editor, driven by tmux key names at the program's prompts: each case
# types a key script and checks the line the screen shows, the count the first
# table then has, the result heading of the choice and the exit status.
# A last run checks the colours of the screen.
#
# usage: editing_keys.sh <path-to-seltrace> <path-to-expected_rows>
set -euo pipefail
# shellcheck source=tests/tmux/lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
if [[ $# -ne 2 || ! -x $2 ]]; then
    echo "usage: $0 <path-to-seltrace> <path-to-expected_rows>" >&2
    exit 2
fi
model=$2
take_program "$1"

# 253 zeros, a 7 and a 9: the line holds 254 typed bytes, so the 9 is dropped.
long_line="$(printf '0 %.0s' {1..253})7 9"

# Fields, split at '|':
#   count    the count the program must then use, or E106 for a failed entry
#   shown    what the screen must show after " Jumlah data : " ('~' nothing, '-' not checked)
#   keys     typed at the count prompt
#   choice   keys typed at the choice prompt ('-' none)
#   heading  the choice whose heading must follow, or E106
#   final    typed before the program ends
cases=(
    #count|shown |keys at the count prompt            |choice      |heading|final
    "92   |92    |1 2 Home 9 Enter                    |1 Enter     |1      |Enter"
    "2    |02    |1 2 Home 0 Enter                    |1 Enter     |1      |Enter"
    "10   |10    |1 2 Left 0 Enter                    |2 Enter     |2      |Enter"
    "11   |11    |1 2 Left Left Right 1 Enter         |3 Enter     |3      |Enter"
    "6    |06    |1 Left 0 6 Enter                    |4 Enter     |4      |Enter"
    "11   |11    |1 Home End 1 Enter                  |1 Enter     |1      |Enter"
    "1    |1     |1 5 Home Right Right BSpace Enter   |1 Enter     |1      |Enter"
    "4    |4     |Home Right Left 4 Enter             |1 Enter     |1      |Enter"
    "3    |3     |5 BSpace 3 Enter                    |1 Enter     |1      |Enter"
    "3    |3     |5 C-s 3 Enter                       |1 Enter     |1      |Enter"
    "3    |3     |3 Left BSpace Enter                 |1 Enter     |1      |Enter"
    "12   |12    |1 2 Home BSpace Enter               |1 Enter     |1      |Enter"
    "5    |5     |3 Left BSpace End BSpace 5 Enter    |1 Enter     |1      |Enter"
    "8    |8     |9 9 Home End BSpace BSpace 8 Enter  |1 Enter     |1      |Enter"
    "2    |2     |4 4 Escape 2 Enter                  |1 Enter     |1      |Enter"
    "6    |6     |9 9 Home Escape 6 Enter             |1 Enter     |1      |Enter"
    "1    |1     |5 5 Left Escape 1 Enter             |1 Enter     |1      |Enter"
    "2    |2     |4 4 C-y 2 Enter                     |1 Enter     |1      |Enter"
    "2    |2     |4 4 Left C-y 2 Enter                |1 Enter     |1      |Enter"
    "8    |8     |8 C-z Enter                         |1 Enter     |1      |Enter"
    "7    |7     |7 Up F5 Enter                       |1 Enter     |1      |Enter"
    "2    |2     |2 F1 F12 Down IC DC PPage NPage Enter|1 Enter     |1      |Enter"
    "4    |4     |6 S-Left 4 Enter                    |1 Enter     |1      |Enter"
    "2    |02    |1 2 S-Home 0 Enter                  |1 Enter     |1      |Enter"
    "11   |11    |1 Home S-End 1 Enter                |1 Enter     |1      |Enter"
    "64   |64    |6 C-Left 4 Enter                    |1 Enter     |1      |Enter"
    "64   |64    |6 M-Left 4 Enter                    |1 Enter     |1      |Enter"
    "12   |12    |1 C-Home 2 Enter                    |1 Enter     |1      |Enter"
    "7    |7 3   |7 Space 3 Enter                     |1 Enter     |1      |Enter"
    "7    |-     |7 Tab 3 Enter                       |1 Enter     |1      |Enter"
    "5    |~     |Enter Space Enter 5 Enter           |1 Enter     |1      |Enter"
    "5    |5     |5 C-j 3 Enter                       |-           |3      |Enter"
    "3    |3     |3 Enter                             |3 3 Escape 2 Enter|2|Enter"
    "3    |3     |3 Enter                             |5 Home 2 Enter|2   |Enter"
    "3    |3     |3 Enter                             |Enter 1 Enter|1    |x y BSpace Home z Enter"
    "-3   |-3    |- 3 Enter                           |1 Enter     |1      |Enter"
    "12   |\$C   |\$ C Enter                          |1 Enter     |1      |Enter"
    "7    |-     |${long_line} Enter                  |1 Enter     |1      |Enter"
    "E106 |12abc |1 2 a b c Enter                     |-           |-      |-"
    "E106 |3.5   |3 . 5 Enter                         |-           |-      |-"
    "E106 |-     |- Enter                             |-           |-      |-"
    "E106 |9x    |9 x Left Left BSpace Enter          |-           |-      |-"
    # Ctrl+\ types byte 28, shown as its glyph; the line is then no number.
    "E106 |1∟2   |1 C-\ 2 Enter                       |-           |-      |-"
    "3    |3     |3 Enter                             |x Enter     |E106   |-"
)

# The first row that starts with the prompt, as the screen shows it.
prompt_row() { awk -v p="^ $2 :" '$0 ~ p {print; exit}' <<<"$1"; }

# send_keys <session> <prompt> <key names>: typed as given, except that the key
# after an Escape waits until the screen shows the cleared line, because a lone
# ESC is taken as Esc only when no further byte follows it soon.
send_keys() {
    local target=$1 prompt=$2 chunk=() key
    shift 2
    for key in "$@"; do
        if [[ $key == Escape ]]; then
            if ((${#chunk[@]} > 0)); then
                tm send-keys -t "$target" -- "${chunk[@]}"
                chunk=()
            fi
            # Something typed must show first, or the cleared line would match at once.
            wait_screen "$target" "/^ $prompt : ./ {f=1} END {exit !f}" || return 1
            tm send-keys -t "$target" Escape
            wait_screen "$target" "/^ $prompt :\$/ {f=1} END {exit !f}" || return 1
        else
            chunk+=("$key")
        fi
    done
    if ((${#chunk[@]} > 0)); then
        tm send-keys -t "$target" -- "${chunk[@]}"
    fi
}

# The exit can be seen before tmux has shown the last output of the pane.
wait_report() {
    # shellcheck disable=SC2016  # an awk program
    wait_screen "$1" '/^Runtime error / {r = NR} r && NR == r + 2 && /^  0x/ && length($0) == 12 {f=1} END {exit !f}'
}

# check_report <screen> <prompt>: the failure report right under the prompt row.
check_report() {
    local lines=() i addr
    mapfile -t lines <<<"$1"
    for ((i = 0; i < ${#lines[@]}; i++)); do
        [[ ${lines[i]} == " $2 :"* ]] && break
    done
    if ! [[ ${lines[i + 1]:-} =~ ^Runtime\ error\ 106\ at\ 0x([0-9A-F]{8})$ ]]; then
        echo "no 'Runtime error 106 at 0x...' under the prompt row, found '${lines[i + 1]:-}'"
        return 1
    fi
    addr=${BASH_REMATCH[1]}
    if [[ ${lines[i + 2]:-} != "  0x$addr" ]]; then
        echo "second report line '${lines[i + 2]:-}', expected '  0x$addr'"
        return 1
    fi
    if ! [[ ${lines[i + 3]:-} =~ ^\ \ 0x[0-9A-F]{8}$ ]]; then
        echo "third report line '${lines[i + 3]:-}', expected '  0x' and 8 hex digits"
        return 1
    fi
}

# run_case "<id>|<fields>": writes "ok" or one failure line to $work/<id>.result.
run_case() {
    local id count shown keys choice heading final
    IFS='|' read -r id count shown keys choice heading final <<<"$1"
    count=$(trim "$count") shown=$(trim "$shown") keys=$(trim "$keys")
    choice=$(trim "$choice") heading=$(trim "$heading") final=$(trim "$final")
    local result="$work/$id.result" text row want cells=() rc msg
    local label="$keys"
    if ((${#label} > 40)); then label="${label:0:37}..."; fi
    if [[ $choice != "1 Enter" && $choice != - ]]; then label+="] then [$choice"; fi
    fail() { printf 'FAIL [%s]: %s\n' "$label" "$1" >"$result"; }
    local -a count_keys choice_keys final_keys
    read -r -a count_keys <<<"$keys"
    read -r -a choice_keys <<<"$choice"
    read -r -a final_keys <<<"$final"

    start_program "$id"
    wait_prompt "$id" "Jumlah data" || { fail "no count prompt"; return; }
    send_keys "$id" "Jumlah data" "${count_keys[@]}" || { fail "the Esc did not clear the line"; return; }

    if [[ $count == E106 ]]; then
        rc=$(wait_exit "$id") || { fail "still running, expected the failure report"; return; }
        if [[ $rc != 106 ]]; then fail "exit status $rc, expected 106"; return; fi
        wait_report "$id" || true   # on a timeout check_report says what is missing
        text=$(screen "$id")
        msg=$(check_report "$text" "Jumlah data") || { fail "$msg"; return; }
        if grep -q '^      D = |' <<<"$text"; then fail "a table was drawn after the failed entry"; return; fi
    else
        wait_prompt "$id" "Pilih" || { fail "no choice prompt"; return; }
        text=$(screen "$id")
    fi

    row=$(prompt_row "$text" "Jumlah data")
    case $shown in
        -) ;;
        "~") want=" Jumlah data :" ;;
        *) want=" Jumlah data : $shown" ;;
    esac
    if [[ $shown != - && $row != "$want" ]]; then
        fail "prompt row '$row', expected '$want'"
        return
    fi
    [[ $count == E106 ]] && { echo ok >"$result"; return; }

    # The first table must hold exactly the values of the count.
    mapfile -t cells < <(first_values "$count")
    want=$(value_row "${cells[@]}")
    row=$(awk '/^      D = \|/ {print; exit}' <<<"$text")
    if [[ $row != "$want" ]]; then
        fail "first value row '$row', expected '$want' (count $count)"
        return
    fi

    if [[ $choice != - ]]; then
        send_keys "$id" "Pilih" "${choice_keys[@]}" || { fail "the Esc did not clear the choice"; return; }
    fi
    if [[ $heading == E106 ]]; then
        rc=$(wait_exit "$id") || { fail "still running, expected the failure report"; return; }
        if [[ $rc != 106 ]]; then fail "exit status $rc, expected 106"; return; fi
        wait_report "$id" || true
        msg=$(check_report "$(screen "$id")" "Pilih") || { fail "$msg"; return; }
        echo ok >"$result"
        return
    fi
    wait_result "$id" || { fail "no result heading with its sorted table"; return; }
    text=$(screen "$id")
    row=$(grep -m1 '^ Hasil Pengurutan dengan ' <<<"$text")
    want=$(expected_heading "$heading")
    if [[ $row != "$want" ]]; then
        fail "heading '$row', expected '$want'"
        return
    fi

    tm send-keys -t "$id" -- "${final_keys[@]}"
    rc=$(wait_exit "$id") || { fail "still running after the final Enter"; return; }
    if [[ $rc != 0 ]]; then fail "exit status $rc, expected 0"; return; fi
    tm kill-session -t "$id" 2>/dev/null || true
    echo ok >"$result"
}

# Colours: each character of a row as n (black on light grey, SGR 30;47),
# s (light grey on black, 37;40), r (light grey on red, 37;41) or ? (other).
# tmux carries the attributes over from row to row, so the whole capture is read.
colour_maps() {
    LC_ALL=C awk '
        function sgr(p,   n, a, i, v) {
            if (p == "") p = "0"
            n = split(p, a, ";")
            for (i = 1; i <= n; i++) {
                v = a[i] + 0
                if (v == 0) { fg = "d"; bg = "d"; split("", attr) }
                else if ((v >= 30 && v <= 37) || (v >= 90 && v <= 97)) fg = v
                else if (v == 39) fg = "d"
                else if ((v >= 40 && v <= 47) || (v >= 100 && v <= 107)) bg = v
                else if (v == 49) bg = "d"
                else if (v == 38 || v == 48) {
                    if (a[i + 1] == 5) { c = "x" a[i + 2]; i += 2 } else { c = "x"; i += 4 }
                    if (v == 38) fg = c; else bg = c
                }
                else if (v >= 1 && v <= 9) attr[v] = 1
                else if (v == 22) { delete attr[1]; delete attr[2] }
                else if (v >= 23 && v <= 29) delete attr[v - 20]
            }
        }
        function code(   k) {
            for (k in attr) return "?"
            if (fg == 30 && bg == 47) return "n"
            if (fg == 37 && bg == 40) return "s"
            if (fg == 37 && bg == 41) return "r"
            return "?"
        }
        BEGIN { fg = "d"; bg = "d"; esc = sprintf("%c", 27) }
        {
            line = $0; text = ""; map = ""
            while (line != "") {
                ch = substr(line, 1, 1)
                if (ch == esc && substr(line, 2, 1) == "[" && match(substr(line, 3), /^[0-9;:]*[@-~]/)) {
                    seq = substr(line, 3, RLENGTH)
                    if (substr(seq, RLENGTH, 1) == "m") sgr(substr(seq, 1, RLENGTH - 1))
                    line = substr(line, 3 + RLENGTH)
                    continue
                }
                text = text ch; map = map code(); line = substr(line, 2)
            }
            print text "\t" map
        }'
}

# Count 3, choice 1: D = 70 50 6, maximum selection from the right. Pass 3
# selects cell 1 (70) and swaps it into cell 3; pass 2 keeps cell 2 selected
# with cell 3 sorted. Row starts, bars and unmarked cells stay n.
colour_case() {
    local id=colours result="$work/colours.result" maps rows=() want got i
    fail() { printf 'FAIL [colours]: %s\n' "$1" >"$result"; }
    local n5=nnnnn n11=nnnnnnnnnnn
    local expected=(
        " Jumlah data : 3"$'\t'"nnnnnnnnnnnnnnnn"
        "      D = | 70 | 50 |  6 |"$'\t'"$n11$n5$n5$n5"
        " Pilih : 1"$'\t'"nnnnnnnnnn"
        "      D = | 70 | 50 |  6 |"$'\t'"${n11}ssssn${n5}${n5}"
        "      D = |  6 | 50 | 70 |"$'\t'"${n11}${n5}${n5}ssssn"
        "      D = |  6 | 50 | 70 |"$'\t'"${n11}${n5}ssssnrrrrn"
        "      D = |  6 | 50 | 70 |"$'\t'"${n11}${n5}ssssnrrrrn"
        "      D = |  6 | 50 | 70 |"$'\t'"$n11$n5$n5$n5"
    )
    start_program "$id"
    wait_prompt "$id" "Jumlah data" || { fail "no count prompt"; return; }
    tm send-keys -t "$id" 3 Enter
    wait_prompt "$id" "Pilih" || { fail "no choice prompt"; return; }
    tm send-keys -t "$id" 1 Enter
    wait_result "$id" || { fail "no result heading with its sorted table"; return; }
    maps=$(tm capture-pane -e -p -S - -t "$id" | colour_maps)
    # The prompt rows, then every value row in screen order.
    mapfile -t rows < <(grep -E $'^( Jumlah data :| Pilih :|      D = \\|)[^\t]*\t' <<<"$maps")
    if ((${#rows[@]} != ${#expected[@]})); then
        fail "${#rows[@]} prompt and value rows, expected ${#expected[@]}"
        return
    fi
    for ((i = 0; i < ${#expected[@]}; i++)); do
        want=${expected[i]} got=${rows[i]}
        if [[ $got != "$want" ]]; then
            fail "row '${got%%$'\t'*}' coloured '${got#*$'\t'}', expected '${want#*$'\t'}' for '${want%%$'\t'*}'"
            return
        fi
    done
    tm send-keys -t "$id" Enter
    got=$(wait_exit "$id") || { fail "still running after the final Enter"; return; }
    [[ $got == 0 ]] || { fail "exit status $got, expected 0"; return; }
    echo ok >"$result"
}

number_cases "${cases[@]}"

start_server
run_batches run_case "${numbered[@]}"
colour_case

case_name() {
    local id count shown keys
    IFS='|' read -r id count shown keys _ <<<"$1"
    printf '[%.40s]' "$(trim "$keys")"
}
report_cases case_name "${numbered[@]}" "colours|-|-|colours"
