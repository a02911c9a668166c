#!/usr/bin/env bash
# Installs the Debian 12 packages that Tarnovix needs to build, run and test, and only those
# that are missing. Works as root or as a user with sudo.
set -euo pipefail

packages=(
  build-essential cmake pkg-config git
  qt6-base-dev qt6-base-dev-tools qt6-multimedia-dev qt6-qpa-plugins
  qt6-svg-dev   # the toolbar's SVG icons; brings libqt6svg6, whose plugins load SVG icons and images
  qt6-tools-dev qt6-l10n-tools  # LinguistTools: lupdate and lrelease for translations/*.ts
  qt6-translations-l10n         # Qt's own texts (qtbase_<language>.qm) in the user's language
  librsvg2-bin  # rsvg-convert: scripts/render-app-icons.sh renders the application icon's PNGs
  libburn-dev libisofs-dev libisoburn-dev
  ffmpeg xorriso genisoimage udftools python3
  dvdauthor     # a Video DVD's VIDEO_TS; genisoimage makes its image with the UDF bridge
  lsdvd         # tests: reading the titles of a written Video DVD
  libdvdnav-dev # tests: playing a written Video DVD through as a player's navigation does
  gstreamer1.0-plugins-base gstreamer1.0-plugins-good gstreamer1.0-plugins-bad gstreamer1.0-libav
  adwaita-icon-theme
  xvfb xdotool  # running the application on a virtual screen, with clicks and keys from a script
  xauth         # xvfb-run's display authority
  libxcb1-dev   # the window system's close requests, seen before Qt's modality drops them
  libdbus-1-dev # UDisks2 on the system bus, which unmounts a user's disc before a burn
  go-md2man     # the manual pages, written in Markdown, made into man's roff at build time
  libxxhash-dev # XXH3, the checksums of what a burn writes, for drutil verify
  xxhash        # benches: xxh64sum, the anchor drutil verify is measured against
  dbus-daemon e2fsprogs mount  # tests of mounted discs: a bus of their own, ext4 on a loop device
  dpkg-dev file # the Debian package: cpack -G DEB reads the binaries' libraries with dpkg-shlibdeps
  lintian       # tests: Debian's checks of the package cpack makes
  appstream desktop-file-utils  # tests: validating the metainfo and the desktop entry
  optipng       # docs/screenshots: the window's pictures, losslessly made small
  clang-format clang-tidy  # the tree's layout (a test checks it) and its static checks
  # tests/hardware: a QEMU guest with real sr devices (its kernel and tgt's source are fetched
  # by the rig into the build folder)
  qemu-system-x86 qemu-block-extra busybox-static kmod cpio sg3-utils
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "install-deps: everything is already installed"
  exit 0
fi

if [ "$(id -u)" -eq 0 ]; then sudo=(); else sudo=(sudo); fi
echo "install-deps: installing ${missing[*]}"
"${sudo[@]}" apt-get update
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
