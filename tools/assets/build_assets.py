#!/usr/bin/env python3
"""Builds the game's asset directory from the sources under assets/.

    build_assets.py --src assets --out OUT --svg2png PATH --voices VOICES.tsv
    build_assets.py --src assets --out OUT --voices VOICES.tsv --only voice
    build_assets.py --out OUT --svg2png PATH --contact-sheet SHEET.png

OUT receives a flat directory of the file names the game loads plus
MANIFEST.tsv. Every output remembers the hash of its inputs in a cache
directory next to OUT, so a second run rebuilds only what changed.
See assets/README.md for the source conventions.
"""

import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from assetlib import contact_sheet, pipeline  # noqa: E402


def parse_args(argv):
    p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    p.add_argument("--src", help="asset source directory (assets/)")
    p.add_argument("--out", required=True, help="output directory")
    p.add_argument("--svg2png", help="path of the svg2png rasteriser")
    p.add_argument("--voices", help="TSV of file, speaker, text (from voice_list)")
    p.add_argument("--cache", help="cache directory (default: OUT + '.cache')")
    p.add_argument("--jobs", type=int, default=0, help="parallel jobs (default: CPU count)")
    p.add_argument("--only", action="append", choices=pipeline.KINDS,
                   help="build only outputs of this kind (repeatable)")
    p.add_argument("--contact-sheet", metavar="FILE.png",
                   help="write one picture of every built image instead of building")
    p.add_argument("--report", help="audio report to write (default: audio-report.tsv beside OUT)")
    p.add_argument("--quiet", action="store_true")
    return p.parse_args(argv)


def main(argv):
    args = parse_args(argv)
    out = os.path.abspath(args.out)
    if args.contact_sheet:
        if not args.svg2png:
            sys.exit("build_assets: --contact-sheet needs --svg2png")
        contact_sheet.write(out, os.path.abspath(args.contact_sheet), args.svg2png)
        return 0
    if not args.src:
        sys.exit("build_assets: --src is required")
    options = pipeline.Options(
        src=os.path.abspath(args.src),
        out=out,
        cache=os.path.abspath(args.cache or out + ".cache"),
        svg2png=os.path.abspath(args.svg2png) if args.svg2png else None,
        voices=os.path.abspath(args.voices) if args.voices else None,
        jobs=args.jobs or os.cpu_count() or 2,
        only=set(args.only or []),
        quiet=args.quiet,
        report=os.path.abspath(args.report) if args.report else "",
    )
    try:
        pipeline.build(options)
    except pipeline.BuildError as e:
        print(f"build_assets: {e}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
