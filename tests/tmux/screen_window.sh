#!/usr/bin/env bash
# GNU screen with its alternate screen off (as Debian ships it), inside a
# tmux pane: after leaving the step viewer and the final Enter, the window
# holds what a plain run's window holds after its final Enter, row for row.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=lib.sh
source "$here/lib.sh"
take_program "$@"
if ! command -v screen >/dev/null; then
    echo "screen not found: skipped" >&2
    exit 77
fi
start_server
mkdir -m 700 "$work/screens"
printf 'altscreen off\nstartup_message off\n' >"$work/screenrc"

# A pane that goes only hangs screen up, which detaches it and leaves it
# running: each session is quit by its name when the test ends, pass or
# fail, before the server and the folder go.
quit_screens() {
    local session
    for session in plain viewer; do
        SCREENDIR=$work/screens command screen -S "$session" -X quit >/dev/null 2>&1 || true
    done
}
trap 'quit_screens; cleanup' EXIT

# in_screen <session> <argument>...: the program inside GNU screen in an
# 80x25 pane; the window stays once it has ended.
in_screen() {
    local session=$1
    shift
    printf '%q ' "$prog" "$@" >"$work/$session.sh"
    printf '\nexec sleep 86400\n' >>"$work/$session.sh"
    tm new-session -d -s "$session" -x 80 -y 25 \
        "SCREENDIR=$work/screens screen -S $session -c $work/screenrc sh $work/$session.sh"
}

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

in_screen plain -n 12 -c 1
in_screen viewer --step -n 12 -c 1
wait_row plain ' indeks =' || fail "the plain run shows no result"
tm send-keys -t plain Enter
wait_row viewer ' langkah 1/100' || fail "no viewer"
for key in Right Right Right Right Right PageUp PageDown End Home; do
    tm send-keys -t viewer "$key"
done
wait_row viewer ' langkah 1/100' || fail "the viewer went elsewhere"
tm send-keys -t viewer q
wait_row viewer ' indeks =' || fail "no result after the viewer"
tm send-keys -t viewer Enter

start=$SECONDS
while :; do
    want=$(window plain)
    got=$(window viewer)
    if [[ $got == "$want" ]]; then
        break
    fi
    if ! in_time "$start"; then
        diff <(printf '%s\n' "$want") <(printf '%s\n' "$got") >&2 || true
        fail "the window after the viewer is not the plain run's"
    fi
    sleep 0.1
done
grep -qF ' langkah' <<<"$got" && fail "the viewer's status line is still there"

# Nothing of this run is left running once its sessions are quit.
quit_screens
start=$SECONDS
while pgrep -f "$work/(plain|viewer)\.sh" >/dev/null; do
    in_time "$start" || fail "GNU screen sessions still running: $(pgrep -af "$work/(plain|viewer)\.sh")"
    sleep 0.1
done
echo "the window after the viewer inside GNU screen is the plain run's"
