#!/usr/bin/env python3
"""ctest-quiet.py LOG -- CTEST_COMMAND...: runs ctest with its whole output in LOG and shows
on the screen only what a reader needs: a running count on a terminal, each failed test in
full (its status line and the output ctest gives on failure) as it ends, one line with the
count and the log's name, and ctest's summary from its "tests passed" line on. Exits with
ctest's status."""
import re
import subprocess
import sys

STATUS = re.compile(r"^\s*(\d+)/(\d+) Test\s+#\d+: ")
# The result at the end of a status line; a name may hold dots, spaces or "# GetParam() = ...".
RESULT = re.compile(r"(?<=[\s.])(Passed|\*\*\*.*?|Not Run.*?)\s+[\d.]+ sec\s*$")
QUIET_RESULTS = ("Passed", "***Skipped", "***Not Run (Disabled)")
START = re.compile(r"^\s*Start\s+\d+: ")
SUMMARY = re.compile(r"^\d+% tests passed")


def main():
    if len(sys.argv) < 4 or sys.argv[2] != "--":
        sys.exit("usage: ctest-quiet.py LOG -- CTEST_COMMAND...")
    log_path, command = sys.argv[1], sys.argv[3:]
    tty = sys.stdout.isatty()
    done = failed = 0
    showing = in_summary = False
    with open(log_path, "w") as log:
        proc = subprocess.Popen(command, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, errors="replace")
        for line in proc.stdout:
            log.write(line)
            text = line.rstrip("\n")
            status = STATUS.match(text)
            if in_summary or SUMMARY.match(text):
                if not in_summary:
                    print(("\r\033[K" if tty else "") + f"tests: {done} run, {failed} failed; the whole log: {log_path}")
                in_summary = True
                print(text)
                continue
            if status:
                done, total = int(status.group(1)), int(status.group(2))
                result = RESULT.search(text)
                showing = not (result and result.group(1).startswith(QUIET_RESULTS))
                failed += showing
                if tty:
                    print(f"\r\033[Ktests: {done}/{total} run, {failed} failed", end="", flush=True)
                if showing:
                    print(("\r\033[K" if tty else "") + text, flush=True)
                continue
            if START.match(text):
                showing = False
                continue
            if showing:
                print(text, flush=True)
        status = proc.wait()
    if not in_summary:
        # ctest stopped before its summary (no tests, a bad preset): show how it ended.
        with open(log_path) as log:
            print("".join(log.readlines()[-40:]), end="")
        print(f"(the whole log: {log_path})")
    sys.exit(status)


if __name__ == "__main__":
    main()
