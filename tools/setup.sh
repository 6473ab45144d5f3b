#!/usr/bin/env bash
# Installs the Debian packages listed in tools/packages.txt (and in any further list named
# as an argument, e.g. tools/web/packages.txt) that are missing. HEARTSTRINGS_SETUP_LOG names
# the log of the installation (default build/setup.log).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
mapfile -t wanted < <(cat "$here/packages.txt" "$@" | grep -v '^\s*#' | grep -v '^\s*$')
missing=()
for pkg in "${wanted[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$pkg")
  fi
done
if ((${#missing[@]})); then
  # apt-get and dpkg talk at length even with -qq: their words go to a log, the screen gets
  # one line, and the end of the log if it fails.
  log="$(realpath -m "${HEARTSTRINGS_SETUP_LOG:-$here/../build/setup.log}")"
  mkdir -p "$(dirname "$log")"
  count="${#missing[@]} Debian package"; ((${#missing[@]} == 1)) || count+="s"
  echo "setup: installing $count with apt-get (${missing[*]}); log in $log"
  if [[ $(id -u) -eq 0 ]]; then sudo=(); else sudo=(sudo); fi
  if ! { "${sudo[@]}" apt-get update -qq &&
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"; } \
    >"$log" 2>&1 </dev/null; then
    echo "setup: apt-get failed; the end of $log:" >&2
    tail -n 40 "$log" >&2
    exit 1
  fi
fi
