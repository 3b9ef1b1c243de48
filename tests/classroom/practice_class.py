"""A class of five written by the real program: each run is seltrace --quiz
answered with keys in a pseudo-terminal, its record appended by the program
to the learner's file. Only each record's time and seconds are set
afterwards, to the day and length of the class's plan, so that a summary of
it reads the same on every day; the questions, answers and slips are the
program's own.

The answers are given by plan: 'r' the right answer, 'w' the wrong outcome
of a comparison, a number the cell given at a swap, '.' where the learner
leaves with q. The steps and right answers come from a selection sort of
the tests' own (each pass: its start, its comparisons, its swap, its end)."""

import os
import pty
import re
import select
import time

RIGHT = "\x1b[C"

# The menu's variants: the outer loop's direction and the comparison.
VARIANTS = {1: ("backward", ">"), 2: ("forward", ">"), 3: ("forward", "<"), 4: ("backward", "<")}


def questions(variant, values):
    """(step, kind, right answer) of every question, steps from 1."""
    loop, op = VARIANTS[variant]
    beats = (lambda a, b: a > b) if op == ">" else (lambda a, b: a < b)
    D = [None] + list(values)
    n = len(values)
    passes = range(n, 1, -1) if loop == "backward" else range(1, n)
    out, step = [], 0
    for i in passes:
        step += 1
        imax = i
        ks = range(i - 1, 0, -1) if loop == "backward" else range(i + 1, n + 1)
        for k in ks:
            step += 1
            outcome = beats(D[k], D[imax])
            out.append((step, "comparison", 1 if outcome else 0))
            imax = k if outcome else imax
        step += 1
        out.append((step, "swap", imax))
        step += 1
        D[i], D[imax] = D[imax], D[i]
    return out


def seed_word_values(word, count):
    """The random data of a seed word: FNV-1a of the folded word, then
    splitmix64, each value below 99."""
    folded = word.strip(" \t")
    folded = "".join(chr(ord(c) + 32) if "A" <= c <= "Z" else c for c in folded)
    seed = 14695981039346656037
    for b in folded.encode():
        seed = ((seed ^ b) * 1099511628211) % 2**64
    out = []
    for _ in range(count):
        seed = (seed + 0x9E3779B97F4A7C15) % 2**64
        z = seed
        z = ((z ^ (z >> 30)) * 0xBF58476D1CE4E5B9) % 2**64
        z = ((z ^ (z >> 27)) * 0x94D049BB133111EB) % 2**64
        out.append((z ^ (z >> 31)) % 99)
    return out


def keys_of(plan, variant, values):
    keys, at = [], 1
    for answer, (step, kind, right) in zip(plan, questions(variant, values)):
        if answer == ".":
            break
        keys += [RIGHT] * (step - at)
        at = step
        if kind == "comparison":
            given = right if answer == "r" else 1 - right if answer == "w" else int(answer)
            keys.append("t" if given else "f")
        else:
            keys.append(f"{right if answer == 'r' else int(answer)}\r")
    return keys + ["q"]


def run(seltrace, args, keys, timeout=20):
    """The program in a pseudo-terminal of 25 x 80, typed into once it has
    the alternate screen, until it ends; its status."""
    pid, fd = pty.fork()
    if pid == 0:
        os.environ["TERM"] = "xterm"
        os.environ["LINES"], os.environ["COLUMNS"] = "25", "80"
        os.execv(seltrace, [seltrace] + args)
    seen = b""
    end = time.time() + timeout

    def wait_for(what):
        nonlocal seen
        while what not in seen and time.time() < end:
            ready, _, _ = select.select([fd], [], [], 0.05)
            if ready:
                try:
                    seen += os.read(fd, 65536)
                except OSError:
                    return False
        return what in seen

    wait_for(b"\x1b[?1049h")
    for k in keys:
        os.write(fd, k.encode())
        time.sleep(0.02)
    wait_for(b"\x1b[?1049l")
    time.sleep(0.1)
    os.write(fd, b"\r")
    wait_for(b"\0never")
    _, status = os.waitpid(pid, 0)
    os.close(fd)
    return os.waitstatus_to_exitcode(status)


