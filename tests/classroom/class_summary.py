#!/usr/bin/env python3
"""The summary of a class of five written by the real program's practice
mode (practice_class.py): the text exactly in both languages
(fixture/class_en.txt, fixture/class_id.txt), and what it says checked
against the records themselves: the slips each learner made, the chances of
the tie slip, the runs in order; a learner whose latest run scores below
their best, in the CSV's columns; total times of an hour and more; both CSV
forms read back by Python's reader; the page's charts in proportion to the
numbers; the summary limited to one exercise; every record the program
wrote checked against docs/record.schema.json, which refuses what is no
record."""

import csv
import io
import json
import os
import re
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import practice_class  # noqa: E402
from checks import check, failures, table_cells  # noqa: E402
import record_schema  # noqa: E402

SELTRACE = sys.argv[1]
FIXTURE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "fixture")
def summary(*args):
    return subprocess.run([SELTRACE, "--summary", *args], capture_output=True, text=True, check=False)


class page_parts(table_cells):
    """The bars of the slips' chart, the points of each chart (by the chart's
    label), and the cells of every table."""

    def __init__(self):
        super().__init__()
        self.bars, self.charts, self.chart = [], {}, None

    def handle_starttag(self, tag, attrs):
        super().handle_starttag(tag, attrs)
        a = dict(attrs)
        if tag == "svg":
            self.chart = a.get("aria-label")
            self.charts[self.chart] = []
        elif tag == "rect" and a.get("class") == "bar":
            self.bars.append((int(a["width"]), a["data-value"]))
        elif tag == "circle":
            self.charts[self.chart].append((int(a["cy"]), a["data-value"]))


