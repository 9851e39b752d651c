#!/usr/bin/env bash
# Installs what is missing, builds and starts the suite's main program.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh
DIST="${BUILD_DIR:-build}/dist"
if [ -x "$DIST/Program/QX417" ]; then
  exec "$DIST/Program/QX417" "$@"
fi
echo "Zbudowano pakiet w $DIST; program QX417 nie jest jeszcze dostępny."
