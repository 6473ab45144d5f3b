#!/usr/bin/env bash
# make-icons.sh HEART_SVG OUT_DIR: the game's heart (the main screen's) as the desktop icon,
# centred on a square page, as hicolor/N×N/apps/heartstrings.png for each theme size and
# hicolor/scalable/apps/heartstrings.svg.
set -euo pipefail
svg="$1" out="$2"
read -r w h < <(sed -n 's/.*<svg[^>]* width="\([0-9.]*\)" height="\([0-9.]*\)".*/\1 \2/p' "$svg" | head -1)
side=$(( w > h ? w : h ))
square="$out/hicolor/scalable/apps/heartstrings.svg"
mkdir -p "$(dirname "$square")"
# The same drawing on a square view box, the short side padded equally.
sed "s|width=\"$w\" height=\"$h\" viewBox=\"0 0 $w $h\"|width=\"$side\" height=\"$side\" viewBox=\"$(( (w - side) / 2 )) $(( (h - side) / 2 )) $side $side\"|" \
  "$svg" >"$square"
grep -q "viewBox=\"[-0-9]* [-0-9]* $side $side\"" "$square" || { echo "make-icons: cannot square $svg" >&2; exit 1; }
for size in 16 24 32 48 64 128 256 512; do
  mkdir -p "$out/hicolor/${size}x${size}/apps"
  rsvg-convert -w "$size" -h "$size" -o "$out/hicolor/${size}x${size}/apps/heartstrings.png" "$square"
done
