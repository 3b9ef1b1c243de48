#!/usr/bin/env python3
"""The class summary of 100 000 and 1 000 000 practice records, side by side:
`seltrace --summary` on all processors and pinned to two (taskset), and a
short Python reference (its json, and orjson where installed), their
gradebook rows checked equal; wall time, processor time and peak memory of
each, and the ratios. Prints figures; judges nothing.

    bench/summary_versus_python.py build/release/seltrace [RECORDS...]

SUMMARY_RUNS=N takes the median of N runs of each (3 unless told);
SUMMARY_FOLDER=DIR keeps the record files there (a temporary folder else).
"""

import csv
import io
import json
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

LEARNERS = 30
GNU_TIME = "/usr/bin/time"
SLIPS = ["d_i_for_d_imax", "other_direction", "first_not_last", "off_by_one"]

# The reference: the same rules as the program's summary (runs, the last
# run by time, the best by share, the seconds; slips with their learners;
# right answers by kind), the gradebook's rows written as the program does.
REFERENCE = r'''
import csv, sys
loads = __import__(sys.argv[1]).loads
learners, slips, kinds = {}, {}, {True: [0, 0], False: [0, 0]}
def better(a, b):
    left, right = a[0] * max(b[1], 1), b[0] * max(a[1], 1)
    return left > right if left != right else a[0] > b[0]
def percent(s):
    return (200 * s[0] + s[1]) // (2 * s[1]) if s[1] > 0 else 0
with open(sys.argv[2], "rb") as f:
    for line in f:
        r = loads(line)
        score = (r["right"], r["asked"])
        l = learners.get(r["name"])
        if l is None:
            learners[r["name"]] = l = {"runs": 0, "time": r["time"], "last": score, "best": score, "seconds": 0}
        elif better(score, l["best"]):
            l["best"] = score
        if r["time"] >= l["time"]:
            l["last"], l["time"] = score, r["time"]
        l["runs"] += 1
        l["seconds"] += r["seconds"]
        for q in r["questions"]:
            k = kinds[q["kind"] == "comparison"]
            k[1] += 1
            k[0] += q["right"]
            if not q["right"] and q["slip"]:
                s = slips.setdefault(q["slip"], [0, set(), r["name"], q])
                s[0] += 1
                s[1].add(r["name"])
out = csv.writer(sys.stdout, lineterminator="\n")
out.writerow(["name", "runs", "last_score", "best_score", "seconds"])
for name in sorted(learners, key=lambda n: n.encode()):
    l = learners[name]
    out.writerow([name, l["runs"], percent(l["last"]), percent(l["best"]), l["seconds"]])
'''


def record(n):
    questions = []
    right = 0
    for q in range(20):
        comparison = q % 4 != 3
        good = (n + q) % 5 != 0
        expected = True if comparison else 4
        questions.append({
            "step": q + 2, "kind": "comparison" if comparison else "swap",
            "asked": "k = 2: D[2] = 50 > D[3] = 6 ?  t/f" if comparison else "D[6] = 12 swaps with D[?] :",
            "expected": expected, "given": expected if good else (False if comparison else 3),
            "right": good, "slip": None if good else SLIPS[(n + q) % 4]})
        right += good
    return {"record": "seltrace practice 1", "name": f"learner {n % LEARNERS}",
            "time": time.strftime("%Y-%m-%dT%H:%M:%SZ", time.gmtime(1798675200 + n * 60)),
            "version": "0.2.0", "variant": 1 + n % 4, "language": "en", "values": [70, 50, 6, 77, 37, 12],
            "seed": f"learner {n % LEARNERS}", "questions": questions, "right": right, "answered": 20,
            "asked": 20, "finished": True, "seconds": 120 + n % 60}


def make_records(path, count):
    # The lines of one learner's cycle repeat with their time changed, so
    # that a million are written in seconds.
    with open(path, "w", encoding="ascii") as f:
        patterns = {}
        for n in range(count):
            key = n % 60
            if key not in patterns:
                text = json.dumps(record(n), separators=(",", ":"))
                stamp = record(n)["time"]
                patterns[key] = text.split(stamp)
            stamp = time.strftime("%Y-%m-%dT%H:%M:%SZ", time.gmtime(1798675200 + n * 60))
            f.write(stamp.join(patterns[key]) + "\n")


