#!/usr/bin/env bash
# run.sh BUILD_DIR VERSION: makes the package from BUILD_DIR, checks it, installs it into a
# staging folder and plays the installed game. Every failure says what it expected.
set -euo pipefail
build="$1" version="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "package: $*" >&2; exit 1; }

cpack --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log" >&2; fail "cpack failed"; }
deb="$(ls "$work"/out/heartstrings_"$version"_*.deb 2>/dev/null | head -1)"
[[ -n "$deb" ]] || fail "no heartstrings_${version}_*.deb in $(ls "$work/out")"

# Control fields.
field() { dpkg-deb -f "$deb" "$1"; }
[[ "$(field Package)" == heartstrings ]] || fail "Package is '$(field Package)'"
[[ "$(field Version)" == "$version" ]] || fail "Version is '$(field Version)', not $version"
[[ "$(field Section)" == games ]] || fail "Section is '$(field Section)'"
[[ -n "$(field Description)" ]] || fail "no Description"
depends="$(field Depends)"
names="$(tr ',|' '\n\n' <<<"$depends" | sed 's/^ *//; s/ .*//')"
for lib in libsdl2-2.0-0 libsdl2-image-2.0-0 libsdl2-ttf-2.0-0 libsdl2-mixer-2.0-0 libgl1 libgl1-mesa-dri libc6 libstdc++6; do
  grep -qxF "$lib" <<<"$names" || fail "Depends lacks $lib: $depends"
done

[[ "$(field Recommends)" == *xdg-utils* ]] || fail "Recommends lacks xdg-utils (the pages open through xdg-open)"

# File list.
files="$(dpkg-deb -c "$deb" | awk '{print $NF}')"
for path in ./usr/games/heartstrings ./usr/share/games/heartstrings/MANIFEST.tsv \
  ./usr/share/games/heartstrings/music10.mp3 ./usr/share/games/heartstrings/pages/privacy-policy.html \
  ./usr/share/applications/heartstrings.desktop ./usr/share/metainfo/heartstrings.metainfo.xml \
  ./usr/share/icons/hicolor/scalable/apps/heartstrings.svg ./usr/share/man/man6/heartstrings.6.gz; do
  grep -qxF "$path" <<<"$files" || fail "the package lacks $path"
done
for size in 16 24 32 48 64 128 256; do
  grep -qxF "./usr/share/icons/hicolor/${size}x${size}/apps/heartstrings.png" <<<"$files" ||
    fail "the package lacks the ${size}x${size} icon"
done
stray="$(grep -E 'CMakeFiles|\.cmake$' <<<"$files" || true)"
[[ -z "$stray" ]] || fail "the package carries build files: $stray"

# Installed without root, then read back as a desktop would.
stage="$work/stage"
dpkg -x "$deb" "$stage"
usr="$stage/usr"
desktop-file-validate "$usr/share/applications/heartstrings.desktop"
# Errors fail; the one warning is the plain id "heartstrings" where AppStream would like a
# reverse domain name, which the game does not have.
appstreamcli validate --no-net "$usr/share/metainfo/heartstrings.metainfo.xml" >"$work/appstream.log" 2>&1 || true
if grep -q "^E:" "$work/appstream.log"; then
  cat "$work/appstream.log" >&2
  fail "the AppStream metadata does not validate"
fi
zcat "$usr/share/man/man6/heartstrings.6.gz" | grep -qF -- '\-\-autoplay' || fail "the manual page lacks --autoplay"
[[ "$(file -b --mime-type "$usr/share/icons/hicolor/48x48/apps/heartstrings.png")" == image/png ]] ||
  fail "the 48x48 icon is no PNG"

# The installed program, with no --assets, plays the whole game from the staged assets.
log="$work/play.log"
"$usr/games/heartstrings" --headless --autoplay --seed 1 --data-dir "$work/data" \
  --screenshot-dir "$work/shots" --screenshot-every 300 >"$log" 2>&1 || { cat "$log" >&2; fail "the installed game failed"; }
grep -q "played 10 levels" "$log" || { cat "$log" >&2; fail "the installed game did not play through"; }
if grep -qiE "cannot|missing|no game assets" "$log"; then cat "$log" >&2; fail "the installed game missed a file"; fi
ls "$work/shots"/*.png >/dev/null 2>&1 || fail "the installed game wrote no screenshot"

# Moved away from its assets, it says where it looked rather than borrowing the build tree's.
mkdir -p "$work/elsewhere/games"
cp "$usr/games/heartstrings" "$work/elsewhere/games/"
if "$work/elsewhere/games/heartstrings" --headless --data-dir "$work/data" >"$log" 2>&1; then
  fail "a program without assets beside it started"
fi
grep -q "no game assets in $work/elsewhere/share/games/heartstrings" "$log" || { cat "$log" >&2; fail "unclear error without assets"; }
echo "package: $(basename "$deb") ($(du -k "$deb" | cut -f1) KB) installs, validates and plays through from $stage"
