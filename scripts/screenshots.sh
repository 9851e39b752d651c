#!/usr/bin/env bash
# Pictures of the suite's windows on a real X display (Xvfb, no window manager), as an
# installer sees them, at 1280x800 and 1920x1080 (SCREENS chooses the sizes):
#   scripts/screenshots.sh [launcher] [qx417] [standalone] [hosts] [devlib]   default: all
# into build/screenshots/<what>/<size>/.
#   launcher: every wizard page, as the window and as the whole screen, and the real
#             dist/Tolvern's first screens as X shows them (xwd);
#   qx417:    the QX417 program's tour: the whole screen on the mode page and on every tab of
#             both working modes (long pages also scrolled to their end); each picture's line
#             in frames.txt says whether the window stayed on the screen;
#   standalone: the standalone programs' start-up windows and dialogs, their first screens, and
#             every page of the QX652, QX658 and QX273 editors on GPRS and on CLIP/SMS;
#   hosts:    the hosts' device and protocol choosers and the transmission-parameters window
#             (empty, after a recognition on a simulated COM1, its two other tabs, a silent line),
#             the main windows of Tolvern2009 and Tolvern3 with a probe library's editor, the
#             template list and both hosts' installer windows;
#   devlib:   the AT transmission window as the tools dialog and after a send (simulated device);
#   qx2950k:  every page of the QX2950k editor in the Tolvern3 main window;
#   qx6120, qx286: the same for the QX6120 and QX286 editors.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
OUT="$BUILD_DIR/screenshots"
WHAT=("$@")
[ ${#WHAT[@]} -gt 0 ] || WHAT=(launcher qx417 standalone hosts devlib)
scripts/build.sh >/dev/null
status=0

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

launcher() {
  local size=$1 dir="$OUT/launcher/$1"
  mkdir -p "$dir"
  env -u QT_QPA_PLATFORM xvfb-run -a -s "-screen 0 ${size}x24" \
    "$BUILD_DIR/tests/bin/LauncherShots" "$dir"
  # The program itself from a fresh copy of the tree: the agreement comes first, then the wizard.
  local tree
  tree=$(mktemp -d)
  cp -r "$BUILD_DIR/dist/." "$tree/"
  rm -f "$tree/Program/TOLVERN.INI"
  shoot "$size" "$tree/Tolvern" "$dir/7-Tolvern-start-screen.png"
  printf '[Application]\r\nAccept=1\r\n' > "$tree/Program/TOLVERN.INI"
  shoot "$size" "$tree/Tolvern" "$dir/8-Tolvern-wizard-screen.png"
  rm -rf "$tree"
}

qx417() {
  local size=$1 dir="$OUT/qx417/$1"
  mkdir -p "$dir"
  rm -f "$dir"/*.png
  env -u QT_QPA_PLATFORM xvfb-run -a -s "-screen 0 ${size}x24" \
    "$BUILD_DIR/bench/QX417Shots" "$dir" | tee "$dir/frames.txt"
  if grep -q "OUTSIDE\|NOT SAVED" "$dir/frames.txt"; then status=1; fi
}

devlib() {
  local size=$1 dir="$OUT/devlib/$1"
  mkdir -p "$dir"
  env -u QT_QPA_PLATFORM xvfb-run -a -s "-screen 0 ${size}x24" \
    "$BUILD_DIR/tests/bin/DevLibShots" "$dir"
}

standalone() {
  local size=$1 dir="$OUT/standalone/$1"
  mkdir -p "$dir"
  env -u QT_QPA_PLATFORM xvfb-run -a -s "-screen 0 ${size}x24" \
    "$BUILD_DIR/tests/bin/StandaloneShots" "$dir"
  env -u QT_QPA_PLATFORM xvfb-run -a -s "-screen 0 ${size}x24" \
    "$BUILD_DIR/tests/bin/QX65xShots" "$dir"
  env -u QT_QPA_PLATFORM xvfb-run -a -s "-screen 0 ${size}x24" \
    "$BUILD_DIR/tests/bin/QX273Shots" "$dir"
  local tree
  tree=$(mktemp -d)
  cp -r "$BUILD_DIR/dist/." "$tree/"
  rm -f "$tree/Program/TOLVERN.INI"
  shoot "$size" "$tree/Program/QX391" "$dir/10-QX391-agreement-screen.png"
  # Accepted, with the password "abc": the login window over the splash.
  printf '[Application]\r\nAccept=1\r\n[Users]\r\nSignature=415806301\r\n' > "$tree/Program/TOLVERN.INI"
  shoot "$size" "$tree/Program/QX652" "$dir/11-QX652-login-screen.png"
  printf '[Application]\r\nAccept=1\r\n' > "$tree/Program/TOLVERN.INI"
  shoot "$size" "$tree/Program/QX273" "$dir/12-QX273-main-screen.png"
  # The QX391 editor on its first page.
  shoot "$size" "$tree/Program/QX391" "$dir/13-QX391-editor-mode-screen.png"
  rm -rf "$tree"
}

# Every page of a device library's editor in the Tolvern3 main window.
library_editor() {
  local name=$1 library=$2 code=$3 size=$4 dir="$OUT/$1/$4"
  mkdir -p "$dir"
  env -u QT_QPA_PLATFORM xvfb-run -a -s "-screen 0 ${size}x24" \
    "$BUILD_DIR/tests/bin/QX2950kShots" "$dir" "$library" "$code"
}
qx2950k() { library_editor qx2950k QX2950k 13 "$1"; }
qx6120() { library_editor qx6120 QX6120 12 "$1"; }
qx286() { library_editor qx286 QX286 14 "$1"; }

hosts() {
  local size=$1 dir="$OUT/hosts/$1"
  mkdir -p "$dir"
  env -u QT_QPA_PLATFORM xvfb-run -a -s "-screen 0 ${size}x24" \
    "$BUILD_DIR/tests/bin/HostShots" "$dir"
}

for what in "${WHAT[@]}"; do
  for size in ${SCREENS:-1280x800 1920x1080}; do
    echo "== $what $size"
    "$what" "$size"
  done
done
echo "Screenshots in $OUT"
exit $status
