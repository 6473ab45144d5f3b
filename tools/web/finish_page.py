#!/usr/bin/env python3
"""Makes the servable page folder out of what emcc linked: the game's files named by their
content, the page pointing at them, the install manifest with icons from the game's own
heart, the service worker listing this build's files, and a gzip and a brotli copy of each
compressible file beside it. Deterministic, and writes only what changed, so a re-run with
nothing new touches nothing.

usage: finish_page.py BUILD_DIR WEB_SOURCE_DIR ICON_SVG OUT_DIR
"""
import gzip
import hashlib
import json
import os
import re
import shutil
import subprocess
import sys

from content_names import CONTENT_NAMED, content_name, steady_package_id

GAME_FILES = ("heartstrings.js", "heartstrings.wasm", "heartstrings.data", "heartstrings-main.js",
              "heartstrings-main.data", "heartstrings-levels.js", "heartstrings-levels.data")
COMPRESSIBLE = (".html", ".js", ".wasm", ".data", ".webmanifest", ".json")
ICON_SIZES = (192, 512)
# The game's own colours: the night-purple of the page around the canvas, its pink.
BACKGROUND = "#1d1230"


def write_if_changed(path, data):
    """True when the file was written."""
    try:
        with open(path, "rb") as f:
            if f.read() == data:
                return False
    except FileNotFoundError:
        pass
    tmp = path + ".tmp"
    with open(tmp, "wb") as f:
        f.write(data)
    os.replace(tmp, path)
    return True


def icon_svg(heart_svg, size):
    """The heart on the page's colour, inside the middle 60 % (the safe zone of a maskable
    icon, which a phone may cut to a circle)."""
    with open(heart_svg, encoding="utf-8") as f:
        text = f.read()
    head = re.search(r"<svg\b[^>]*>", text)
    width = float(re.search(r'\bwidth="([\d.]+)"', head.group(0)).group(1))
    height = float(re.search(r'\bheight="([\d.]+)"', head.group(0)).group(1))
    inner = text[head.end():text.rindex("</svg>")]
    scale = size * 0.6 / max(width, height)
    dx, dy = (size - width * scale) / 2, (size - height * scale) / 2
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{size}" height="{size}">'
            f'<rect width="{size}" height="{size}" fill="{BACKGROUND}"/>'
            f'<g transform="translate({dx:.3f} {dy:.3f}) scale({scale:.5f})">{inner}</g></svg>')


def render_icon(heart_svg, size, out, stamp):
    svg = icon_svg(heart_svg, size).encode()
    if os.path.exists(out) and os.path.exists(stamp) and open(stamp, "rb").read() == svg:
        return
    result = subprocess.run(["rsvg-convert", "-w", str(size), "-h", str(size), "-f", "png"],
                            input=svg, capture_output=True)
    if result.returncode != 0:
        raise SystemExit(f"finish_page: rsvg-convert failed: {result.stderr.decode().strip()}")
    write_if_changed(out, result.stdout)
    write_if_changed(stamp, svg)


def manifest():
    return json.dumps({
        "name": "Heartstrings",
        "short_name": "Heartstrings",
        "description": "An interactive puppet cartoon in ten levels.",
        "start_url": "./",
        "scope": "./",
        "display": "fullscreen",
        "orientation": "landscape",
        "background_color": BACKGROUND,
        "theme_color": BACKGROUND,
        "icons": [{"src": f"icon-{s}.png", "sizes": f"{s}x{s}", "type": "image/png", "purpose": "any maskable"}
                  for s in ICON_SIZES],
    }, indent=1).encode() + b"\n"


def compress(path):
    """PATH.gz and PATH.br beside it, remade only when PATH is newer."""
    for suffix, make in ((".gz", gzip_file), (".br", brotli_file)):
        target = path + suffix
        if os.path.exists(target) and os.path.getmtime(target) >= os.path.getmtime(path):
            continue
        make(path, target)


def gzip_file(path, target):
    with open(path, "rb") as f:
        data = f.read()
    # mtime 0 and no file name: the same bytes every time.
    write_if_changed(target, gzip.compress(data, compresslevel=9, mtime=0))
    os.utime(target)


def brotli_file(path, target):
    if not shutil.which("brotli"):
        raise SystemExit("finish_page: brotli is missing (apt-get install brotli; tools/web/packages.txt)")
    subprocess.run(["brotli", "-q", "11", "-f", "-o", target + ".tmp", path], check=True)
    os.replace(target + ".tmp", target)
    # brotli gives the copy its source's time, to the second: the copy must not look older.
    os.utime(target)


