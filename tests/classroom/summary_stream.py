#!/usr/bin/env python3
"""seltrace --summary reading as the files come: the fixture class's summary
exact from files, standard input and several files, on one thread and many,
in blocks of a few bytes; a file named twice (the same name, ./ and its
absolute path, a hard link) read once with a note; a line longer than the
longest named with its file and line; the statuses; and a class of tens of
megabytes summarised in a memory that a whole-file read would pass.

    summary_stream.py SELTRACE [--sanitized]

With --sanitized (an AddressSanitizer build, whose shadow memory no limit
fits) the memory checks are skipped and the status is 77."""

import os
import resource
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from checks import check, failures  # noqa: E402

SELTRACE = os.path.abspath(sys.argv[1])
SANITIZED = "--sanitized" in sys.argv[2:]
FIXTURE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "fixture")
ANI = os.path.join(FIXTURE, "ani.jsonl")
BUDI = os.path.join(FIXTURE, "budi.jsonl")
BAD = os.path.join(FIXTURE, "bad.jsonl")
with open(os.path.join(FIXTURE, "summary_en.txt"), encoding="utf-8") as f:
    EXPECTED = f.read()
LONGEST = 1 << 20

def summary(*args, stdin=None, threads=None, block=None, limit=None):
    env = dict(os.environ)
    env.pop("SELTRACE_SUMMARY_THREADS", None)
    env.pop("SELTRACE_SUMMARY_BLOCK", None)
    if threads is not None:
        env["SELTRACE_SUMMARY_THREADS"] = str(threads)
    if block is not None:
        env["SELTRACE_SUMMARY_BLOCK"] = str(block)

    def limited():
        if limit is not None:
            resource.setrlimit(resource.RLIMIT_AS, (limit, limit))

    return subprocess.run([SELTRACE, "--summary", "-l", "en", *args], input=stdin, capture_output=True,
                          env=env, preexec_fn=limited, check=False)


def bad_lines(stderr):
    return [l for l in stderr.decode().splitlines() if l.endswith("not a practice record, skipped")]


with open(ANI, "rb") as f:
    ani_bytes = f.read()
with open(BUDI, "rb") as f:
    budi_bytes = f.read()


def memory_checks():
    """60 MB of records summarised within 40 MB more than the program's own
    address space, which a whole-file read passes by the file's size; on
    eight threads, in a resident memory under 40 MB. The gradebook (CSV) is
    written, a row a learner, so that the output is small whatever the
    records."""
    pair = ani_bytes + budi_bytes
    copies = 60_000_000 // len(pair)
    with open("big.jsonl", "wb") as f:
        for _ in range(copies):
            f.write(pair)
    size = os.path.getsize("big.jsonl")
    spare = 40 << 20
    check(size > spare, "the file is larger than the memory to spare")
    # The program's own: the least address space, in steps of 4 MB, that a
    # summary of one small file runs in.
    own = 4 << 20
    while summary(ANI, threads=1, limit=own).returncode != 0:
        own += 4 << 20
        if own > 1 << 30:
            check(False, "a small summary runs under some limit")
            return
    done = summary("big.jsonl", "-f", "csv", threads=1, limit=own + spare)
    check(done.returncode == 0 and f"Ani,{copies * 2}," in done.stdout.decode() and f"Budi,{copies}," in done.stdout.decode(),
          f"{size} bytes summarised in {(own + spare) >> 20} MB of address space: {done.returncode} "
          f"{done.stdout[:50]!r} {done.stderr[-200:]!r}")
    env = dict(os.environ, SELTRACE_SUMMARY_THREADS="8")
    child = subprocess.Popen([SELTRACE, "--summary", "-f", "csv", "big.jsonl"], env=env, stdout=subprocess.PIPE,
                             stderr=subprocess.DEVNULL)
    out = child.stdout.read()
    _, status, usage = os.wait4(child.pid, 0)
    peak = usage.ru_maxrss * 1024
    check(status == 0 and out == done.stdout, f"on eight threads the same gradebook: {status} {out[:80]!r}")
    print(f"memory: {size >> 20} MB of records in {(own + spare) >> 20} MB of address space on one thread "
          f"(the program's own {own >> 20} MB); {peak >> 20} MB resident at most on eight")
    check(peak < 40 << 20, f"on eight threads, {peak >> 20} MB resident at most for {size >> 20} MB of records")

