#!/usr/bin/env bash
# Screenshots of the standalone programs under Xvfb (no window manager) at 1280x800 and
# 1920x1080: their start-up windows and dialogs into build/screenshots/standalone/<size>/,
# and the real programs' first screens from a fresh copy of the run tree (xwd).
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
OUT="$BUILD_DIR/screenshots/standalone"

# shoot SIZE PROGRAM PNG: the whole screen two seconds after PROGRAM starts.
shoot() {
  xvfb-run -a -s "-screen 0 ${1}x24" bash -c "
    '$2' & pid=\$!
    sleep 2
    xwd -root -silent > '$3.xwd'
    kill \$pid"
  convert "$3.xwd" "$3"
  rm -f "$3.xwd"
}

for size in 1280x800 1920x1080; do
  mkdir -p "$OUT/$size"
  xvfb-run -a -s "-screen 0 ${size}x24" "$BUILD_DIR/tests/bin/StandaloneShots" "$OUT/$size"
  tree=$(mktemp -d)
  cp -r "$BUILD_DIR/dist/." "$tree/"
  rm -f "$tree/Program/TOLVERN.INI"
  shoot "$size" "$tree/Program/QX391" "$OUT/$size/10-QX391-agreement-screen.png"
  # Accepted, with the password "abc": the login window.
  printf '[Application]\r\nAccept=1\r\n[Users]\r\nSignature=415806301\r\n' > "$tree/Program/TOLVERN.INI"
  shoot "$size" "$tree/Program/QX652" "$OUT/$size/11-QX652-login-screen.png"
  printf '[Application]\r\nAccept=1\r\n' > "$tree/Program/TOLVERN.INI"
  shoot "$size" "$tree/Program/QX273" "$OUT/$size/12-QX273-main-screen.png"
  rm -rf "$tree"
done
echo "Screenshots in $OUT"
