"""Pieces shared by the build steps."""

import dataclasses
import hashlib
import os
import threading
import time

# Bump when the way outputs are made changes, so everything is rebuilt once.
PIPELINE_VERSION = "1"


class BuildError(Exception):
    pass


class Progress:
    """A line every few seconds while a long build runs, so that it is not taken for hung."""
    EVERY = 3.0

    def __init__(self, options, total, what):
        self.options, self.total, self.what, self.count = options, total, what, 0
        self.started = self.last = time.monotonic()
        self.lock = threading.Lock()

    def done(self, n):
        with self.lock:
            self.count += n
            now = time.monotonic()
            if now - self.last >= self.EVERY and self.count < self.total:
                self.last = now
                if not self.options.quiet:
                    print(f"build_assets: {self.count} of {self.total} {self.what} ({now - self.started:.0f} s)",
                          flush=True)


@dataclasses.dataclass
class Job:
    name: str       # output file name in OUT
    kind: str
    source: str     # what it is made from, for messages
    key: str        # hash of every input
    action: str     # "svg", "wav", "copy", "voice"
    input: str = ""  # path of the input file, or the text of a voice line
    extra: dict = dataclasses.field(default_factory=dict)
    warning: str = ""  # set by the job when its output is made but not as it should be


def sha(*parts):
    h = hashlib.sha256()
    for part in parts:
        h.update(part if isinstance(part, bytes) else str(part).encode())
        h.update(b"\0")
    return h.hexdigest()


def file_sha(path):
    with open(path, "rb") as f:
        return sha(f.read())


def table_rows(path, columns, what, label=None):
    """The rows of a tab-separated table (blank lines and # comments skipped) as (where, fields);
    a row with another number of fields stops the build naming its line."""
    label = label or os.path.basename(path)
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.rstrip("\n")
            if not line or line.startswith("#"):
                continue
            fields = line.split("\t")
            if len(fields) != columns:
                raise BuildError(f"{label}:{number}: expected {what}")
            yield f"{label}:{number}", fields
