#!/usr/bin/env bash
# Builds the C libraries the browser build links (SDL2 and its image, font and mixer
# libraries, FreeType, HarfBuzz, libpng, zlib) with emcc from Debian's own source packages,
# once, into a cache outside the clone keyed by the packages' versions, so that every clone
# on this machine reuses it. Prints the prefix the libraries are installed into; the
# emscripten config and cache it used sit beside it (emscripten-VERSION.config).
#
# Emscripten's ports would download their sources at build time, which this project never
# does; Debian's source packages are the same libraries, fetched by apt like everything else.
#
# Two builds at once (./check and ./play --web) take turns: the second waits for the first
# and then finds its libraries made. --emscripten-version prints the version the cache
# folders are named after, and nothing else.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
jobs="${HEARTSTRINGS_JOBS:-$(nproc)}"
cache_root="${HEARTSTRINGS_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/heartstrings/web}"

if [[ $(id -u) -eq 0 ]]; then sudo=(); else sudo=(sudo); fi
log() { echo "web-libs: $*" >&2; }

packages=(libsdl2 libsdl2-image libsdl2-ttf libsdl2-mixer freetype harfbuzz libpng1.6 zlib pugixml nlohmann-json3)

ensure_deb_src() {
  if apt-get source --print-uris -qq zlib >/dev/null 2>&1; then return; fi
  log "adding deb-src entries beside the system's deb entries"
  local list=/etc/apt/sources.list.d/heartstrings-deb-src.sources
  sed -n 's/^Types: deb$/Types: deb-src/p;/^Types:/!p' /etc/apt/sources.list.d/debian.sources |
    "${sudo[@]}" tee "$list" >/dev/null
  "${sudo[@]}" apt-get update -qq
}

# "emcc (Emscripten gcc/clang-like replacement + linker emulating GNU ld) 3.1.6 ()": the first
# dotted number of the first line (Debian's build leaves the last field, the revision, empty).
emscripten_version() {
  local first v
  first="$(emcc --version 2>/dev/null | head -n 1)" || true
  v="$(grep -oE '[0-9]+\.[0-9]+\.[0-9]+' <<<"$first" | head -n 1)" || true
  if [[ -z "$v" ]]; then
    log "cannot read Emscripten's version from 'emcc --version' (${first:-no output}); is emscripten installed?"
    exit 1
  fi
  echo "$v"
}
if [[ "${1:-}" == "--emscripten-version" ]]; then emscripten_version; exit 0; fi

version_of() { apt-cache showsrc "$1" 2>/dev/null | awk '/^Version:/{print $2}' | sort -V | tail -n 1; }

emver="$(emscripten_version)"
mkdir -p "$cache_root"
exec 9>"$cache_root/.lock"
if ! flock -n 9; then
  log "waiting for another build of the libraries to finish (lock $cache_root/.lock)"
  flock 9
fi
ensure_deb_src
# Emscripten's own cache (its C and C++ runtime, built on first use) must be writable, and
# Debian ships it frozen: a config and cache of our own, shared by every build of the page.
export EM_CACHE="$cache_root/em-cache-$emver"
export EM_CONFIG="$cache_root/emscripten-$emver.config"
export NODE_PATH=/usr/share/nodejs
mkdir -p "$EM_CACHE"
# Replaced whole, never rewritten in place: a page build may be reading it.
sed 's/^FROZEN_CACHE = True/FROZEN_CACHE = False/' /usr/share/emscripten/.emscripten >"$EM_CONFIG.new"
if cmp -s "$EM_CONFIG.new" "$EM_CONFIG"; then rm -f "$EM_CONFIG.new"; else mv -f "$EM_CONFIG.new" "$EM_CONFIG"; fi
key="emscripten-$emver"
for p in "${packages[@]}"; do key+="_${p}-$(version_of "$p")"; done
key_hash="$(printf '%s' "$key" | sha256sum | cut -c1-16)"
prefix="$cache_root/$key_hash"
if [[ -f "$prefix/.complete" ]]; then echo "$prefix"; exit 0; fi