def fill(text, placeholder, value, where):
    """text with its one placeholder filled: a page or worker edited so that it lost one
    would otherwise go out still saying "dev", or with no files, and never update."""
    if placeholder not in text:
        raise SystemExit(f"finish_page: {where} has no {placeholder}")
    return text.replace(placeholder, value)


def main():
    if len(sys.argv) != 5:
        raise SystemExit(__doc__.strip())
    build, web, heart, out = sys.argv[1:]
    os.makedirs(os.path.join(out, "pages"), exist_ok=True)

    # What this run read or wrote, by its name in the folder: the build's name hashes it
    # from here rather than from a second read of the same bytes.
    contents = {}
    built = {}
    for name in GAME_FILES:
        with open(os.path.join(build, name), "rb") as f:
            built[name] = f.read()
    # The splash's package is linked into the game's script with a random id: a relink of the
    # same files would otherwise give the script, and the build, a new name.
    built["heartstrings.js"] = steady_package_id(built["heartstrings.js"], built["heartstrings.data"])
    named = {}
    for name, data in built.items():
        named[name] = content_name(name, data)
        contents[named[name]] = data
        target = os.path.join(out, named[name])
        if not os.path.exists(target):
            write_if_changed(target, data)

    with open(os.path.join(web, "index.html"), encoding="utf-8") as f:
        page = f.read()
    files_map = {k: v for k, v in named.items() if k != "heartstrings.js"}
    page = fill(page, "var pageFiles = {};", "var pageFiles = " + json.dumps(files_map, sort_keys=True) + ";",
                "index.html")
    page = fill(page, 'src="heartstrings.js"', f'src="{named["heartstrings.js"]}"', "index.html")
    for name in ("heartstrings.wasm", "heartstrings.data"):
        page = fill(page, f'rel="preload" href="{name}"', f'rel="preload" href="{named[name]}"', "index.html")
    write_if_changed(os.path.join(out, "manifest.webmanifest"), manifest())
    for size in ICON_SIZES:
        render_icon(heart, size, os.path.join(out, f"icon-{size}.png"), os.path.join(build, f"icon-{size}.svg"))
    for page_file in sorted(os.listdir(os.path.join(build, "pages"))):
        with open(os.path.join(build, "pages", page_file), "rb") as f:
            contents[f"pages/{page_file}"] = f.read()
        write_if_changed(os.path.join(out, "pages", page_file), contents[f"pages/{page_file}"])

    # The worker lists every file of this build. The build's name hashes them all, the page
    # as it is before its name is written into it, so any change makes a new name.
    offline = ["./", "index.html", "manifest.webmanifest"] + [f"icon-{s}.png" for s in ICON_SIZES] + \
        sorted(named.values()) + [f"pages/{p}" for p in sorted(os.listdir(os.path.join(out, "pages")))
                                  if p.endswith(".html")]
    build_hash = hashlib.sha256(b"index.html\0" + page.encode())
    for rel in offline[2:]:
        if rel not in contents:
            with open(os.path.join(out, rel), "rb") as f:
                contents[rel] = f.read()
        build_hash.update(rel.encode() + b"\0" + contents[rel])
    build_name = build_hash.hexdigest()[:12]
    page = fill(page, 'var pageBuild = "dev";', f'var pageBuild = "{build_name}";', "index.html")
    write_if_changed(os.path.join(out, "index.html"), page.encode())
    with open(os.path.join(web, "sw.js"), encoding="utf-8") as f:
        worker = f.read()
    worker = fill(worker, 'const BUILD = "dev";', f'const BUILD = "{build_name}";', "sw.js")
    worker = fill(worker, 'const FILES = ["./", "index.html"];', "const FILES = " + json.dumps(offline) + ";", "sw.js")
    worker = fill(worker, "const CONTENT_NAMED = /(?!)/;", f"const CONTENT_NAMED = /{CONTENT_NAMED.pattern}/;", "sw.js")
    write_if_changed(os.path.join(out, "sw.js"), worker.encode())

    # The files of older builds go: the folder holds one build, as the server serves it.
    # Only content-named files have older copies; the plain ones are rewritten in place.
    keep = set(named.values())
    for name in os.listdir(out):
        base = name[:-3] if name.endswith((".gz", ".br")) else name
        if CONTENT_NAMED.search(base) and base not in keep:
            os.remove(os.path.join(out, name))
    for root, _, files in os.walk(out):
        for name in sorted(files):
            if name.endswith(COMPRESSIBLE):
                compress(os.path.join(root, name))
    print(out)


if __name__ == "__main__":
    main()
