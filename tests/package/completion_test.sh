#!/usr/bin/env bash
# The bash completion file: what a Tab offers after each kind of word, the
# words split at '=' as bash splits them.
set -uo pipefail
file=$1
# shellcheck source=/dev/null
source "$file" || { echo "FAIL: $file does not load"; exit 1; }

failed=0
# complete "<expected words>" <word>...: the words typed so far, the last
# one being completed.
complete_words() {
    local expected=$1
    shift
    COMP_WORDS=(seltrace "$@")
    COMP_CWORD=$(($# ))
    COMPREPLY=()
    _seltrace
    local got
    got=$(printf '%s\n' "${COMPREPLY[@]}" | sort | paste -sd ' ')
    if [[ $got != "$expected" ]]; then
        echo "FAIL: seltrace $* <Tab>: got '$got', expected '$expected'"
        failed=1
    fi
}

complete_words "en id" --lang ""
complete_words "en" -l e
complete_words "en id" --lang = ""
complete_words "en id" --lang =
complete_words "en" --lang = e
complete_words "ansi csv html text" --format=
complete_words "html" -f h
complete_words "equal random reversed sorted" --data = ""
complete_words "reversed" --data = re
complete_words "random reversed" --data = r
complete_words "1 2 3 4" -c ""
complete_words "" -n ""
complete_words "--choice= --count=" --c
complete_words "--lang=" --la
complete_words "--help" --he
complete_words "--step" --st
complete_words "--questions --quiz" --q
complete_words "--quiz" --qui
complete_words "--exercise=" --ex
complete_words "" --exercise = ""
complete_words "--key=" --k
complete_words "--worksheet" --w
complete_words "--no-dialogue" --no
complete_words "--record=" --rec
complete_words "--summary" --su
complete_words "--name=" --na
complete_words "--delay=" --de
complete_words "" --delay = ""
complete_words "" 12 5
# '-' and the first character of a number is a value: no option offered.
complete_words "" 23 -5
complete_words "" 23 '-$'
complete_words "" 23 -%1
complete_words "-V" 23 -V

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
touch "$work/trace.html" "$work/trace.txt"
complete_words "$work/trace.html" -o "$work/trace.h"
complete_words "$work/trace.html $work/trace.txt" --output = "$work/trace."
complete_words "$work/trace.html $work/trace.txt" --record = "$work/trace."

if [[ $failed -ne 0 ]]; then
    exit 1
fi
echo "completion: all cases pass"
