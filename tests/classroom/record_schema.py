#!/usr/bin/env python3
"""Records checked against docs/record.schema.json with Python's jsonschema:
record_schema.py FILE... checks every line of each file (status 1 and each
fault named when one is no record of the schema); imported, problems()
gives the faults of one line."""

import json
import os
import sys

import jsonschema

SCHEMA_FILE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "docs", "record.schema.json")
with open(SCHEMA_FILE, encoding="utf-8") as f:
    SCHEMA = json.load(f)
jsonschema.Draft202012Validator.check_schema(SCHEMA)
VALIDATOR = jsonschema.Draft202012Validator(SCHEMA)


def problems(line):
    """What keeps a line from being a record of the schema; empty for none."""
    try:
        record = json.loads(line)
    except ValueError as e:
        return [f"not JSON: {e}"]
    return [f"{'/'.join(str(p) for p in e.absolute_path) or '(record)'}: {e.message}"
            for e in VALIDATOR.iter_errors(record)]


if __name__ == "__main__":
    faults = 0
    for path in sys.argv[1:]:
        with open(path, encoding="utf-8") as f:
            for number, line in enumerate(f, 1):
                for p in problems(line):
                    print(f"{path}:{number}: {p}")
                    faults += 1
    sys.exit(1 if faults else 0)