# Exercise A: 5 9 3 9 1 with choice 1, where a tie is met; exercise B: the
# seed word "ani", five random values, choice 3, in Indonesian.
A = {"variant": 1, "values": [5, 9, 3, 9, 1], "args": ["-c", "1", "--lang=en", "5", "9", "3", "9", "1"]}
B = {"variant": 3, "values": seed_word_values("ani", 5),
     "args": ["-c", "3", "--lang=id", "--data=random", "--seed=Ani", "-n", "5"]}

# Each learner's runs: exercise, plan of answers, day, seconds. Exercise A's
# questions: step 2 (D[4] 9 > D[5] 1), 3 (D[3] 3 > D[4] 9), 4 (the tie, D[2]
# 9 > D[4] 9), 5 (D[1] 5 > D[4] 9), swap 6 (D[4]), then 5 9 3 1 9: 9, 10,
# 11, swap 12 (D[2]), then 5 1 3 9 9: 15, 16, swap 17 (D[1]), then 3 1 5 9 9:
# 20, swap 21 (D[1]).
CLASS = {
    "Ani": [
        (A, ["r", "w", "w", "r", "r", "r", "r", "w", "r", "r", "r", "r", "r", "r"], "2026-12-01T09:00:00Z", 300),
        (A, ["r"] * 14, "2026-12-02T09:00:00Z", 240),
        (A, ["r", "r", "r", "r", "r", "w", "r", "r", "3", "r", "r", "r", "r", "r"], "2026-12-03T09:00:00Z", 200),
    ],
    "Budi": [
        (A, ["r", "r", "w", "r", "2", "r", "r", "r", "."], "2026-12-01T09:05:00Z", 150),
    ],
    "Citra": [
        (A, ["r"] * 14, "2026-12-01T09:10:00Z", 1800),
        (B, ["r"] * 14, "2026-12-02T09:10:00Z", 1800),
    ],
    "Dewi": [
        (A, ["r", "r", "w", "r", "r", "r", "r", "r", "r", "r", "r", "r", "r", "r"], "2026-12-02T09:20:00Z", 4500),
    ],
    "Eko": [
        (A, ["w", "r", "r", "r", "r", "w", "r", "r", "r", "r", "r", "r", "r", "r"], "2026-12-03T09:30:00Z", 420),
    ],
}


def write_class(seltrace, folder):
    """Each learner's file in `folder`, in the plan's order; their paths."""
    files = []
    for name, runs in CLASS.items():
        path = os.path.join(folder, name.lower() + ".jsonl")
        for exercise, plan, when, seconds in runs:
            args = ["--quiz", "--record=" + path, "--name=" + name] + exercise["args"]
            status = run(seltrace, args, keys_of(plan, exercise["variant"], exercise["values"]))
            if status != 0:
                raise RuntimeError(f"practice for {name} ended with status {status}")
        with open(path, encoding="utf-8") as f:
            lines = f.read().splitlines()
        if len(lines) != len(runs):
            raise RuntimeError(f"{name}: {len(lines)} records for {len(runs)} runs")
        with open(path, "w", encoding="utf-8") as f:
            for line, (_, _, when, seconds) in zip(lines, runs):
                line = re.sub(r'"time":"[^"]*"', f'"time":"{when}"', line, count=1)
                line = re.sub(r'"seconds":\d+\}$', f'"seconds":{seconds}}}', line)
                f.write(line + "\n")
        files.append(path)
    return files


if __name__ == "__main__":
    # python3 practice_class.py SELTRACE FOLDER: the class's files, as the
    # web suite reads them from fixture/class.
    import sys
    print("\n".join(write_class(sys.argv[1], sys.argv[2])))
