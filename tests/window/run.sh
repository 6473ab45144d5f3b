#!/usr/bin/env bash
# Runs the window tests on the virtual X display xvfb-run made, with a small window manager:
# full screen on X is a request to the window manager, which a bare X server ignores.
set -euo pipefail
jwm >/dev/null 2>&1 &
wm=$!
trap 'kill "$wm" 2>/dev/null || true' EXIT
# The manager is up once it has named itself on the root window.
for _ in $(seq 100); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
  sleep 0.05
done
"$@"
