"""Progress of a sweep on stderr: a bar redrawn in place on a terminal, plain
lines every few seconds otherwise (logs, pipes, CI)."""
import sys
import time


def _clock(seconds):
    if seconds is None or seconds != seconds or seconds == float("inf"):
        return "--:--"
    seconds = int(seconds + 0.5)
    h, rest = divmod(seconds, 3600)
    m, s = divmod(rest, 60)
    return f"{h}:{m:02d}:{s:02d}" if h else f"{m:02d}:{s:02d}"


class Progress:
    """Counts parameters done out of total; rate and time left from this run's work."""

    def __init__(self, total, stream=None, enabled=True, interval=None, width=30):
        self.total = total
        self.done = 0
        self.stream = stream if stream is not None else sys.stderr
        self.enabled = enabled
        self.tty = bool(getattr(self.stream, "isatty", lambda: False)())
        self.interval = interval if interval is not None else (0.1 if self.tty else 5.0)
        self.width = width
        self.start = time.monotonic()
        self.last = float("-inf")

    def line(self):
        elapsed = time.monotonic() - self.start
        rate = self.done / elapsed if elapsed > 0 else 0.0
        left = (self.total - self.done) / rate if rate > 0 else None
        share = self.done / self.total if self.total else 1.0
        text = f"{self.done}/{self.total} parameters ({share:6.1%}), {rate:,.0f}/s, {_clock(left)} left"
        if self.tty:
            filled = int(self.width * share)
            text = f"[{'#' * filled}{'.' * (self.width - filled)}] " + text
        return text

    def update(self, count):
        self.done += count
        now = time.monotonic()
        if self.enabled and (now - self.last >= self.interval or self.done >= self.total):
            self.last = now
            self._write()

    def _write(self):
        if self.tty:
            self.stream.write("\r" + self.line() + "\x1b[K")
        else:
            self.stream.write(self.line() + "\n")
        self.stream.flush()

    def close(self):
        if not self.enabled:
            return
        if self.last == float("-inf"):
            self._write()
        if self.tty:
            self.stream.write("\n")
        elapsed = time.monotonic() - self.start
        self.stream.write(f"{self.done} parameters in {_clock(elapsed)}\n")
        self.stream.flush()
