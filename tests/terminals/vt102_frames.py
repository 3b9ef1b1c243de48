"""Every step of the viewer read through a VT102 emulator, which has no
scroll by a count: each frame must equal the expected-screen model's whole
window of the same step, at one window size and one TERM.

usage: vt102_frames.py SELTRACE EXPECTED_ROWS TERM COLSxROWS"""

import subprocess
import sys

import pty_run

WIDE = ["100", "250", "375", "410", "555", "620", "735", "840", "905", "111", "222", "333"]

# name, the program's arguments, the model's, panned
RUNS = [
    ("Indonesian, choice 1", ["-n", "12", "-c", "1"], ["--count=12", "--choice=1"], False),
    ("English, choice 4", ["-l", "en", "-n", "12", "-c", "4"], ["--lang=en", "--count=12", "--choice=4"], False),
    ("three digits, panned", ["-c", "1", "--"] + WIDE, ["--choice=1", "--"] + WIDE, True),
]


def model_frames(expected_rows, cols, rows, args, pan):
    out = subprocess.run([expected_rows, f"--viewer={cols}x{rows}", f"--pan={pan}"] + args,
                         check=True, capture_output=True, text=True).stdout
    frames = []
    for line in out.split("\n")[:-1]:
        if line.startswith("@step "):
            frames.append([])
        else:
            frames[-1].append(line.rstrip())
    return frames


def main():
    seltrace, expected_rows, term, size = sys.argv[1:5]
    cols, rows = (int(v) for v in size.split("x"))
    failures = 0
    for name, argv, model_args, panned in RUNS:
        plain = model_frames(expected_rows, cols, rows, model_args, 0)
        pan = (cols - 1) // 2 if panned else 0
        frames = model_frames(expected_rows, cols, rows, model_args, pan)
        r = pty_run.run([seltrace, "--step"] + argv, cols, rows, term)

        def shows(frame):
            return lambda: r.rows_text() == frame

        if not r.wait_until(shows(plain[0])):
            print(f"{name} {term} {size}: the first step is not the model's", file=sys.stderr)
            print("\n".join(r.rows_text()), file=sys.stderr)
            failures += 1
            r.type("q\r")
            r.wait_for_exit()
            continue
        if panned:
            r.type(">")
        for step, frame in enumerate(frames):
            if step > 0:
                r.type("\x1b[C")
            if not r.wait_until(shows(frame), 10):
                print(f"{name} {term} {size}: step {step + 1} differs from the model", file=sys.stderr)
                for k, (got, want) in enumerate(zip(r.rows_text(), frame)):
                    mark = "  " if got == want else "!="
                    print(f"{k + 1:3} {mark} {got!r}\n       {want!r}", file=sys.stderr)
                failures += 1
                break
        r.type("q")
        # Leaving gives the window back as the plain run left it, drawn
        # again where the terminal has no alternate screen.
        if not panned and cols >= 80:
            plain_run = subprocess.run([expected_rows] + model_args, check=True, capture_output=True,
                                       text=True).stdout.split("\n")[:-1]
            window = (plain_run + [""] * rows)[len(plain_run) + 1 - rows:][:rows]
            if not r.wait_until(shows(window), 10):
                print(f"{name} {term} {size}: the window after leaving is not the plain run's", file=sys.stderr)
                for k, (got, want) in enumerate(zip(r.rows_text(), window)):
                    print(f"{k + 1:3} {'  ' if got == want else '!='} {got!r}\n       {want!r}", file=sys.stderr)
                failures += 1
        r.type("\r")
        if not r.wait_for_exit() or r.status != 0:
            print(f"{name} {term} {size}: no clean end ({r.status})", file=sys.stderr)
            failures += 1
        print(f"{name} {term} {size}: {len(frames)} steps", file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
