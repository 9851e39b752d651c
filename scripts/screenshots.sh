#!/usr/bin/env bash
# Screenshots of the launcher under Xvfb (no window manager) at 1280x800 and 1920x1080: every
# wizard page, as the window and as the whole screen, into build/screenshots/<size>/, and the
# real dist/Tolvern's first screens as X shows them (xwd); then the standalone programs' start-up
# windows and dialogs into build/screenshots/standalone/<size>/ with their first screens.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
OUT="$BUILD_DIR/screenshots"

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
  xvfb-run -a -s "-screen 0 ${size}x24" "$BUILD_DIR/tests/bin/LauncherShots" "$OUT/$size"
  # The program itself from a fresh copy of the tree: the agreement comes first, then the wizard.
  tree=$(mktemp -d)
  cp -r "$BUILD_DIR/dist/." "$tree/"
  rm -f "$tree/Program/TOLVERN.INI"
  shoot "$size" "$tree/Tolvern" "$OUT/$size/7-Tolvern-start-screen.png"
  printf '[Application]\r\nAccept=1\r\n' > "$tree/Program/TOLVERN.INI"
  shoot "$size" "$tree/Tolvern" "$OUT/$size/8-Tolvern-wizard-screen.png"
  rm -rf "$tree"
done

for size in 1280x800 1920x1080; do
  out="$OUT/standalone/$size"
  mkdir -p "$out"
  xvfb-run -a -s "-screen 0 ${size}x24" "$BUILD_DIR/tests/bin/StandaloneShots" "$out"
  tree=$(mktemp -d)
  cp -r "$BUILD_DIR/dist/." "$tree/"
  rm -f "$tree/Program/TOLVERN.INI"
  shoot "$size" "$tree/Program/QX391" "$out/10-QX391-agreement-screen.png"
  # Accepted, with the password "abc": the login window over the splash.
  printf '[Application]\r\nAccept=1\r\n[Users]\r\nSignature=415806301\r\n' > "$tree/Program/TOLVERN.INI"
  shoot "$size" "$tree/Program/QX652" "$out/11-QX652-login-screen.png"
  printf '[Application]\r\nAccept=1\r\n' > "$tree/Program/TOLVERN.INI"
  shoot "$size" "$tree/Program/QX273" "$out/12-QX273-main-screen.png"
  rm -rf "$tree"
done
echo "Screenshots in $OUT"
