"""What the classroom's scripts share: a check that notes a failure and
goes on, so that one run names every fault, and the cells of every table of
an HTML page, which a script's own parser extends with what else it reads."""

import html.parser

failures = []


def check(condition, what):
    if not condition:
        failures.append(what)
        print("FAIL:", what)


class table_cells(html.parser.HTMLParser):
    """The cells of every table: tables of rows of cells' text."""

    def __init__(self):
        super().__init__()
        self.tables, self.cell = [], None

    def handle_starttag(self, tag, attrs):
        if tag == "table":
            self.tables.append([])
        elif tag == "tr":
            self.tables[-1].append([])
        elif tag in ("td", "th"):
            self.cell = ""

    def handle_startendtag(self, tag, attrs):
        self.handle_starttag(tag, attrs)

    def handle_endtag(self, tag):
        if tag in ("td", "th"):
            self.tables[-1][-1].append(self.cell)
            self.cell = None

    def handle_data(self, data):
        if self.cell is not None:
            self.cell += data
