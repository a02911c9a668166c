#!/usr/bin/env bash
# Configures and builds into ./build: build/tarnovix and build/Resources/{drutil,hdiutil,ffmpeg}.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}"
cmake --build build --parallel "$(nproc)"
