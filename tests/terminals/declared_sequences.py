"""The viewer's whole byte stream over a run on one kind of terminal: every
control sequence in it is one the terminal's terminfo entry declares, read
through the terminfo library, or one every VT100 has (cursor position,
renditions, erase in display and in line, scrolling margins, CR, LF). On a
terminal whose entry has no colours, no SGR sets one, and the array's
marks still tell its cells apart: the compared cells, the cell imax
stays on or left, the swap's two.

usage: declared_sequences.py SELTRACE TERM

One TERM a process: the library reads one entry a process."""

import curses
import re
import subprocess
import sys

import pty_run

ESC = 0x1B
# Sequences every VT100 has, as shapes: a run of digits stands as '#'.
EVERY_VT100 = re.compile(rb"\x1b\[(#?|#;#)H|\x1b\[[#;]*m|\x1b\[#?[JK]|\x1b\[(#;#)?r|\r|\n")
PADDING = re.compile(rb"\$<[0-9.*/]+>")


def sequences(data):
    """The control sequences in a stream, in order: CSI with its parameters,
    ESC and one or two more bytes, or a lone control byte."""
    out, at = [], 0
    while at < len(data):
        b = data[at]
        if b == ESC and at + 1 < len(data) and data[at + 1] == ord("["):
            end = at + 2
            while end < len(data) and not 0x40 <= data[end] <= 0x7E:
                end += 1
            out.append(bytes(data[at:end + 1]))
            at = end + 1
        elif b == ESC and at + 1 < len(data):
            width = 3 if data[at + 1] in b"()#" else 2
            out.append(bytes(data[at:at + width]))
            at += width
        elif b < 0x20 or b == 0x7F:
            out.append(bytes([b]))
            at += 1
        else:
            at += 1
    return out


def shape(seq):
    """Numbers of a CSI sequence as '#', but for a private mode's, which say
    which mode it is."""
    if seq.startswith(b"\x1b[?"):
        return seq
    return re.sub(rb"[0-9]+", b"#", seq)


def declared(term):
    """The shapes of the sequences the entry's string capabilities hold,
    each capability split into its sequences, the ones with parameters
    filled in."""
    names = []
    listing = subprocess.run(["infocmp", "-1", "-x", term], check=True, capture_output=True, text=True).stdout
    for line in listing.splitlines():
        m = re.match(r"\s+([A-Za-z0-9_]+)=", line)
        if m:
            names.append(m.group(1))
    curses.setupterm(term, 1)
    shapes = set()
    for name in names:
        value = curses.tigetstr(name)
        if not value:
            continue
        value = PADDING.sub(b"", value)
        if b"%s" in value or b"%l" in value:
            continue  # takes a string: no cell sequence of ours
        if b"%" in value:
            try:
                value = curses.tparm(value, 3, 5, 7, 9, 11, 13, 15, 17, 19)
            except curses.error:
                continue
        for seq in sequences(value):
            shapes.add(shape(seq))
    return shapes


def colours_declared(term):
    curses.setupterm(term, 1)
    return curses.tigetnum("colors") >= 8


def colour_sgrs(stream):
    """The SGR sequences that set a colour."""
    found = []
    for seq in sequences(stream):
        if seq.startswith(b"\x1b[") and seq.endswith(b"m"):
            params = [int(p) for p in seq[2:-1].split(b";") if p]
            if any(30 <= p <= 49 or 90 <= p <= 107 for p in params):
                found.append(seq)
    return found


def run_viewer(seltrace, term):
    r = pty_run.run([seltrace, "--step", "-n", "12", "-c", "1"], 80, 25, term)
    steps = ["\x1b[C"] * 30 + ["\x1b[5~", "\x1b[6~", "\x1b[F", "\x1b[D", "\x1b[D", "\x1b[H"]
    ok = r.wait_for_text("1/100")
    for key in steps:
        r.type(key)
        r.wait_until(lambda: False, 0.02)
    r.type("q")
    ok = ok and r.wait_for_text("Hasil Pengurutan")
    r.type("\r")
    ok = r.wait_for_exit() and ok and r.status == 0
    return ok, bytes(r.raw)


def main():
    seltrace, term = sys.argv[1:3]
    failures = 0
    if True:
        ok, stream = run_viewer(seltrace, term)
        if not ok:
            print(f"{term}: the run did not end as it should", file=sys.stderr)
            return 1
        allowed = declared(term)
        foreign = {}
        for seq in sequences(stream):
            s = shape(seq)
            if s not in allowed and not EVERY_VT100.fullmatch(s):
                foreign[seq] = foreign.get(seq, 0) + 1
        if foreign:
            failures += 1
            print(f"{term}: sequences the entry does not declare: {foreign}", file=sys.stderr)
        else:
            print(f"{term}: {len(stream)} bytes, {len(sequences(stream))} sequences, all declared", file=sys.stderr)
        if not colours_declared(term):
            colours = colour_sgrs(stream)
            if colours:
                failures += 1
                print(f"{term}: no colours in the entry, yet {len(colours)} colours sent: {colours[:3]}",
                      file=sys.stderr)
            for marks in (b"^^^^", b"====", b"----", b"****"):
                if marks not in stream:
                    failures += 1
                    print(f"{term}: no {marks.decode()} under the array's cells", file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
