#!/usr/bin/env bash
# Screenshots of the launcher under Xvfb (no window manager) at 1280x800 and 1920x1080: every
# wizard page, as the window and as the whole screen, into build/screenshots/<size>/, and the
# real dist/Tolvern's first screen as X shows it (xwd).
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
OUT="$BUILD_DIR/screenshots"
for size in 1280x800 1920x1080; do
  mkdir -p "$OUT/$size"
  xvfb-run -a -s "-screen 0 ${size}x24" "$BUILD_DIR/tests/bin/LauncherShots" "$OUT/$size"
  # The program itself from a fresh copy of the tree: the agreement comes first.
  tree=$(mktemp -d)
  cp -r "$BUILD_DIR/dist/." "$tree/"
  rm -f "$tree/Program/TOLVERN.INI"
  xvfb-run -a -s "-screen 0 ${size}x24" bash -c "
    '$tree/Tolvern' & pid=\$!
    sleep 2
    xwd -root -silent > '$tree/root.xwd'
    kill \$pid"
  convert "$tree/root.xwd" "$OUT/$size/7-Tolvern-start-screen.png"
  # Once the agreement is accepted, the wizard.
  printf '[Application]\r\nAccept=1\r\n' > "$tree/Program/TOLVERN.INI"
  xvfb-run -a -s "-screen 0 ${size}x24" bash -c "
    '$tree/Tolvern' & pid=\$!
    sleep 2
    xwd -root -silent > '$tree/root.xwd'
    kill \$pid"
  convert "$tree/root.xwd" "$OUT/$size/8-Tolvern-wizard-screen.png"
  rm -rf "$tree"
done
echo "Screenshots in $OUT"
