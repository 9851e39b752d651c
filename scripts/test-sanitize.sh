#!/usr/bin/env bash
# Installs what is missing, builds the sanitizer build and runs every test there, then
# every fuzz target briefly on its seeds. Any sanitizer report fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build-sanitize.sh
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=halt_on_error=1:detect_leaks=1:detect_stack_use_after_return=1:strict_string_checks=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
ctest --test-dir "${ASAN_BUILD_DIR:-build-asan}" --output-on-failure -j "$(nproc)" --timeout 600
scripts/fuzz.sh --smoke