# The same summary however it is read: files, standard input, on one thread
# or many, in blocks of 1 byte to the default.
for threads in (None, 1, 2, 8):
    for block in (None, 1, 5, 300):
        how = f"threads {threads}, block {block}"
        done = summary(ANI, BUDI, BAD, threads=threads, block=block)
        check(done.stdout.decode() == EXPECTED, f"the fixture's summary, {how}")
        check(done.returncode == 3, f"status 3 for the bad lines, {how}: {done.returncode}")
        check(bad_lines(done.stderr) == [f"seltrace: {BAD}:1: not a practice record, skipped",
                                         f"seltrace: {BAD}:3: not a practice record, skipped"],
              f"the bad lines named in order, {how}: {done.stderr!r}")
        piped = summary("-", BUDI, BAD, stdin=ani_bytes, threads=threads, block=block)
        check(piped.stdout.decode() == EXPECTED, f"Ani's records from standard input, {how}")

with tempfile.TemporaryDirectory() as folder:
    here = os.getcwd()
    os.chdir(folder)
    try:
        with open("a.jsonl", "wb") as f:
            f.write(ani_bytes)
        os.link("a.jsonl", "linked.jsonl")
        once = summary("a.jsonl", BUDI)
        for names in (["a.jsonl", "a.jsonl"], ["a.jsonl", "./a.jsonl"], ["a.jsonl", os.path.abspath("a.jsonl")],
                      ["a.jsonl", "linked.jsonl"]):
            done = summary(*names, BUDI)
            check(done.stdout == once.stdout and done.returncode == 0, f"{names} read once")
            notes = done.stderr.decode().splitlines()
            check(notes == [f"seltrace: '{names[1]}' is the file 'a.jsonl' named before, read once"],
                  f"{names}: one note: {notes}")

        # A line of the longest length read; one byte more named, the lines
        # after it read.
        good = ani_bytes.split(b"\n")[0]
        head = good[:-1] + b',"pad":"'

        def of_length(n):
            return head + b"p" * (n - len(head) - 2) + b'"}'

        with open("long.jsonl", "wb") as f:
            f.write(of_length(LONGEST) + b"\n" + of_length(LONGEST + 1) + b"\n" + good + b"\n")
        done = summary("long.jsonl", block=4096)
        check(done.stdout.decode().startswith("Class summary: 2 records,"),
              f"the longest line and the one after the longer read: {done.stdout[:60]!r}")
        check(bad_lines(done.stderr) == ["seltrace: long.jsonl:2: not a practice record, skipped"],
              f"the longer line named: {done.stderr!r}")
        check(done.returncode == 3, f"status 3 for a line too long: {done.returncode}")

        # An empty file, one of bad lines only, one whose last line has no end.
        open("empty.jsonl", "wb").close()
        done = summary("empty.jsonl")
        check(done.returncode == 0 and done.stdout.decode().startswith("Class summary: 0 records"),
              f"an empty file: {done.returncode} {done.stdout[:40]!r}")
        with open("bad_only.jsonl", "wb") as f:
            f.write(b"one\ntwo\n\nfour")
        done = summary("bad_only.jsonl")
        check(done.returncode == 3 and len(bad_lines(done.stderr)) == 3, f"bad lines only: {done.stderr!r}")
        check("bad_only.jsonl:4:" in done.stderr.decode(), "the last line without its end named")
        with open("no_end.jsonl", "wb") as f:
            f.write(ani_bytes.rstrip(b"\n"))
        done = summary("no_end.jsonl", BUDI, BAD)
        check(done.stdout.decode() == EXPECTED, "a last line without its end read")

        # A file that cannot be read among others: named in its place, status 1.
        done = summary(BAD, "missing.jsonl", ANI, BUDI)
        lines = done.stderr.decode().splitlines()
        check(done.returncode == 1 and len(lines) == 3 and lines[2].startswith("seltrace: cannot read 'missing.jsonl'"),
              f"an unreadable file named after the bad lines before it: {lines}")
        check(done.stdout.decode() == EXPECTED, "the others summarised")

        if SANITIZED:
            print("memory: skipped under AddressSanitizer, whose shadow memory no limit fits")
        else:
            memory_checks()
    finally:
        os.chdir(here)

if failures:
    sys.exit(f"{len(failures)} checks failed")
if SANITIZED:
    sys.exit(77)
print("all checks passed")
