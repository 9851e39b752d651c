#!/usr/bin/env bash
# Pictures of the QX417 program on a real X display, as an installer sees it: the program
# runs under xvfb-run (no window manager) at each screen size, and its tour pictures the
# whole screen on the mode page and on every tab of both working modes (long pages also
# scrolled to their end). Each picture's line says whether the window stayed on the screen.
#   scripts/screenshots.sh [folder]          default folder: build/screenshots
#   SCREENS="1280x800 1920x1080" chooses the sizes.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
out=${1:-$BUILD_DIR/screenshots}
scripts/build.sh >/dev/null
status=0
for size in ${SCREENS:-1280x800 1920x1080}; do
  mkdir -p "$out/$size"
  rm -f "$out/$size"/*.png
  echo "== $size"
  env -u QT_QPA_PLATFORM xvfb-run -a -s "-screen 0 ${size}x24" \
    "$BUILD_DIR/bench/QX417Shots" "$out/$size" | tee "$out/$size/frames.txt"
  if grep -q "OUTSIDE\|NOT SAVED" "$out/$size/frames.txt"; then status=1; fi
done
exit $status
