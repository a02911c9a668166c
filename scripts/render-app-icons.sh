#!/usr/bin/env bash
# Renders the application icon's PNG sizes from its SVG into the hicolor layout that the
# install puts under share/icons. Run after changing hicolor/scalable/apps/tarnovix.svg; the PNGs are
# committed so that a build needs no SVG renderer. Needs rsvg-convert (librsvg2-bin).
set -euo pipefail
icons="$(cd "$(dirname "$0")/../resources/icons" && pwd)"
svg="$icons/hicolor/scalable/apps/tarnovix.svg"
for n in 16 24 32 48 64 128 256; do
  mkdir -p "$icons/hicolor/${n}x${n}/apps"
  rsvg-convert -w "$n" -h "$n" "$svg" -o "$icons/hicolor/${n}x${n}/apps/tarnovix.png"
done
