#!/usr/bin/env bash
# Runs the fuzz targets of the sanitizer build, side by side.
#   scripts/fuzz.sh                      every target for FUZZ_SECONDS (default 60) seconds
#   scripts/fuzz.sh fuzz_memnet 600      one target (or several) for 600 seconds
#   scripts/fuzz.sh --smoke              every target on its seeds and for a few seconds
# A target starts from its seeds in tests/fuzz/corpus/<target>/ and keeps what it finds in
# build-asan/fuzz/<target>/corpus/; a crashing input is saved in build-asan/fuzz/<target>/
# and the run fails. Rerun one input: build-asan/tests/fuzz/bin/<target> <file>.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${ASAN_BUILD_DIR:-build-asan}
scripts/build-sanitize.sh >/dev/null
BIN=$BUILD_DIR/tests/fuzz/bin

seconds=${FUZZ_SECONDS:-60}
smoke=0
targets=()
for arg in "$@"; do
  case "$arg" in
    --smoke) smoke=1; seconds=${FUZZ_SMOKE_SECONDS:-5} ;;
    [0-9]*) seconds=$arg ;;
    *) targets+=("$arg") ;;
  esac
done
if [ ${#targets[@]} -eq 0 ]; then
  for f in "$BIN"/fuzz_*; do targets+=("$(basename "$f")"); done
fi

run() {
  local name=$1 work=$BUILD_DIR/fuzz/$1
  local corpus=$work/corpus
  # The smoke run keeps nothing, so that it depends on the seeds only.
  [ $smoke -eq 1 ] && corpus=$(mktemp -d)
  mkdir -p "$work" "$corpus"
  # Inputs up to 4 KiB, or as long as the longest seed (a whole memory image).
  local maxlen
  maxlen=$(find "tests/fuzz/corpus/$name" -type f -printf '%s\n' | sort -n | tail -n 1)
  [ "${maxlen:-0}" -gt 4096 ] || maxlen=4096
  "$BIN/$name" -max_total_time="$seconds" -timeout=10 -max_len="$maxlen" -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$work/" "$corpus" "tests/fuzz/corpus/$name" \
    >"$work/log" 2>&1
  local rc=$?
  [ $smoke -eq 1 ] && rm -rf "$corpus"
  return $rc
}

declare -A pids
for t in "${targets[@]}"; do
  [ -x "$BIN/$t" ] || { echo "no fuzz target $t in $BIN" >&2; exit 2; }
  run "$t" & pids[$t]=$!
done
failed=0
for t in "${targets[@]}"; do
  if wait "${pids[$t]}"; then
    echo "$t: $(grep -m1 -o 'stat::number_of_executed_units: *[0-9]*' "$BUILD_DIR/fuzz/$t/log" | grep -o '[0-9]*$') runs, no finding"
  else
    echo "$t: FINDING, see $BUILD_DIR/fuzz/$t/log" >&2
    tail -n 40 "$BUILD_DIR/fuzz/$t/log" >&2
    failed=1
  fi
done
exit $failed
