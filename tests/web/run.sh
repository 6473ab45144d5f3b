#!/usr/bin/env bash
# Runs the page test against a built page (the folder tools/web/build-page.sh prints): installs
# the pinned test driver beside it once, then drives the page in headless Chromium, served by
# the project's own server.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
page="${1:?usage: run.sh PAGE_DIR [page-test options]}"
shift
[[ -f "$page/index.html" && -f "$page/sw.js" ]] || { echo "page test: no page in $page (tools/web/build-page.sh builds it)" >&2; exit 1; }
driver="$page/../web-test"
mkdir -p "$driver"
if ! cmp -s "$here/package-lock.json" "$driver/package-lock.json" || [[ ! -d "$driver/node_modules" ]]; then
  command -v npm >/dev/null || { echo "page test: npm is missing (apt-get install npm)" >&2; exit 1; }
  cp "$here/package.json" "$here/package-lock.json" "$driver/"
  (cd "$driver" && npm ci --no-audit --no-fund --ignore-scripts --loglevel=error >/dev/null)
fi
cp "$here/page-test.mjs" "$driver/"
exec node "$driver/page-test.mjs" "$(cd "$page" && pwd)" --server "$here/../../tools/web/serve.py" "$@"
