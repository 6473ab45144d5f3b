"""The asset build: finds sources, decides what is out of date, runs the jobs."""

import dataclasses
import json
import os
import shutil
import subprocess
import sys
import time
import zlib
from concurrent.futures import ThreadPoolExecutor

from . import audio, manifest, midi, png, report, speech
from .common import PIPELINE_VERSION, BuildError, Job, Progress, file_sha, sha, table_rows

TOOLS = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

KINDS = ("image", "voice", "effect", "music", "font", "licence", "particle")

# Source folders and the kind of what they produce.
FOLDER_KINDS = {"art": "image", "sounds": "effect", "music": "music", "voices": "voice",
                "fonts": "font", "particles": "particle"}


@dataclasses.dataclass
class Options:
    src: str
    out: str
    cache: str
    svg2png: str
    voices: str
    jobs: int
    only: set
    quiet: bool = False
    report: str = ""


def folder_kind(src, path):
    top = os.path.relpath(path, src).split(os.sep)[0]
    return FOLDER_KINDS.get(top)


def wanted(options, kind):
    return not options.only or kind in options.only


def folder_wanted(options, kind):
    if kind == "font":
        return wanted(options, "font") or wanted(options, "licence")
    # assets/voices holds only the speaker table; the lines come from --voices.
    return kind not in (None, "voice") and wanted(options, kind)


def log(options, text):
    if not options.quiet:
        print(text, flush=True)


def generator_modules(folder):
    """The Python files a generator in this folder is keyed on: the folder's own, and those of
    every folder its uses.txt names (one a line, relative to it), whose helpers it imports."""
    folders = [folder]
    uses = os.path.join(folder, "uses.txt")
    if os.path.exists(uses):
        with open(uses, encoding="utf-8") as f:
            for line in f:
                if line.strip():
                    other = os.path.normpath(os.path.join(folder, line.strip()))
                    if not os.path.isdir(other):
                        raise BuildError(f"{uses}: {line.strip()} is not a folder")
                    folders.append(other)
    return [os.path.join(d, f) for d in folders for f in sorted(os.listdir(d)) if f.endswith(".py")]


def run_generator(options, path):
    """Runs gen_*.py into its cache folder unless its sources are unchanged."""
    folder = os.path.dirname(path)
    key = sha(PIPELINE_VERSION, os.path.relpath(path, options.src), file_sha(midi.__file__),
              *[file_sha(m) for m in generator_modules(folder)])
    rel = os.path.relpath(path, options.src)
    outdir = os.path.join(options.cache, "gen", sha(rel)[:16])
    stamp = os.path.join(outdir, ".key")
    if os.path.exists(stamp) and open(stamp).read() == key:
        return outdir
    shutil.rmtree(outdir, ignore_errors=True)
    os.makedirs(outdir)
    log(options, f"generate {rel}")
    # Generators may use the shared helpers of assetlib (the MIDI score and player).
    env = dict(os.environ, PYTHONPATH=os.pathsep.join(filter(None, [TOOLS, os.environ.get("PYTHONPATH")])))
    result = subprocess.run([sys.executable, os.path.basename(path), outdir], cwd=folder,
                            capture_output=True, text=True, env=env)
    if result.returncode != 0:
        raise BuildError(f"{rel} failed:\n{result.stderr.strip()}")
    with open(stamp, "w") as f:
        f.write(key)
    return outdir


def generated_jobs(options, path, kind, tool_key):
    outdir = run_generator(options, path)
    rel = os.path.relpath(path, options.src)
    levels = read_levels(outdir, rel)
    whole = read_whole(outdir, rel)
    jobs = []
    for name in sorted(os.listdir(outdir)):
        file = os.path.join(outdir, name)
        if name.startswith("."):
            continue
        job = file_job(name, file, kind, f"{rel} -> {name}", tool_key)
        if name in levels:
            job.extra["level"] = levels[name]
            job.key = sha(job.key, levels[name])
        if name in whole:
            job.extra["whole"] = whole[name]
            job.key = sha(job.key, "whole", whole[name])
        jobs.append(job)
    return jobs


def read_whole(outdir, rel):
    """A generator may write .whole.tsv: NAME.svg<TAB>EDGES, the edges (letters of "tblr": top,
    bottom, left, right) that the image's drawing must stay clear of; an image whose drawing is
    cut by one of them stops the build."""
    path = os.path.join(outdir, ".whole.tsv")
    what = "NAME.svg<TAB>EDGES (letters of tblr)"
    whole = {}
    if os.path.exists(path):
        for where, (name, edges) in table_rows(path, 2, what, f"{rel}: .whole.tsv"):
            if not edges or set(edges) - set(png.EDGES):
                raise BuildError(f"{where}: expected {what}")
            whole[name] = edges
    return whole


