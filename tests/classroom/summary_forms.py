#!/usr/bin/env python3
"""seltrace --summary on a fixture class (fixture/: Ani's two runs, Budi's
one, and a file of lines that are no records): the text's tables exactly,
the CSV read back by a CSV reader, the HTML's tables equal to the text's and
its chart's bars in proportion to the share of learners who made each slip,
standard input as '-',
and each bad line named with its file and line, with status 3."""

import csv
import io
import os
import re
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from checks import check, failures, table_cells  # noqa: E402

SELTRACE = sys.argv[1]
FIXTURE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "fixture")
ANI = os.path.join(FIXTURE, "ani.jsonl")
BUDI = os.path.join(FIXTURE, "budi.jsonl")
BAD = os.path.join(FIXTURE, "bad.jsonl")

# fixture/summary_en.txt, worked out by hand from the fixture: Ani 1/5 then 5/5 in 95 + 130 s, Budi
# 1/5 in 61 s; other_direction by both, first_not_last by Ani, off_by_one by
# Budi; comparisons 1 + 3 + 1 right of 2 + 3 + 2, swaps 0 + 2 + 0 of 1 + 2 + 1.
# The chances of other_direction: every comparison of 70 50 6 and every
# swap (D[i] itself, or D[1] in the second pass), 11; of off_by_one, D[3] in
# Ani's second pass and the one Budi made (the program names that answer
# first_not_last: the fixture was written by hand), 2.
with open(os.path.join(FIXTURE, "summary_en.txt"), encoding="utf-8") as f:
    EXPECTED_TEXT = f.read()

def summary(*args, stdin=None):
    return subprocess.run([SELTRACE, "--summary", "-l", "en", *args], input=stdin,
                          capture_output=True, text=True, check=False)


class tables(table_cells):
    """The cells of every table, and the widths of the chart's bars."""

    def __init__(self):
        super().__init__()
        self.bars, self.scripts = [], 0

    def handle_starttag(self, tag, attrs):
        super().handle_starttag(tag, attrs)
        a = dict(attrs)
        if tag == "rect" and a.get("class") == "bar":
            self.bars.append(int(a["width"]))
        elif tag == "script":
            self.scripts += 1


def text_rows(text):
    """The text's tables as lists of cells split at two blanks or more,
    into as many cells as each table has columns; a runs' row without its
    name gets an empty first cell."""
    columns = {"Exercises": 7, "Learners": 6, "Runs in order": 5, "Right answers by kind of question": 4}
    found, rows, count = [], None, 0
    for line in text.splitlines():
        if line in columns:
            rows, count = [], columns[line]
            found.append(rows)
        elif rows is not None and line:
            cells = re.split(r" {2,}", line.strip(), maxsplit=count - 1)
            rows.append([""] + cells if line.startswith(" ") and len(cells) < count else cells)
        elif not line:
            rows = None
    return found


def slip_blocks(text):
    """The slips' blocks: words, learners and chances, made by, never, example."""
    blocks = []
    for m in re.finditer(r"^(.+): (\d+ of \d+ learners?) \((.+)\)\n  made by: (.+)\n"
                         r"(?:  had a chance, never made it: (.+)\n)?  example: (.+)$", text, re.M):
        blocks.append([m[1], m[2], m[3], m[4], m[5] or "-", m[6]])
    return blocks


# The text, exactly, and status 0.
run = summary(ANI, BUDI)
check(run.returncode == 0, f"status 0, not {run.returncode}: {run.stderr}")
check(run.stderr == "", f"nothing on standard error: {run.stderr!r}")
check(run.stdout == EXPECTED_TEXT, "the text's tables:\n" + run.stdout)

# Standard input as '-', among files.
with open(ANI, encoding="utf-8") as f:
    piped = summary("-", BUDI, stdin=f.read())
check(piped.returncode == 0 and piped.stdout == EXPECTED_TEXT, "'-' reads standard input")

# The CSV through Python's reader: one row a learner, the text's values.
run_csv = summary("-f", "csv", ANI, BUDI)
check(run_csv.returncode == 0, "csv: status 0")
rows = list(csv.DictReader(io.StringIO(run_csv.stdout)))
slips_of = lambda **made: {s: str(made.get(s, 0)) for s in (
    "tie_is_not_greater", "tie_is_not_smaller", "tie_moves_imax", "d_i_for_d_imax", "other_direction",
    "first_not_last", "off_by_one")}
check(rows == [
    {"name": "Ani", "runs": "2", "finished_runs": "1", "last_score": "100", "best_score": "100", "seconds": "225",
     "slips": "2", "seed": "", "first_date": "2026-12-01", "last_date": "2026-12-02",
     **slips_of(other_direction=1, first_not_last=1)},
    {"name": "Budi", "runs": "1", "finished_runs": "0", "last_score": "20", "best_score": "20", "seconds": "61",
     "slips": "2", "seed": "", "first_date": "2026-12-01", "last_date": "2026-12-01",
     **slips_of(other_direction=1, off_by_one=1)},
], f"csv rows: {rows}")

# The HTML page, written to a file: the text's tables cell for cell, and
# the bars in proportion to the slips' counts.
with tempfile.TemporaryDirectory() as folder:
    page_file = os.path.join(folder, "summary.html")
    run_html = summary("-o", page_file, ANI, BUDI)
    check(run_html.returncode == 0 and run_html.stdout == "", "html: status 0, nothing on standard output")
    with open(page_file, encoding="utf-8") as f:
        page = f.read()
parsed = tables()
parsed.feed(page)
check(parsed.scripts == 0, "no script in the page")
check(page.startswith("<!DOCTYPE html>") and "@page { size: A4" in page, "a whole page, for A4")
want_tables = text_rows(EXPECTED_TEXT)
want_slips = slip_blocks(EXPECTED_TEXT)
check(len(want_slips) == 3, f"three slips in the text: {want_slips}")
want_tables.insert(3, [["slip", "learners", "chances", "made by", "had a chance, never made it", "example"]] +
                   want_slips)
check(len(parsed.tables) == 5, f"five tables, not {len(parsed.tables)}")
for got, want in zip(parsed.tables, want_tables):
    check(got == want, f"html table {got} != text table {want}")
# Each bar the share of the learners with a chance who made the slip.
shares = [tuple(int(n) for n in re.match(r"(\d+) of (\d+)", row[1]).groups()) for row in want_slips]
check(len(parsed.bars) == len(shares) == 3, f"a bar for each slip: {parsed.bars}")
longest = max(parsed.bars)
check(all(b * whole == longest * made for b, (made, whole) in zip(parsed.bars, shares)),
      f"bars {parsed.bars} in proportion to {shares}")
check(longest > 0, "the longest bar has a length")

# Lines that are no records: each named with its file and line, skipped,
# and status 3; blank lines are no line to name.
run_bad = summary(ANI, BUDI, BAD)
check(run_bad.returncode == 3, f"status 3 with bad lines, not {run_bad.returncode}")
check(run_bad.stderr == f"seltrace: {BAD}:1: not a practice record, skipped\n"
                       f"seltrace: {BAD}:3: not a practice record, skipped\n", "bad lines named:\n" + run_bad.stderr)
check(run_bad.stdout == EXPECTED_TEXT, "the summary of the records the files hold")

# A file that can't be read: named, status 1.
run_missing = summary(ANI, os.path.join(FIXTURE, "missing.jsonl"))
check(run_missing.returncode == 1 and "missing.jsonl" in run_missing.stderr, "a missing file: status 1")

sys.exit(1 if failures else 0)
