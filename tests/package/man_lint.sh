#!/usr/bin/env bash
# The manual page through groff (as man shows it, in a UTF-8 and in an ASCII
# locale), mandoc's checker and lexgrog: any warning fails.
set -euo pipefail

if [[ $# -ne 1 || ! -f $1 ]]; then
    echo "usage: $0 <manual-page>" >&2
    exit 2
fi
page=$1

for tool in man mandoc lexgrog; do
    if ! command -v "$tool" >/dev/null; then
        echo "$tool not found: skipped" >&2
        exit 77
    fi
done

LC_ALL=C.UTF-8
failed=0
fail() {
    echo "FAIL: $*" >&2
    failed=1
}

rendered=$(mktemp)
trap 'rm -f "$rendered"' EXIT

# The ASCII locale checks that the box-drawing characters have stand-ins.
for locale in C.UTF-8 C; do
    warnings=$(env -u MAN_KEEP_FORMATTING -u MANROFFOPT LC_ALL=$locale MANWIDTH=80 \
        man --warnings=w --local-file "$page" 2>&1 >"$rendered") || fail "man ($locale) failed"
    [[ -z $warnings ]] || fail "man ($locale) warns:"$'\n'"$warnings"
    # The example session must fit an 80-column terminal; characters, not
    # bytes, are counted.
    number=0
    while IFS= read -r line; do
        number=$((number + 1))
        if ((${#line} > 80)); then
            fail "line $number is over 80 columns ($locale): $line"
        fi
    done <"$rendered"
done

# mandoc exits non-zero on anything at warning level or above.
report=$(mandoc -T lint -W warning "$page" 2>&1) || fail "mandoc -T lint:"$'\n'"$report"

# lexgrog reads the NAME section as apropos and whatis will.
whatis=$(lexgrog "$page" 2>&1) || fail "lexgrog: $whatis"
[[ $whatis == *'"seltrace - '* ]] || fail "lexgrog found no 'seltrace - ...' entry: $whatis"

exit "$failed"
