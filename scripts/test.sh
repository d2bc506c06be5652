#!/usr/bin/env bash
# Sets everything up, builds the game and runs every test. Under CI (CI=true) or with
# --sanitize the tests run a second time in a build with address and undefined-behaviour
# sanitizers (build/sanitize).
set -euo pipefail
cd "$(dirname "$0")/.."
sanitize=${CI:-false}
[ "${1:-}" = "--sanitize" ] && sanitize=true
jobs=$(nproc 2>/dev/null || echo 2)

bash scripts/setup.sh
# A clean build compiles the game's sources in batches (a unity build): about half the
# compile time, which matters on a small CI machine. Day-to-day builds keep one unit per file.
unity=(-DCMAKE_UNITY_BUILD=ON -DCMAKE_UNITY_BUILD_BATCH_SIZE=16)
if [ "${CI:-false}" = "true" ]; then
  bash scripts/build.sh build "${unity[@]}"
else
  bash scripts/build.sh build
fi
# The page for the browser test (its libraries are built once and kept between runs).
bash scripts/web.sh --build-only
export SDL_AUDIODRIVER=dummy
# The studio server's database tests talk to a real PostgreSQL: a throwaway one, in a folder
# of its own, removed at the end whatever the tests did.
pg_dir=$(mktemp -d "${TMPDIR:-/tmp}/brimfold-pg.XXXXXX")
trap 'bash scripts/throwaway-postgres.sh remove "$pg_dir"' EXIT
BRIMFOLD_TEST_POSTGRES=$(bash scripts/throwaway-postgres.sh start "$pg_dir")
export BRIMFOLD_TEST_POSTGRES
# The window tests need a display: without one they run on a virtual X server.
run() {
  if [ -z "${DISPLAY:-}" ] && command -v xvfb-run >/dev/null; then
    xvfb-run -a -s "-screen 0 1280x1024x24" "$@"
  else
    "$@"
  fi
}
run ctest --test-dir build --output-on-failure -j "$jobs" --timeout 600

if [ "$sanitize" = "true" ]; then
  # Optimised as far as the sanitizers like it: -O1 compiles much faster than -O3 and runs
  # the tests about as fast.
  bash scripts/build.sh build/sanitize -DBRIMFOLD_SANITIZE=ON -DBRIMFOLD_BENCH=OFF \
    -DCMAKE_CXX_FLAGS_RELEASE="-O1 -DNDEBUG" "${unity[@]}"
  # The bot's whole-level checks play ten levels of ten simulated minutes at most each: the
  # Release pass runs them; under the sanitizers they would take longer than everything else.
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
    LSAN_OPTIONS=suppressions="$PWD/tests/leak-suppressions.txt" \
    run ctest --test-dir build/sanitize --output-on-failure -j "$jobs" --timeout 900 -E '^FirstTen/AutoplayLevels\.'
fi