def cut_edges(job, path):
    """An error for each edge of a built image that its drawing runs into, if it must not."""
    edges = job.extra.get("whole")
    if not edges:
        return []
    try:
        drawn = png.drawn_on_edges(path, edges)
    except (OSError, ValueError, zlib.error) as e:
        return [f"{job.source}: {e}"]
    return [f"{job.source}: the drawing is cut by the image's {png.EDGES[e]} edge ({n} pixels)"
            for e, n in drawn.items() if n]


def read_levels(outdir, rel):
    """A generator may write .levels.tsv: NAME.wav<TAB>dB against its kind's loudness, for a
    sound meant to sit under the others (a tick repeated per letter)."""
    path = os.path.join(outdir, ".levels.tsv")
    what = "NAME<TAB>dB"
    levels = {}
    if os.path.exists(path):
        for where, (name, db) in table_rows(path, 2, what, f"{rel}: .levels.tsv"):
            try:
                levels[name] = float(db)
            except ValueError:
                raise BuildError(f"{where}: expected {what}")
    return levels


def file_job(name, path, kind, source, tool_key):
    stem, ext = os.path.splitext(name)
    if ext == ".svg":
        return Job(stem + ".png", "image", source, sha(PIPELINE_VERSION, tool_key, file_sha(path)), "svg", path)
    if ext == ".wav":
        key = sha(PIPELINE_VERSION, audio.CODE_KEY, file_sha(path))
        return Job(stem + ".mp3", kind, source, key, "wav", path)
    return Job(name, kind, source, sha(PIPELINE_VERSION, file_sha(path)), "copy", path)


def collect_jobs(options):
    src = options.src
    svg_key = file_sha(options.svg2png) if options.svg2png else "no-svg2png"
    jobs = []
    for root, dirs, files in os.walk(src):
        dirs.sort()
        kind = folder_kind(src, root)
        if not folder_wanted(options, kind):
            continue
        for name in sorted(files):
            path = os.path.join(root, name)
            rel = os.path.relpath(path, src)
            if name.startswith("gen_") and name.endswith(".py"):
                jobs += generated_jobs(options, path, kind, svg_key)
            elif kind == "image" and name.endswith(".svg"):
                jobs.append(file_job(name, path, kind, rel, svg_key))
            elif kind == "particle" and name.endswith(".plist"):
                jobs.append(file_job(name, path, kind, rel, svg_key))
            elif kind == "font" and name.endswith(".txt"):
                jobs.append(file_job(name, path, "licence", rel, svg_key))
            elif kind == "font" and name == "fonts.tsv":
                jobs += font_jobs(path, rel)
    if wanted(options, "voice"):
        jobs += prefer_effects(options, jobs, speech.voice_jobs(options))
    jobs = [j for j in jobs if wanted(options, j.kind)]
    check_unique(jobs)
    if any(j.action == "svg" for j in jobs) and not options.svg2png:
        raise BuildError("--svg2png is required to build images")
    return jobs


def prefer_effects(options, jobs, voices):
    """A script may name a sound effect as a line's voice (a laugh); the sound wins. A build
    of some kinds only, which has not collected the effects, still knows them from the last
    full build; a full build goes by the effects it has now (one may have become a voice)."""
    effects = {j.name for j in jobs if j.kind == "effect"}
    if not wanted(options, "effect"):
        effects |= {name for name, entry in load_state(options).items() if entry.get("kind") == "effect"}
    return [v for v in voices if v.name not in effects]


def font_jobs(table, rel):
    jobs = []
    for where, (name, system) in table_rows(table, 2, "NAME<TAB>SYSTEM FONT PATH", rel):
        if not os.path.exists(system):
            raise BuildError(f"{where}: {system} is missing (install its Debian package)")
        jobs.append(Job(name, "font", where, sha(PIPELINE_VERSION, file_sha(system)), "copy", system))
    return jobs


def check_unique(jobs):
    seen = {}
    for job in jobs:
        if job.name in seen:
            raise BuildError(f'"{job.name}" is made by both {seen[job.name]} and {job.source}')
        seen[job.name] = job.source


def load_state(options):
    try:
        with open(os.path.join(options.cache, "state.json")) as f:
            return json.load(f)
    except (OSError, ValueError):
        return {}


def save_state(options, state):
    path = os.path.join(options.cache, "state.json")
    with open(path + ".tmp", "w") as f:
        json.dump(state, f, indent=0, sort_keys=True)
    os.replace(path + ".tmp", path)


