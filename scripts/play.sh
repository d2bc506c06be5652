#!/usr/bin/env bash
# Sets everything up, builds the game and plays it: in a window when there is a display,
# headless otherwise.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh build
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec build/brimfold "$@"
fi
echo "No display found: playing headless instead."
exec build/brimfold --headless "$@"
