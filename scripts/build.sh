#!/usr/bin/env bash
# Configures (once) and builds the suite into build/ with Ninja on all cores (or BUILD_JOBS).
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
if [ ! -f "$BUILD_DIR/build.ninja" ]; then
  cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=${BUILD_TYPE:-RelWithDebInfo} ${CMAKE_EXTRA:-}
fi
cmake --build "$BUILD_DIR" -j "${BUILD_JOBS:-$(nproc)}"
