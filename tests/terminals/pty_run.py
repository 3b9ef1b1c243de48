"""The real program in a pseudo-terminal of a chosen size: keys typed in,
every byte it writes kept, and read through a VT102 emulator that has no
scroll by a count (pyte), for the suites of this folder."""

import fcntl
import os
import pty
import select
import struct
import termios
import time

import sys

try:
    import pyte
except ImportError:
    print("no python3-pyte: skipped", file=sys.stderr)
    sys.exit(77)


class vt102_screen(pyte.Screen):
    """pyte's screen, but ESC [ r (both margins left out, read as 0) takes
    the margins away and homes the cursor, as a VT102 does; pyte would keep
    the old bottom margin."""

    def set_margins(self, top=None, bottom=None, *rest, **kwargs):
        if not top and not bottom:
            self.margins = None
            self.cursor_position()
            return
        super().set_margins(top, bottom)


class run:
    def __init__(self, argv, cols, rows, term, extra_env=None):
        self.cols, self.rows = cols, rows
        self.raw = bytearray()
        self.screen = vt102_screen(cols, rows)
        self.stream = pyte.ByteStream(self.screen)
        env = {k: v for k, v in os.environ.items()
               if not k.startswith("SELTRACE_") and k not in ("STY", "TMUX", "TERMINFO", "TERMINFO_DIRS")}
        env.update({"TERM": term, "LC_ALL": "C.UTF-8"})
        env.update(extra_env or {})
        pid, fd = pty.fork()
        if pid == 0:
            os.execve(argv[0], argv, env)
        self.pid, self.fd = pid, fd
        fcntl.ioctl(fd, termios.TIOCSWINSZ, struct.pack("HHHH", rows, cols, 0, 0))
        self.status = None

    def type(self, keys):
        os.write(self.fd, keys.encode() if isinstance(keys, str) else keys)

    def _read(self, wait):
        ready, _, _ = select.select([self.fd], [], [], wait)
        if not ready:
            return False
        try:
            data = os.read(self.fd, 65536)
        except OSError:
            data = b""
        if not data:
            self._reap()
            return False
        self.raw += data
        self.stream.feed(data)
        return True

    def _reap(self):
        if self.status is None:
            _, status = os.waitpid(self.pid, 0)
            self.status = os.waitstatus_to_exitcode(status)

    def wait_until(self, predicate, seconds=20):
        """Reads until predicate() holds; False at the deadline."""
        deadline = time.monotonic() + seconds
        while not predicate():
            left = deadline - time.monotonic()
            if left <= 0 or (self.status is not None):
                return predicate()
            self._read(min(left, 0.2))
        return True

    def rows_text(self):
        return [self.screen.display[r].rstrip() for r in range(self.rows)]

    def wait_for_text(self, text, seconds=20):
        return self.wait_until(lambda: any(text in r for r in self.rows_text()), seconds)

    def wait_for_exit(self, seconds=20):
        deadline = time.monotonic() + seconds
        while self.status is None and time.monotonic() < deadline:
            self._read(0.2)
        return self.status is not None
