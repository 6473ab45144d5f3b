#!/usr/bin/env bash
# Remakes the pictures in docs/ from a headless run of the built-in player:
#   docs/make-pictures.sh [BUILD_DIR]      (default build/release)
# Each picture is the frame at a moment found in the run's trace, so it stays right when the
# timings of the game change.
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build/release}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
every=0.25
"$build/heartstrings" --headless --autoplay --seed 1 --assets "$build/assets" \
  --trace "$work/trace.jsonl" --screenshot-dir "$work/shots" --screenshot-every "$every" 2>/dev/null
python3 - "$work" "$every" <<'PY'
import json, shutil, sys
work, every = sys.argv[1], float(sys.argv[2])
events = [json.loads(line) for line in open(f"{work}/trace.jsonl")]
def first(pred):
    return next(e["t"] for e in events if pred(e))
main = first(lambda e: e["ev"] == "scene" and e["name"] == "MainScreen")
levels = first(lambda e: e["ev"] == "scene" and e["name"] == "LevelScreen")
level1 = first(lambda e: e["ev"] == "scene" and e["name"] == "FirstDay")
second_line = first(lambda e: e["ev"] == "sound" and e["file"].startswith("L1_Olivia_Hmm"))
sparkle = first(lambda e: e["ev"] == "sound" and e["file"] == "Sparkle104.mp3" and e["t"] > level1)
moments = {
    "main-screen.png": main + 1.5,  # the tableau with the greeting and the hearts under way
    "level-screen.png": levels + 2.5,  # the cards after the opening scroll, card 1 unlocking
    "level1-opening.png": level1 + 5.5,  # the boy along the school, the girls coming in
    "level1-line.png": second_line + 3.3,  # a line typed out, the next button up
    "level1-ending.png": sparkle + 1.25,  # the sparkle and the next-level button
}
# Later levels, where the player reaches them.
def maybe(pred):
    return next((e["t"] for e in events if pred(e)), None)
for name, voice, after in (
    ("level4-gift.png", "L4_Isabella_we will always happy together.mp3", 2.5),  # the gift in Isabella's hand
    ("level8-ride.png", "L8_Isabella_Yup Here we go.mp3", 2.0),  # both seated on the scooter
):
    t = maybe(lambda e: e["ev"] == "sound" and e["file"] == voice)
    if t is not None:
        moments[name] = t + after
for name, t in moments.items():
    # Shot k (from 1) is taken at (k - 1) intervals.
    shutil.copy(f"{work}/shots/frame-{round(t / every) + 1:06d}.png", f"docs/{name}")
    print(f"docs/{name}: {t:.2f} s")
PY
# Level 5 cannot be reached by play until the levels before it are built: the player starts in it.
rm -rf "$work/shots"
"$build/heartstrings" --headless --autoplay --level 5 --seed 1 --assets "$build/assets" \
  --trace "$work/spa.jsonl" --screenshot-dir "$work/shots" --screenshot-every "$every" 2>/dev/null
python3 - "$work" "$every" <<'PY'
import json, shutil, sys
work, every = sys.argv[1], float(sys.argv[2])
events = [json.loads(line) for line in open(f"{work}/spa.jsonl")]
sounds = [(e["t"], e["file"]) for e in events if e["ev"] == "sound"]
def first(file, after=0.0):
    return next(t for t, f in sounds if f == file and t > after)
gift = first("TapButton49.mp3")
last_spray = max(t for t, f in sounds if f == "spray.mp3")
moments = {
    "level5-gift.png": gift + 1.25,  # the lid tumbling away, the cream and the spray jumping out
    "level5-tears.png": first("TapButton49.mp3", last_spray) + 1.0,  # the tissue on her way to the tears
    "level5-shower.png": first("shower.mp3") + 0.75,  # the shower rinsing the foam away
    "level5-smile.png": first("Sparkle104.mp3") + 1.75,  # clean, combed and smiling, the next button up
}
for name, t in moments.items():
    shutil.copy(f"{work}/shots/frame-{round(t / every) + 1:06d}.png", f"docs/{name}")
    print(f"docs/{name}: {t:.2f} s")
PY