def gradebook(text):
    """The columns every form of the gradebook has, row by row."""
    rows = csv.DictReader(io.StringIO(text.decode()))
    return [tuple(row[c] for c in ("name", "runs", "last_score", "best_score", "seconds")) for row in rows]


def run(command, runs):
    """Median wall time and processor time (user and system) of `runs` runs,
    the largest peak memory, and the output. GNU time reads the processor
    time and peak memory: a child of this script would start from its size."""
    walls, cpus, peaks = [], [], []
    for _ in range(runs):
        with tempfile.TemporaryFile() as out, tempfile.NamedTemporaryFile("r") as usage:
            start = time.perf_counter()
            done = subprocess.run([GNU_TIME, "-f", "%U %S %M", "-o", usage.name, *command], stdout=out,
                                  stderr=subprocess.PIPE, check=False)
            walls.append(time.perf_counter() - start)
            if done.returncode != 0:
                sys.exit(f"{' '.join(command)}: status {done.returncode}: {done.stderr.decode(errors='replace')}")
            user, system, peak = usage.read().split()[-3:]
            cpus.append(float(user) + float(system))
            peaks.append(int(peak) / 1024)
            out.seek(0)
            text = out.read()
    return statistics.median(walls), statistics.median(cpus), max(peaks), text


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    seltrace = os.path.abspath(sys.argv[1])
    sizes = [int(a) for a in sys.argv[2:]] or [100000, 1000000]
    runs = int(os.environ.get("SUMMARY_RUNS", "3"))
    folder = os.environ.get("SUMMARY_FOLDER") or tempfile.mkdtemp(prefix="summary-bench-")
    keep = "SUMMARY_FOLDER" in os.environ
    taskset = shutil.which("taskset")
    parsers = ["json"]
    try:
        __import__("orjson")
        parsers.append("orjson")
    except ImportError:
        print("orjson is not installed: the reference runs with Python's json alone")
    try:
        rows = []
        for count in sizes:
            path = os.path.join(folder, f"class-{count}.jsonl")
            if not os.path.exists(path):
                make_records(path, count)
            megabytes = os.path.getsize(path) / 1e6
            print(f"{count} records, {megabytes:.0f} MB: {path}")
            tools = [("seltrace, all processors", [seltrace, "--summary", "-f", "csv", path])]
            if taskset:
                tools.append(("seltrace, pinned to 2", [taskset, "-c", "0,1", seltrace, "--summary", "-f", "csv", path]))
            for p in parsers:
                tools.append((f"Python {p}, 1 processor", [sys.executable, "-c", REFERENCE, p, path]))
            results = {}
            for name, command in tools:
                results[name] = run(command, runs)
            expected = gradebook(results["seltrace, all processors"][3])
            for name, r in results.items():
                if gradebook(r[3]) != expected:
                    sys.exit(f"{name} disagrees with seltrace's gradebook rows at {count} records")
            print(f"  every tool gives the same {len(expected)} gradebook rows (name, runs, last, best, seconds)")
            for name, (wall, cpu, peak, _) in results.items():
                rows.append((count, name, wall, cpu, peak))
            for p in parsers:
                python = results[f"Python {p}, 1 processor"]
                for name in [n for n in results if n.startswith("seltrace")]:
                    mine = results[name]
                    rows.append((count, f"  Python {p} / {name}", python[0] / mine[0], python[1] / mine[1],
                                 python[2] / mine[2]))
        print()
        print(f"| records | run | wall s | processor s | peak MB |   (median of {runs} runs; ratios below each)")
        print("|---|---|---|---|---|")
        for count, name, wall, cpu, peak in rows:
            if name.startswith("  "):
                print(f"| {count} | {name.strip()} | {wall:.2f}x | {cpu:.2f}x | {peak:.2f}x |")
            else:
                print(f"| {count} | {name} | {wall:.3f} | {cpu:.3f} | {peak:.1f} |")
    finally:
        if not keep:
            shutil.rmtree(folder, ignore_errors=True)


if __name__ == "__main__":
    main()