def run_jobs(options, jobs):
    tmp = os.path.join(options.cache, "tmp")
    shutil.rmtree(tmp, ignore_errors=True)
    os.makedirs(tmp)
    voices = [j for j in jobs if j.action == "voice"]
    if voices:
        log(options, f"build_assets: reading the words of {len(voices)} voice lines (festival)")
        speech.write_labels(voices, tmp)
    svgs = [j for j in jobs if j.action == "svg"]
    others = [j for j in jobs if j.action != "svg"]
    errors = []
    progress = Progress(options, len(jobs), "built")
    with ThreadPoolExecutor(max_workers=options.jobs) as pool:
        batches = split(svgs, options.jobs)
        futures = [pool.submit(rasterise_batch, options, batch, tmp) for batch in batches]
        sizes = [len(batch) for batch in batches]
        futures += [pool.submit(run_one, options, job, tmp) for job in others]
        sizes += [1] * len(others)
        for future, size in zip(futures, sizes):
            future.add_done_callback(lambda _, n=size: progress.done(n))
        for future in futures:
            errors += future.result()
    if errors:
        raise BuildError("\n".join(errors))


def split(items, parts):
    parts = max(1, min(parts, len(items)))
    return [items[i::parts] for i in range(parts)] if items else []


def rasterise_batch(options, batch, tmp):
    lines, targets = [], []
    for i, job in enumerate(batch):
        target = os.path.join(tmp, f"svg{id(batch)}_{i}.png")
        lines.append(f"{job.input}\t{target}\n")
        targets.append(target)
    # libimagequant's OpenMP threads could sum colours in another order from run to run;
    # the batches run side by side already.
    env = dict(os.environ, OMP_NUM_THREADS="1")
    result = subprocess.run([options.svg2png], input="".join(lines), capture_output=True, text=True, env=env)
    errors = [line for line in result.stderr.splitlines() if line.strip()]
    if result.returncode != 0 and not errors:
        errors = [f"svg2png failed with status {result.returncode}"]
    for job, target in zip(batch, targets):
        if os.path.exists(target):
            cut = cut_edges(job, target)
            if cut:
                errors += cut
                continue
            os.replace(target, os.path.join(options.out, job.name))
        elif not errors:
            errors.append(f"svg2png wrote nothing for {job.source}")
    return errors


def run_one(options, job, tmp):
    target = os.path.join(tmp, sha(job.name)[:16] + os.path.splitext(job.name)[1])
    try:
        if job.action == "copy":
            shutil.copyfile(job.input, target)
        elif job.action == "wav":
            if job.kind in audio.LOUDNESS:
                audio.encode_levelled(job.input, target, job.kind, target, job.extra.get("level", 0.0))
            else:
                audio.encode_mp3(job.input, target)
        elif job.action == "voice":
            job.extra["report"] = speech.speak(job, target, tmp)
        if job.kind in audio.LOUDNESS:
            job.extra.setdefault("report", {})["level"] = audio.measure(target, target)
        os.replace(target, os.path.join(options.out, job.name))
    except (OSError, subprocess.CalledProcessError, audio.AudioError) as e:
        return [f"{job.source}: {e}"]
    return []


def build(options):
    started = time.monotonic()
    os.makedirs(options.out, exist_ok=True)
    os.makedirs(options.cache, exist_ok=True)
    jobs = collect_jobs(options)
    state = load_state(options)
    todo = [j for j in jobs if state.get(j.name, {}).get("key") != j.key
            or not os.path.exists(os.path.join(options.out, j.name))]
    new_state = {} if not options.only else {
        n: e for n, e in state.items() if e.get("kind") not in options.only}
    run_jobs(options, todo)
    built = {j.name for j in todo}
    for job in jobs:
        entry = {"key": job.key, "kind": job.kind, "source": job.source}
        old = state.get(job.name, {})
        # A warning is said when its output is built and kept in the report until fixed.
        warning = job.warning if job.name in built else old.get("warning")
        if warning:
            entry["warning"] = warning
        if job.name in built and job.warning:
            print(f"build_assets: warning: {job.name}: {job.warning}", file=sys.stderr, flush=True)
        details = job.extra.get("report") if job.name in built else old.get("report")
        if details:
            entry["report"] = details
        new_state[job.name] = entry
    remove_stale(options, state, new_state)
    save_state(options, new_state)
    manifest.write(options.out, new_state)
    summary = report.write(options, jobs, new_state)
    log(options, f"{len(todo)} of {len(jobs)} assets to build{summary}; ready in {options.out} "
                 f"({time.monotonic() - started:.1f} s)")


def remove_stale(options, old, new):
    for name in old:
        if name not in new:
            path = os.path.join(options.out, name)
            if os.path.exists(path):
                os.remove(path)