with tempfile.TemporaryDirectory() as folder:
    files = practice_class.write_class(SELTRACE, folder)
    records = {}
    for path in files:
        with open(path, encoding="utf-8") as f:
            for line in f:
                check(record_schema.problems(line) == [], f"{path}: {record_schema.problems(line)}")
                r = json.loads(line)
                records.setdefault(r["name"], []).append(r)

    # The schema refuses what is no record.
    good = records["Budi"][0]
    for what, change in (
            ("a member missing", lambda r: r.pop("seconds")),
            ("a member of no record", lambda r: r.update(grade="A")),
            ("a name of 101 bytes", lambda r: r.update(name="n" * 101)),
            ("a time without its zone", lambda r: r.update(time="2026-12-01T09:05:00")),
            ("a variant off the menu", lambda r: r.update(variant=5)),
            ("a comparison's answer as a number", lambda r: r["questions"][0].update(given=1)),
            ("a slip of no name", lambda r: r["questions"][2].update(slip="guessed")),
            ("a seed of another type", lambda r: r.update(seed=[1]))):
        bad = json.loads(json.dumps(good))
        change(bad)
        check(record_schema.problems(json.dumps(bad)) != [], f"the schema refuses {what}")
    check(record_schema.problems(json.dumps(good)) == [], "and takes the record itself")

    # The text, exactly, in both languages.
    for language, name in (("en", "class_en.txt"), ("id", "class_id.txt")):
        run = summary("-l", language, *files)
        check(run.returncode == 0 and run.stderr == "", f"{language}: status 0: {run.stderr}")
        with open(os.path.join(FIXTURE, name), encoding="utf-8") as f:
            check(run.stdout == f.read(), f"{language}: the text as fixture/{name}:\n{run.stdout}")
    text = summary("-l", "en", *files).stdout

    # Each slip's learners, from the records' own slips.
    made = {}
    for name, runs in records.items():
        for r in runs:
            for q in r["questions"]:
                if not q["right"] and q["slip"]:
                    made.setdefault(q["slip"], {}).setdefault(name, 0)
                    made[q["slip"]][name] += 1
    check(set(made) == {"tie_is_not_greater", "other_direction", "first_not_last", "tie_moves_imax",
                        "d_i_for_d_imax"}, f"the slips practice named: {made}")
    blocks = re.findall(r"^(.+): (\d+) of (\d+) learners? \((\d+) of (\d+) chances?, \d+%\)\n  made by: (.+)$",
                        text, re.M)
    check([b[0] for b in blocks][:2] == ["equal is not greater (> is strict), so imax stays", "the other direction"],
          f"the tie slip, by 3 of 5, before the other direction, by 2 of 5: {[b[0] for b in blocks]}")
    shares = [int(b[1]) / int(b[2]) for b in blocks]
    rates = [int(b[3]) / int(b[4]) for b in blocks]
    check(all(shares[n] > shares[n + 1] or (shares[n] == shares[n + 1] and rates[n] >= rates[n + 1])
              for n in range(len(blocks) - 1)), f"ranked by share, then rate: {shares} {rates}")
    check(sorted(int(b[1]) for b in blocks) == sorted(len(v) for v in made.values()),
          "each slip's learners as the records have them")
    for b in blocks:
        names = dict((n.rsplit(" ", 1)[0], int(n.rsplit(" ", 1)[1])) for n in b[5].split(", "))
        check(names in made.values(), f"{b[0]}: made by {names}")
    # The tie (step 4 of 5 9 3 9 1) met once by every run of it that got there.
    ties = sum(1 for runs in records.values() for r in runs if r["values"] == [5, 9, 3, 9, 1]
               for q in r["questions"] if q["step"] == 4)
    check(blocks[0][3:5] == ("3", str(ties)), f"the tie slip's chances: {ties}, not {blocks[0][3:5]}")

    # Ani's runs in order of time, the latest below the best.
    check("Ani      1  2026-12-01   11/14 79%  yes\n         2  2026-12-02  14/14 100%  yes\n"
          "         3  2026-12-03   12/14 86%  yes\n" in text, "Ani's three runs in order")
    # An hour and more.
    check(re.search(r"^Citra .* 1:00:00$", text, re.M) and re.search(r"^Dewi .* 1:15:00$", text, re.M),
          "3600 and 4500 seconds as 1:00:00 and 1:15:00")

    # The learners' CSV through Python's reader.
    learners_csv = summary("-f", "csv", *files).stdout
    with open(os.path.join(FIXTURE, "class.csv"), encoding="utf-8") as f:
        check(learners_csv == f.read(), "the CSV as fixture/class.csv, which the web suite reads too")
    rows = {r["name"]: r for r in csv.DictReader(io.StringIO(learners_csv))}
    check(list(rows) == ["Ani", "Budi", "Citra", "Dewi", "Eko"], f"one row a learner: {list(rows)}")
    ani = rows["Ani"]
    check((ani["runs"], ani["last_score"], ani["best_score"]) == ("3", "86", "100"),
          f"Ani's latest run below her best: {ani}")
    check((ani["first_date"], ani["last_date"], ani["finished_runs"]) == ("2026-12-01", "2026-12-03", "3"),
          f"Ani's dates: {ani}")
    check(rows["Budi"]["finished_runs"] == "0", "Budi left early")
    check(rows["Citra"]["seconds"] == "3600" and rows["Dewi"]["seconds"] == "4500", "the seconds as they were")
    check(rows["Citra"]["seed"] == "Ani", "the latest run's seed")
    for name, row in rows.items():
        for slip in made:
            check(int(row[slip]) == made[slip].get(name, 0), f"{name}'s {slip}: {row[slip]}")

    # The long form: a row a question, in the order read, the records' own values.
    long_form = summary("--questions", "-f", "csv", *files)
    check(long_form.returncode == 0, f"--questions: status 0: {long_form.stderr}")
    got = list(csv.DictReader(io.StringIO(long_form.stdout)))
    want = []
    for name, runs in records.items():
        for n, r in enumerate(runs, 1):
            for q in r["questions"]:
                shown = (lambda v: ("TRUE" if v else "FALSE") if q["kind"] == "comparison" else str(v))
                want.append({"learner": name, "run": str(n), "date": r["time"][:10], "step": str(q["step"]),
                             "kind": q["kind"], "asked": q["asked"], "expected": shown(q["expected"]),
                             "given": shown(q["given"]), "right": "1" if q["right"] else "0",
                             "slip": q["slip"] or ""})
    check(got == want, f"the long form: {len(got)} rows, {len(want)} questions")
    with tempfile.TemporaryDirectory() as out:
        to_file = summary("--questions", "-o", os.path.join(out, "answers.csv"), *files)
        with open(os.path.join(out, "answers.csv"), encoding="utf-8") as f:
            check(to_file.returncode == 0 and f.read() == long_form.stdout, "the long form to a file")

    # Limited to one exercise: by seed word (folded), by number, by values.
    for limit in ("ani", " ANI ", "2", "11,89,61,50,91"):
        one = summary("-l", "en", "--exercise=" + limit, *files)
        check(one.returncode == 0 and one.stdout.startswith("Class summary: 1 record, 1 learner, 1 exercise\n"),
              f"--exercise={limit}: {one.stdout[:60]!r} {one.stderr}")
    a = summary("-l", "en", "--exercise=5 9 3 9 1", *files).stdout
    check(a.startswith("Class summary: 7 records, 5 learners, 1 exercise\n"), f"exercise 1: {a[:60]!r}")
    none = summary("--exercise=budi", *files)
    check(none.returncode == 1 and none.stdout == "" and "no exercise 'budi'" in none.stderr,
          f"no such exercise: {none.returncode} {none.stderr}")

    # The page: the bars, each learner's scores and the class's rates by date in proportion.
    page = summary("-l", "en", "-f", "html", *files).stdout
    parts = page_parts()
    parts.feed(page)
    check("<script" not in page, "no script")
    widths = [w for w, _ in parts.bars]
    check(len(parts.bars) == len(blocks) and max(widths) > 0, f"a bar a slip: {parts.bars}")
    # Every bar's width over its share the same: the chart's width for all learners.
    full = widths[0] * int(blocks[0][2]) / int(blocks[0][1])
    for (w, value), b in zip(parts.bars, blocks):
        check(value == f"{b[1]}/{b[2]}" and abs(w - full * int(b[1]) / int(b[2])) < 1,
              f"{b[0]}: bar {w} for {value}")
    for name, runs in records.items():
        points = parts.charts.get("Score by run: " + name)
        scores = sorted(((r["time"], round(100 * r["right"] / r["asked"] + 1e-9)) for r in runs))
        check(points is not None and [int(v) for _, v in points] == [s for _, s in scores],
              f"{name}'s points: {points} for {scores}")
        if points:
            # The chart is 60 tall from y = 4: 100% at the top, 0% at the bottom.
            check(all(abs((64 - y) - 60 * int(v) / 100) < 1 for y, v in points), f"{name}'s heights: {points}")
    rates = parts.charts.get("Rate of each slip by date")
    check(rates and all(abs((128 - y) - 120 * eval(v)) < 1 for y, v in rates),
          f"the class's rates by date: {rates}")

sys.exit(1 if failures else 0)
