#!/usr/bin/env python3
"""Worksheets ready to hand out, from the real program: --name prints the
learner's name on the sheet and the seed stands under it; --key=FILE writes
the answer key to a file of its own, which is the handout of the same run
under its heading, and the sheet then holds no key and no answer; without
--key the key follows on a new page, the same key. In text and in HTML."""

import html.parser
import os
import re
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from checks import check, failures  # noqa: E402

SELTRACE = sys.argv[1]
def run(*args):
    r = subprocess.run([SELTRACE, "-l", "en", *args], capture_output=True, text=True, check=False)
    check(r.returncode == 0 and r.stderr == "", f"{args}: status {r.returncode}: {r.stderr}")
    return r


def read(path):
    with open(path, encoding="utf-8") as f:
        return f.read()


class blocks(html.parser.HTMLParser):
    """The text of every <pre>, and of the elements of a class."""

    def __init__(self):
        super().__init__()
        self.pres, self.by_class, self.open = [], {}, []

    def handle_starttag(self, tag, attrs):
        self.open.append((tag, dict(attrs).get("class", "")))
        if tag == "pre":
            self.pres.append("")
        for _, cls in self.open:
            self.by_class.setdefault(cls, "")

    def handle_endtag(self, tag):
        while self.open and self.open.pop()[0] != tag:
            pass

    def handle_data(self, data):
        if any(t == "pre" for t, _ in self.open):
            self.pres[-1] += data
        for _, cls in self.open:
            if cls:
                self.by_class[cls] = self.by_class.get(cls, "") + data


def parsed(text):
    b = blocks()
    b.feed(text)
    return b


# What would give an answer away on the learner's part: an outcome, an imax
# worked out, a connector.
LEAK = re.compile(r"==> k=\d+ +==> (TRUE|FALSE)|==> (TRUE|FALSE|_____) ==> imax = .*\d|[└┘┴┬┐┌─]")

run_args = ["--data=random", "--seed=Ani", "-n", "6", "-c", "1"]
with tempfile.TemporaryDirectory() as folder:
    at = lambda name: os.path.join(folder, name)

    # Text.
    run(*run_args, "-o", at("hand.txt"))
    run(*run_args, "--worksheet", "--name=Ani Rahma", "-o", at("sheet.txt"), "--key=" + at("key.txt"))
    run(*run_args, "--worksheet", "--name=Ani Rahma", "-o", at("whole.txt"))
    sheet, key, hand, whole = read(at("sheet.txt")), read(at("key.txt")), read(at("hand.txt")), read(at("whole.txt"))
    check("\nName: Ani Rahma\nSeed: Ani\n" in sheet, "the name and the seed on the sheet:\n" + sheet[:300])
    check("\f" not in sheet and "Answer key" not in sheet, "no key in the sheet given --key")
    leaks = [line for line in sheet.splitlines() if LEAK.search(line)]
    check(leaks == [], f"no answer in the sheet: {leaks}")
    heading, _, body = key.partition("\n\n")
    check(heading.startswith("Answer key: ") and body == hand, "the key file is the handout of the same run")
    check(whole == sheet + "\f" + key, "without --key, the key follows the same sheet after a form feed")
    unnamed = run("-n", "4", "-c", "1", "--worksheet", "-o", at("plain.txt"))
    plain = read(at("plain.txt"))
    check(re.search(r"\nName: _{10,}\n\n", plain) and "Seed:" not in plain,
          "no name: a line to write on; fixed data: no seed")

    # HTML.
    run(*run_args, "-o", at("hand.html"))
    run(*run_args, "--worksheet", "--name=<b>Ani</b>", "-o", at("sheet.html"), "--key=" + at("key.html"))
    run(*run_args, "--worksheet", "--name=<b>Ani</b>", "-o", at("whole.html"))
    sheet, key, hand, whole = (parsed(read(at(n))) for n in ("sheet.html", "key.html", "hand.html", "whole.html"))
    check(sheet.by_class.get("learner") == "<b>Ani</b>", f"the name, escaped: {sheet.by_class.get('learner')!r}")
    check("<b>Ani" not in read(at("sheet.html")), "what the learner typed is no markup")
    check(sheet.by_class.get("seed") == "Seed: Ani", f"the seed: {sheet.by_class.get('seed')!r}")
    check("key" not in sheet.by_class and "Answer key" not in read(at("sheet.html")), "no key in the sheet")
    leaks = [line for pre in sheet.pres for line in pre.splitlines() if LEAK.search(line)]
    check(leaks == [], f"no answer in the sheet: {leaks}")
    check(key.pres == hand.pres and len(hand.pres) > 3, "the key file's blocks are the handout's")
    check("Answer key" in read(at("key.html")), "the key file under its heading")
    check(whole.pres == sheet.pres + key.pres, "without --key, the sheet's blocks and then the key's")

    # A key that can't be written: status 1, and no sheet written without it.
    r = subprocess.run([SELTRACE, *run_args, "--worksheet", "-o", at("lost.txt"),
                        "--key=" + at("no/such/folder/key.txt")], capture_output=True, text=True, check=False)
    check(r.returncode == 1 and "cannot write" in r.stderr and not os.path.exists(at("lost.txt")),
          f"a key not written keeps the sheet back: {r.returncode} {r.stderr}")

sys.exit(1 if failures else 0)
