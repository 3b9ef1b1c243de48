#!/usr/bin/env bash
# Practice mode (--quiz) with real keys typed by tmux: runs answered right
# and wrong, left at a middle step and at the end, a non-number at a swap's
# question asked again; after each, the pane and its history hold exactly
# the expected-screen model's rows of the run, then the score line.
#
# usage: quiz.sh <path-to-seltrace> <path-to-expected_rows>
set -euo pipefail
# shellcheck source=tests/tmux/lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
if [[ $# -ne 2 || ! -x $2 ]]; then
    echo "usage: $0 <path-to-seltrace> <path-to-expected_rows>" >&2
    exit 2
fi
model=$2
take_program "$1"

export LC_ALL=C.UTF-8

strip_blank_ends() { sed -e '/./,$!d' | sed -e ':a' -e '/^\n*$/{$d;N;ba' -e '}'; }


# Count 3 (70 50 6), choice 1 asks TRUE, TRUE, D[1], FALSE, D[2]; choice 3
# (English here) TRUE, TRUE, D[3], FALSE, D[2]. The questions show their
# values, the notes the values that decide them. Fields, split at '|':
#   name | options | keys=text the window then shows ... | score R/A | review
# A key '-' sends nothing; '~' stands for a blank inside a text. The review
# is the rows under the score, each wrong answer and its slip, split at '^'.
cases=(
    "all right, left at the end|-n 3 -c 1|Right=t/f t=sisa~4 Right=t/f T=skor~2/2 Right=D[?] 1=D[?]~:~1 Enter=benar:~terbesar~yang~belum~terurut~adalah~D[1]~=~70 End=belum~bisa Right=- Right=- Right=t/f f=skor~4/4 Right=D[?] 2=- Enter=skor~5/5 End=langkah~10/10 q=-|5/5"
    "all wrong, left in the middle|-n 3 -c 1|Right=D[2]~=~50~>~D[3]~=~6~?~~t/f f=salah:~D[2]~=~50~>~D[3]~=~6~bernilai~TRUE Right=t/f F=skor~0/2 Right=D[3]~=~6~ditukar~dengan~D[?] 3=- Enter=adalah~D[1]~=~70,~bukan~D[3]~=~6 Left=langkah~3/10 Right=bukan~D[3]~=~6 Escape=-|0/3|  langkah 2: D[2] = 50 > D[3] = 6 ?  dijawab FALSE, benar TRUE^    arah terbalik: D[k] < D[imax] alih-alih D[k] > D[imax]^  langkah 3: D[1] = 70 > D[2] = 50 ?  dijawab FALSE, benar TRUE^    arah terbalik: D[k] < D[imax] alih-alih D[k] > D[imax]^  langkah 4: D[3] = 6 ditukar dengan D[?]  dijawab D[3] = 6, benar D[1] = 70^    arah terbalik: yang terkecil alih-alih yang terbesar"
    "a non-number asks again|-n 3 -c 1|Right=t/f t=- Right=t/f t=skor~2/2 Right=D[?] x=bukan~angka 9=D[?]~:~9 Enter=9~bukan~indeks~di~sini~(1~sampai~3) BSpace=D[?]~: 1=- Enter=benar:~terbesar q=-|3/3|"
    "in English, wrong and right|--lang=en -n 3 -c 3|Right=t/f t=right:~D[2]~=~50~<~D[1]~=~70~is~TRUE Right=t/f f=wrong:~D[3]~=~6~<~D[2]~=~50~is~TRUE Right=swaps~with~D[?] 3=- Enter=score~2/3 q=-|2/3|  step 3: D[3] = 6 < D[2] = 50 ?  answered FALSE, right TRUE^    the other direction: D[k] > D[imax] instead of D[k] < D[imax]"
)

run_case() {
    local id=${1%%|*} entry=${1#*|}
    local name options steps score review result="$work/$id.result" step key want text rc
    IFS='|' read -r name options steps score review <<<"$entry"
    fail() { printf 'FAIL [%s]: %s\n' "$name" "$1" >"$result"; }
    local -a args model_args
    read -r -a args <<<"$options"
    model_args=(--score="$score" --count=3 "--choice=${options##* }")
    [[ $options == *--lang=en* ]] && model_args+=(--lang=en)

    start_sized "$id" 80 25 --quiz "${args[@]}"
    wait_row "$id" " 1/10 " || { fail "no viewer"; return; }
    for step in $steps; do
        key=${step%%=*} want=${step#*=}
        tm send-keys -t "$id" "$key"
        if [[ $want != - ]]; then
            wait_row "$id" "${want//\~/ }" || { fail "after $key: no '${want//\~/ }' in the window"; return; }
        fi
    done
    wait_screen "$id" '/^ (Skor latihan|Practice score) : / {f=1} END {exit !f}' ||
        { fail "no score line on the normal screen"; return; }
    tm send-keys -t "$id" Enter
    rc=$(wait_exit "$id") || { fail "still running after the final Enter"; return; }
    [[ $rc == 0 ]] || { fail "exit status $rc"; return; }
    text=$(screen "$id" | strip_blank_ends)
    want=$("$model" "${model_args[@]}" | strip_blank_ends)
    [[ -n $review ]] && want+=$'\n'"${review//^/$'\n'}"
    if [[ $text != "$want" ]]; then
        fail "the pane and history are not the model's rows and score line: $(diff <(echo "$want") <(echo "$text") | head -5 | tr '\n' ' ')"
        return
    fi
    echo ok >"$result"
}

number_cases "${cases[@]}"

start_server
run_batches run_case "${numbered[@]}"

case_name() { printf '[%s]' "$(cut -d'|' -f2 <<<"$1")"; }
report_cases case_name "${numbered[@]}"