log "building the libraries into $prefix (once; about 10 minutes on 8 cores)"
# An interrupted build goes on where it stopped: each library leaves a mark when installed.
mkdir -p "$prefix.tmp"/{src,build}
work="$prefix.tmp"
printf '%s\n' "$key" >"$work/KEY"

# The newest version first, then older ones: a security upload may not be on the source
# mirror yet.
fetch() {
  local pkg="$1" v
  for v in $(apt-cache showsrc "$pkg" | awk '/^Version:/{print $2}' | sort -rV | uniq); do
    (cd "$work/src" && apt-get source -qq "$pkg=$v" >/dev/null 2>&1) && return 0
  done
  log "no source of $pkg could be fetched"; return 1
}
srcdir() { find "$work/src" -maxdepth 1 -type d -name "$1-[0-9]*" -print -quit; }

for p in "${packages[@]}"; do
  [[ -n "$(srcdir "$p")" ]] || { log "fetching $p"; fetch "$p"; }
done

# Installed where they stay: their CMake and pkg-config files name this folder.
inst="$prefix"
mkdir -p "$inst"
common=(-DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF -DCMAKE_INSTALL_PREFIX="$inst"
        -DCMAKE_FIND_ROOT_PATH="$inst" -DCMAKE_PREFIX_PATH="$inst" -G Ninja)

cmake_lib() {
  local name="$1" dir="$2"; shift 2
  [[ -f "$work/build/$name.done" ]] && return 0
  log "building $name"
  emcmake cmake -S "$dir" -B "$work/build/$name" "${common[@]}" "$@" >"$work/build/$name.log" 2>&1 ||
    { tail -n 30 "$work/build/$name.log" >&2; exit 1; }
  cmake --build "$work/build/$name" -j "$jobs" >>"$work/build/$name.log" 2>&1 &&
    cmake --install "$work/build/$name" >>"$work/build/$name.log" 2>&1 ||
    { tail -n 30 "$work/build/$name.log" >&2; exit 1; }
  touch "$work/build/$name.done"
}

# zlib's CMake wants a file the Debian tarball leaves out; its own configure works.
if [[ ! -f "$work/build/zlib.done" ]]; then
  log "building zlib"
  (cd "$(srcdir zlib)" && CHOST= emconfigure ./configure --static --prefix="$inst" >"$work/build/zlib.log" 2>&1 &&
    emmake make -j "$jobs" install >>"$work/build/zlib.log" 2>&1) || { tail -n 30 "$work/build/zlib.log" >&2; exit 1; }
  touch "$work/build/zlib.done"
fi
cmake_lib libpng "$(srcdir libpng1.6)" -DPNG_SHARED=OFF -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF
cmake_lib freetype "$(srcdir freetype)" -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_BROTLI=ON \
  -DFT_REQUIRE_PNG=ON -DFT_REQUIRE_ZLIB=ON
cmake_lib harfbuzz "$(srcdir harfbuzz)" -DHB_HAVE_FREETYPE=ON -DCMAKE_DISABLE_FIND_PACKAGE_Threads=ON
cmake_lib sdl2 "$(srcdir libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
cmake_lib sdl2-image "$(srcdir libsdl2-image)" -DSDL2IMAGE_BACKEND_STB=OFF -DSDL2IMAGE_JPG=OFF \
  -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_VENDORED=OFF \
  -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_DEPS_SHARED=OFF
cmake_lib sdl2-ttf "$(srcdir libsdl2-ttf)" -DSDL2TTF_HARFBUZZ=ON -DSDL2TTF_VENDORED=OFF -DSDL2TTF_SAMPLES=OFF
cmake_lib sdl2-mixer "$(srcdir libsdl2-mixer)" -DSDL2MIXER_MP3_DRMP3=ON -DSDL2MIXER_MP3_MPG123=OFF \
  -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF \
  -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF

cmake_lib pugixml "$(srcdir pugixml)" -DPUGIXML_BUILD_TESTS=OFF
cmake_lib nlohmann-json "$(srcdir nlohmann-json3)" -DJSON_BuildTests=OFF -DJSON_Install=ON
cp "$work/KEY" "$prefix/KEY"
rm -rf "$work"
touch "$prefix/.complete"
echo "$prefix"
