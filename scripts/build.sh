#!/usr/bin/env bash
# Configures and builds into ./build: build/tarnovix and build/Resources/{drutil,hdiutil,ffmpeg}.
set -euo pipefail
cd "$(dirname "$0")/.."
# TARNOVIX_WERROR=1 (as CI sets it) makes every compiler warning an error.
werror=OFF
if [ "${TARNOVIX_WERROR:-0}" = 1 ]; then werror=ON; fi
cmake -S . -B build -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" -DTARNOVIX_WERROR="$werror"
cmake --build build --parallel "$(nproc)"
