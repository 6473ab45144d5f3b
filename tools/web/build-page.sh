#!/usr/bin/env bash
# Builds the browser page into build/web (the folder to serve: build/web/page): the native build's assets (ASSET_DIR, or the
# release build's, built here), the libraries (tools/web/build-libs.sh, cached outside the
# clone) and the game compiled with emcc. Prints the folder that holds index.html.
#
# usage: build-page.sh [ASSET_DIR]
set -euo pipefail
cd "$(dirname "$0")/../.."
jobs="${HEARTSTRINGS_JOBS:-$(nproc)}"
log() { echo "web: $*" >&2; }

if [[ $# -ge 1 ]]; then
  assets="$(cd "$1" && pwd)"
else
  export JAVA_HOME="${JAVA_HOME:-/usr/lib/jvm/java-17-openjdk-amd64}"
  cmake --preset release -DHEARTSTRINGS_TESTS=OFF -DHEARTSTRINGS_BENCH=OFF >/dev/null
  cmake --build --preset release -j "$jobs" --target assets >/dev/null
  assets="$PWD/build/release/assets"
fi

prefix="$(tools/web/build-libs.sh)"
cache_root="$(dirname "$prefix")"
emver="$(tools/web/build-libs.sh --emscripten-version)"
export EM_CACHE="$cache_root/em-cache-$emver" EM_CONFIG="$cache_root/emscripten-$emver.config"
export NODE_PATH=/usr/share/nodejs

if ! grep -qs "HEARTSTRINGS_WEB_ASSETS:PATH=$assets\$" build/web/CMakeCache.txt; then
  emcmake cmake -S . -B build/web -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache \
    -DCMAKE_FIND_ROOT_PATH="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
    -DHEARTSTRINGS_WEB_ASSETS="$assets" >/dev/null
fi
log "building the page"
cmake --build build/web -j "$jobs" >build/web/last-build.log 2>&1 || { tail -n 40 build/web/last-build.log >&2; exit 1; }
echo "$PWD/build/web/page"
