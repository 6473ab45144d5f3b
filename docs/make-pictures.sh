#!/usr/bin/env bash
# Remakes the pictures in docs/ from headless runs of the built-in player:
#   docs/make-pictures.sh [BUILD_DIR]      (default build/release)
# One run from the launch to the end of level 10 writes only its trace; each picture is the
# frame at a moment found in that trace, so it stays right when the timings of the game
# change. The same run (same seed, same player) is then made again once per picture, up to
# its moment, with a screenshot at that moment only; four such runs go at a time.
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build/release}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
"$build/heartstrings" --headless --autoplay --seed 1 --assets "$build/assets" --trace "$work/trace.jsonl" 2>/dev/null
python3 - "$work/trace.jsonl" >"$work/moments.txt" <<'PY'
import json, sys
events = [json.loads(line) for line in open(sys.argv[1])]
def scenes(name):
    return [e["t"] for e in events if e["ev"] == "scene" and e["name"] == name]
def sounds(file, after=0.0):
    return [e["t"] for e in events if e["ev"] == "sound" and e["file"] == file and e["t"] > after]
def first(file, after=0.0):
    return sounds(file, after)[0]
def before_next_tap(t):
    # The line typed out and the next button up, just before the player taps on.
    return first("TapButton53.mp3", t) - 0.3
def line(voice):
    return before_next_tap(first(voice))
def tap_in(scene, n):
    # The n-th tap of the next button in the scene (the chat has no voices to look for).
    return sounds("TapButton53.mp3", scenes(scene)[0])[n - 1]
moments = {
    "main-screen.png": scenes("MainScreen")[0] + 1.5,  # the tableau with the greeting and the hearts under way
    "level-screen.png": scenes("LevelScreen")[0] + 2.5,  # the first visit: card 1 unlocking
    "level-screen-open.png": scenes("LevelScreen")[-1] + 2.5,  # after level 10: every card open
    "level1-line.png": line("L1_Olivia_Hmm He is so cute.mp3"),
    "level2-class.png": line("L2_Olivia_And the good thing is he is just sitting .mp3"),
    "level3-chat.png": tap_in("ChatView", 11) - 0.3,  # the dinner invitation and both answers
    "level4-gift.png": line("L4_Olivia_Take this gift and forgive me.mp3"),
    "level5-spa.png": first("shower.mp3", scenes("MakeupSpa")[0]) + 0.75,  # the shower rinsing the foam away
    # The hammer's second blow, the first crack already in the scooter.
    "level6-hammer.png": sounds("dart_hit_target.mp3", scenes("ScootyBreaking")[0])[1] + 0.2,
    # The headlight puzzle with three pieces in place.
    "level7-puzzle.png": sounds("TapButton15.mp3", scenes("ScootyRepair")[0])[2] + 0.3,
    "level8-ride.png": first("L8_Isabella_Yup Here we go.mp3") + 2.0,  # both seated on the scooter
    "level9-restaurant.png": line("L9_Jacob_Then are you single over here right.mp3"),
    "level10-street.png": line("L10_Olivia_He is going with .mp3"),
}
for name, t in moments.items():
    # On a frame, so that the screenshot falls on the moment itself; the run stops just after.
    t = round(t * 60) / 60
    print(name, f"{t:.4f}", f"{t + 0.1:.4f}")
PY
shoot() {
  local name="$1" t="$2" stop="$3" dir="$work/${1%.png}"
  # Shots are taken at 0 and at the moment.
  "$build/heartstrings" --headless --autoplay --seed 1 --assets "$build/assets" --seconds "$stop" \
    --screenshot-dir "$dir" --screenshot-every "$t" 2>/dev/null
  cp "$dir/frame-000002.png" "docs/$name"
  echo "docs/$name: $t s"
}
export -f shoot
export build work
xargs -P 4 -n 3 bash -c 'shoot "$@"' _ <"$work/moments.txt"
