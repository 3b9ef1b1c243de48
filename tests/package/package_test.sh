#!/usr/bin/env bash
# The Debian package, built from the sources in a scratch folder as on a
# teacher's machine, checked for its name, metadata and files, its licence and
# changelog, passed through lintian, installed into a scratch root, run from
# there and removed again.
set -euo pipefail
# dpkg needs ldconfig and start-stop-daemon, which live in the sbin folders.
export PATH="$PATH:/usr/local/sbin:/usr/sbin:/sbin"

if [[ $# -ne 6 ]]; then
    echo "usage: $0 <source-dir> <cmake> <cpack> <generator> <c++-compiler> <version>" >&2
    exit 2
fi
source_dir=$1 cmake=$2 cpack=$3 generator=$4 cxx=$5 version=$6

for tool in dpkg dpkg-deb dpkg-shlibdeps dpkg-parsechangelog file script gzip lintian; do
    if ! command -v "$tool" >/dev/null; then
        echo "$tool not found: skipped" >&2
        exit 77
    fi
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# --- build: a plain release build, without tests or sanitizers ---------------
# The teacher names themselves as the maintainer, as docs/installing.md says.
contact='A Teacher <teacher@school.example>'
build=$work/build
"$cmake" -S "$source_dir" -B "$build" -G "$generator" -DCMAKE_CXX_COMPILER="$cxx" \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSELTRACE_TESTS=OFF -DCPACK_PACKAGE_CONTACT="$contact" \
    >"$work/configure.log" ||
    { cat "$work/configure.log"; fail "configure"; }
"$cmake" --build "$build" --parallel 2 >"$work/build.log" || { cat "$work/build.log"; fail "build"; }
(cd "$build" && "$cpack") >"$work/cpack.log" 2>&1 || { cat "$work/cpack.log"; fail "cpack"; }

arch=$(dpkg --print-architecture)
deb=$build/seltrace_${version}_${arch}.deb
if [[ ! -f $deb ]]; then
    fail "no $(basename "$deb"); cpack wrote: $(cd "$build" && echo ./*.deb)"
fi

# --- metadata -----------------------------------------------------------------
field() { dpkg-deb --field "$deb" "$1"; }
expect_field() {
    local got
    got=$(field "$1")
    [[ $got == "$2" ]] || fail "$1 is '$got', expected '$2'"
}
expect_field Package seltrace
expect_field Version "$version"
expect_field Architecture "$arch"
expect_field Section education
expect_field Maintainer "$contact"

description=$(field Description)
summary=$(head -n 1 <<<"$description")
[[ -n $summary && $summary != seltrace* && $summary != *. ]] ||
    fail "summary line '$summary': empty, starting with the package name or ending in a full stop"
[[ $(wc -l <<<"$description") -ge 2 ]] || fail "no long description"
if awk 'NR > 1 && (length($0) > 80 || substr($0, 1, 1) != " ") { exit 1 }' <<<"$description"; then :; else
    fail "a long description line is over 80 columns or does not start with a blank"
fi

# Computed by dpkg-shlibdeps: the C library at least, the C/C++ runtime,
# the terminfo library (of the base system) and simdjson, which reads the
# class summary's records, only.
depends=$(field Depends)
names=$(tr ',' '\n' <<<"$depends" | sed 's/(.*)//; s/|.*//; s/[[:space:]]//g' | sed '/^$/d')
grep -qx 'libc6' <<<"$names" || fail "Depends '$depends' lacks libc6: not computed from the binary"
runtime='^(libc6|libgcc-s1|libstdc\+\+6|libtinfo6|libsimdjson[0-9]+)$'
while read -r name; do
    [[ $name =~ $runtime ]] || fail "Depends names '$name', beyond the C/C++ runtime, the terminfo library and simdjson"
done <<<"$names"

# --- files: exactly these, with these owners and modes ------------------------
expected_files="drwxr-xr-x root/root ./usr/
drwxr-xr-x root/root ./usr/bin/
-rwxr-xr-x root/root ./usr/bin/seltrace
drwxr-xr-x root/root ./usr/share/
drwxr-xr-x root/root ./usr/share/bash-completion/
drwxr-xr-x root/root ./usr/share/bash-completion/completions/
-rw-r--r-- root/root ./usr/share/bash-completion/completions/seltrace
drwxr-xr-x root/root ./usr/share/doc/
drwxr-xr-x root/root ./usr/share/doc/seltrace/
-rw-r--r-- root/root ./usr/share/doc/seltrace/changelog.gz
-rw-r--r-- root/root ./usr/share/doc/seltrace/copyright
-rw-r--r-- root/root ./usr/share/doc/seltrace/record.schema.json
drwxr-xr-x root/root ./usr/share/man/
drwxr-xr-x root/root ./usr/share/man/man1/
-rw-r--r-- root/root ./usr/share/man/man1/seltrace.1.gz"
files=$(dpkg-deb --contents "$deb" | awk '{ print $1, $2, $6 }' | sort -k 3)
if [[ $files != "$expected_files" ]]; then
    diff <(echo "$expected_files") <(echo "$files") >&2 || true
    fail "file list differs (< expected, > in the package)"
fi

# --- licence and changelog -----------------------------------------------------
# Debian's machine-readable copyright file: the holder and the licence text
# those of LICENSE, the text indented and its empty lines as " .".
unpacked=$work/unpacked
dpkg-deb --extract "$deb" "$unpacked"
doc=$unpacked/usr/share/doc/seltrace
license=$source_dir/LICENSE
[[ $(head -n 1 "$doc/copyright") == Format:\ *copyright-format/1.0/ ]] ||
    fail "the copyright file starts '$(head -n 1 "$doc/copyright")', not a Format: line"
holder=$(sed -n 's/^Copyright (c) //p' "$license")
grep -qxF "Copyright: $holder" "$doc/copyright" || fail "the copyright file does not name '$holder'"
text=$(awk '/^License: Expat$/ { n++; next } n == 2' "$doc/copyright" | sed 's/^ //; s/^\.$//')
[[ $text == "$(sed -n '/^Permission is hereby granted/,$p' "$license")" ]] ||
    fail "the licence text in the copyright file is not that of LICENSE"
# The changelog's latest entry is for the package's version, signed by its
# maintainer.
gzip -dc "$doc/changelog.gz" >"$work/changelog"
[[ $(dpkg-parsechangelog --file "$work/changelog" --show-field Version) == "$version" ]] ||
    fail "the changelog's latest entry is not for $version"
[[ $(dpkg-parsechangelog --file "$work/changelog" --show-field Maintainer) == "$contact" ]] ||
    fail "the changelog's latest entry is not signed by '$contact'"

# --- lintian: no error and no warning -------------------------------------------
lintian --allow-root --fail-on error,warning "$deb" >"$work/lintian.log" 2>&1 ||
    { cat "$work/lintian.log"; fail "lintian"; }

# --- install into a scratch root ----------------------------------------------
root=$work/root
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates" "$root/var/lib/dpkg/triggers"
touch "$root/var/lib/dpkg/status" "$root/var/lib/dpkg/available"
# The scratch root holds no C library package, so its dependencies can't be met.
dpkg_root() { dpkg --root="$root" --log=/dev/null --force-not-root "$@"; }
dpkg_root --force-depends --install "$deb" >"$work/install.log" 2>&1 ||
    { cat "$work/install.log"; fail "dpkg --install"; }
[[ $(dpkg-query --root="$root" --show --showformat='${db:Status-Status}' seltrace) == installed ]] ||
    fail "not installed after dpkg --install"

prog=$root/usr/bin/seltrace
file --brief "$prog" | grep -q '^ELF .* executable' || fail "$prog: $(file --brief "$prog")"
gzip -dc "$root/usr/share/man/man1/seltrace.1.gz" | cmp -s - "$source_dir/man/seltrace.1" ||
    fail "the installed manual page is not the gzip of man/seltrace.1"

# --- run the installed program in a pseudo-terminal, keys from a pipe ---------
# script -e passes the program's exit status on; the escape sequences are
# taken out so that the rows read as text.
run() {
    local keys=$1 status=0
    timeout 120 script --quiet --return --command "printf '$keys' | $(printf '%q' "$prog")" /dev/null \
        </dev/null >"$work/run.raw" || status=$?
    sed 's/\x1b\[[0-9;?]*[A-Za-z]//g' "$work/run.raw" | tr -d '\r' >"$work/run.txt"
    return "$status"
}

status=0
run '3\n1\n\n' || status=$?
[[ $status -eq 0 ]] || { cat "$work/run.txt"; fail "a piped dialogue ended with status $status, not 0"; }
grep -qF ' Hasil Pengurutan dengan MAXIMUM-SELECTION (Ascending):' "$work/run.txt" ||
    { cat "$work/run.txt"; fail "no result heading in the output"; }

# The failure report walks the stack; the stripped binary must still manage it.
status=0
run 'x\n' || status=$?
[[ $status -eq 106 ]] || { cat "$work/run.txt"; fail "an invalid entry ended with status $status, not 106"; }
grep -qE '^Runtime error 106 at 0x[0-9A-F]{8}$' "$work/run.txt" ||
    { cat "$work/run.txt"; fail "no failure report after an invalid entry"; }

[[ $("$prog" --version) == "seltrace $version" ]] || fail "--version says '$("$prog" --version)'"
cmp -s "$root/usr/share/bash-completion/completions/seltrace" "$build/completion/seltrace" ||
    fail "the installed completion is not the one the build wrote from completion/seltrace.in"
! grep -q '@[A-Z]*@' "$root/usr/share/bash-completion/completions/seltrace" ||
    fail "the installed completion has words not filled in"

# --- remove: nothing of the package is left -----------------------------------
dpkg_root --remove seltrace >"$work/remove.log" 2>&1 || { cat "$work/remove.log"; fail "dpkg --remove"; }
left=$(cd "$root" && find . -mindepth 1 \( -path ./var -prune \) -o -print)
[[ -z $left ]] || fail "left after dpkg --remove: $left"

echo "ok: $(basename "$deb") built, checked, installed, run and removed"
