#!/usr/bin/env bash
# Runs the window tests on the virtual X display xvfb-run made, with a small window manager:
# full screen on X is a request to the window manager, which a bare X server ignores. On a
# loaded machine the manager can take seconds to come up, and without it every full-screen
# check fails for a reason the test cannot see, so the tests wait for it and say so if it
# never comes.
set -euo pipefail
wm=
wm_log=$(mktemp)
trap 'kill "$wm" 2>/dev/null || true; rm -f "$wm_log"' EXIT

# The manager is up once it runs and has named itself on the root window (before the first
# start there is no process, and kill -0 fails).
wm_up() {
  kill -0 "$wm" 2>/dev/null && [[ $(xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null) == *"window id"* ]]
}

starts=0
deadline=$((SECONDS + 60))
until wm_up; do
  if ! kill -0 "$wm" 2>/dev/null; then
    if ((starts == 3)); then
      echo "window tests: jwm stopped $starts times; it said:" >&2
      cat "$wm_log" >&2
      exit 1
    fi
    # A manager that died leaves its name behind; the next one must not be taken as up before it names itself.
    xprop -root -remove _NET_SUPPORTING_WM_CHECK 2>/dev/null || true
    jwm >>"$wm_log" 2>&1 &
    wm=$!
    starts=$((starts + 1))
  fi
  if ((SECONDS >= deadline)); then
    echo "window tests: no window manager came up on ${DISPLAY:-no display} in 60 s; jwm said:" >&2
    cat "$wm_log" >&2
    exit 1
  fi
  sleep 0.05
done
"$@"
