#!/usr/bin/env bash
# Installs what is missing, builds and starts the suite's main program, the launcher Tolvern.
# "scripts/run.sh QX417 /NEW 41" starts a program of dist/Program directly, with its parameters.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh
DIST="${BUILD_DIR:-build}/dist"
if [ $# -gt 0 ] && [ -x "$DIST/Program/$1" ] && [ ! -d "$DIST/Program/$1" ]; then
  program="$1"
  shift
  exec "$DIST/Program/$program" "$@"
fi
exec "$DIST/Tolvern" "$@"
