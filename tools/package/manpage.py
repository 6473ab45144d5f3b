#!/usr/bin/env python3
"""manpage.py PROGRAM OUT.6.gz: the manual page, made from the program's own --help and
--version, so that it never disagrees with them."""
import gzip
import re
import subprocess
import sys


def roff(text):
    """Plain text as roff: backslashes and hyphens escaped, no line starting with a dot."""
    text = text.replace("\\", "\\e").replace("-", "\\-")
    return re.sub(r"^([.'])", r"\\&\1", text, flags=re.M)


def main():
    program, out = sys.argv[1], sys.argv[2]
    run = lambda flag: subprocess.run([program, flag], check=True, capture_output=True, text=True).stdout
    help_text, version = run("--help"), run("--version").split()[-1]
    lines = help_text.splitlines()
    flags, script = [], []
    for line in lines[2:]:
        m = re.match(r"^  (\S+(?: [A-Z][A-Za-z]*|(?: [a-z]+)(?= {2}))?)\s{2,}(.*)$", line)
        if m:
            flags.append((m.group(1), m.group(2)))
        elif line.startswith("Script commands:"):
            script.append(line[len("Script commands:"):].strip())
        elif script:
            script.append(line.strip())
    if not flags:
        sys.exit("manpage: no flags in the output of --help")
    page = [
        f'.TH HEARTSTRINGS 6 "" "heartstrings {roff(version)}" "Games"',
        ".SH NAME",
        "heartstrings \\- a story game: an interactive puppet cartoon in ten levels",
        ".SH SYNOPSIS",
        ".B heartstrings",
        "[\\fIFLAG\\fR...]",
        ".SH DESCRIPTION",
        roff(lines[1].split(" Flags:")[0]),
        "Tap and drag with the mouse or a touch screen; Escape is the back key.",
        "F11 or Alt+Enter toggles full screen; in a window or on a screen of another shape",
        "the picture keeps the shape the game started with, between black bands.",
        ".SH OPTIONS",
    ]
    for name, text in flags:
        flag, _, value = name.partition(" ")
        page += [".TP", f"\\fB{roff(flag)}\\fR" + (f" \\fI{roff(value)}\\fR" if value else ""), roff(text)]
    page += [
        ".SH SCRIPT COMMANDS",
        "One a line, in canvas units of the 1024 \\(mu 768 canvas (origin lower left, y up):",
        ".PP",
        roff(" ".join(script)),
        ".SH FILES",
        ".TP",
        ".I /usr/share/games/heartstrings",
        "the game's assets, found beside the program's install prefix",
        ".TP",
        ".I ~/.local/share/heartstrings",
        "the data directory (\\fB$XDG_DATA_HOME/heartstrings\\fR when set): the store file and the",
        "pictures the game saves. Progress lasts one run of the game, by design.",
    ]
    with open(out, "wb") as f, gzip.GzipFile(fileobj=f, mode="wb", mtime=0, filename="") as z:
        z.write(("\n".join(page) + "\n").encode())


if __name__ == "__main__":
    main()
