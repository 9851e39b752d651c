#!/usr/bin/env bash
# Builds the suite with AddressSanitizer and UndefinedBehaviorSanitizer (clang), with the
# fuzz targets, into build-asan/.
set -euo pipefail
cd "$(dirname "$0")/.."
export BUILD_DIR=${ASAN_BUILD_DIR:-build-asan} CC=clang CXX=clang++
export CMAKE_EXTRA="-DTOLVERN_FUZZ=ON ${CMAKE_EXTRA:-}"
exec scripts/build.sh
