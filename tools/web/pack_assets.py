#!/usr/bin/env python3
"""Splits the built asset folder into the page's three loads, by web/asset-tiers.txt:
"splash" (packed into the game's own data file: what the first picture needs), "main" (what
the main screen needs, fetched as soon as the game runs) and "levels" (everything else,
fetched after it). Only the files MANIFEST.tsv names are packed, with the manifest itself.

The splash files are linked into STAGE/splash, which the page's link packs; STAGE/splash.stamp
changes only when they do, so an unchanged asset folder never relinks the page. The other
two become OUT/heartstrings-main.{data,js} and OUT/heartstrings-levels.{data,js} through
Emscripten's file packager, remade only when their files changed.

usage: pack_assets.py ASSET_DIR TIERS_FILE STAGE_DIR OUT_DIR
"""
import fnmatch
import hashlib
import os
import shutil
import subprocess
import sys

from content_names import steady_package_id

TIERS = ("splash", "main", "levels")


def packager():
    """Emscripten's file packager, beside the emcc on PATH."""
    emcc = shutil.which("emcc")
    if not emcc:
        raise SystemExit("pack_assets: emcc is not on PATH (tools/web/packages.txt)")
    path = os.path.join(os.path.dirname(os.path.realpath(emcc)), "tools", "file_packager.py")
    if not os.path.isfile(path):
        raise SystemExit(f"pack_assets: no file packager at {path}")
    return path


def read_tiers(path):
    """[(tier, glob)] in file order; the first glob that matches a name decides."""
    rules = []
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.rstrip("\n")
            if not line.strip() or line.startswith("#"):
                continue
            tier, _, pattern = line.partition("\t")
            if tier not in TIERS or not pattern:
                raise SystemExit(f"pack_assets: {path}:{number}: expected TIER<TAB>GLOB, TIER one of {', '.join(TIERS)}")
            rules.append((tier, pattern))
    return rules


def asset_names(assets):
    with open(os.path.join(assets, "MANIFEST.tsv"), encoding="utf-8") as f:
        return ["MANIFEST.tsv"] + [line.split("\t", 1)[0] for line in f if line.strip()]


def tier_of(name, rules):
    for tier, pattern in rules:
        if fnmatch.fnmatchcase(name, pattern):
            return tier
    return "levels"


def signature(assets, names):
    h = hashlib.sha256()
    for name in sorted(names):
        st = os.stat(os.path.join(assets, name))
        h.update(f"{name}\0{st.st_size}\0{st.st_mtime_ns}\n".encode())
    return h.hexdigest()


def stage(assets, names, folder):
    """folder holds exactly these files, hard-linked (so their times are the assets' own)."""
    os.makedirs(folder, exist_ok=True)
    wanted = set(names)
    for name in os.listdir(folder):
        if name not in wanted:
            os.remove(os.path.join(folder, name))
    for name in names:
        source, target = os.path.join(assets, name), os.path.join(folder, name)
        if os.path.exists(target) and os.path.samefile(source, target):
            continue
        if os.path.exists(target):
            os.remove(target)
        try:
            os.link(source, target)
        except OSError:
            shutil.copy2(source, target)


def changed(stamp, value):
    try:
        with open(stamp) as f:
            if f.read() == value:
                return False
    except FileNotFoundError:
        pass
    return True


def main():
    if len(sys.argv) != 5:
        raise SystemExit(__doc__.strip())
    assets, tiers_file, stage_dir, out = (os.path.abspath(a) for a in sys.argv[1:])
    rules = read_tiers(tiers_file)
    by_tier = {t: [] for t in TIERS}
    for name in asset_names(assets):
        by_tier[tier_of(name, rules)].append(name)
    os.makedirs(out, exist_ok=True)
    os.makedirs(stage_dir, exist_ok=True)
    for tier in TIERS:
        names = by_tier[tier]
        value = signature(assets, names)
        stamp = os.path.join(stage_dir, tier + ".stamp")
        if not changed(stamp, value):
            continue
        stage(assets, names, os.path.join(stage_dir, tier))
        if tier != "splash":
            data = f"heartstrings-{tier}.data"
            script = f"heartstrings-{tier}.js"
            result = subprocess.run([sys.executable, packager(), data, "--preload", f"{stage_dir}/{tier}@/assets",
                                     f"--js-output={script}"], cwd=out, capture_output=True, text=True)
            if result.returncode != 0:
                raise SystemExit(f"pack_assets: the file packager failed on {tier}:\n{result.stderr}")
            with open(os.path.join(out, data), "rb") as f:
                package = f.read()
            path = os.path.join(out, script)
            with open(path, "rb") as f:
                loader = f.read()
            with open(path, "wb") as f:
                f.write(steady_package_id(loader, package))
        with open(stamp, "w") as f:
            f.write(value)
        total = sum(os.path.getsize(os.path.join(assets, n)) for n in names)
        print(f"web: {tier}: {len(names)} files, {total / 1e6:.2f} MB", flush=True)


if __name__ == "__main__":
    main()
