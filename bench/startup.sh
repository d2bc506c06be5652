#!/usr/bin/env bash
# Whole-process start-up, memory and size figures of the game against bare programs built
# beside it (bench/bare/), pinned to one core, medians of RUNS runs:
#   bash bench/startup.sh [BUILD_DIR] [RUNS]
# Windowed figures need a display; without one the script runs itself on a virtual X server.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
runs=${2:-7}
if [ -z "${DISPLAY:-}" ] && [ -z "${STARTUP_UNDER_XVFB:-}" ]; then
  STARTUP_UNDER_XVFB=1 exec xvfb-run -a -s "-screen 0 1280x2000x24" bash "$0" "$@"
fi
game=$build/brimfold
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

median() { sort -n | awk '{v[NR]=$1} END {print v[int((NR+1)/2)]}'; }
# Wall milliseconds and peak kilobytes of one pinned run of "$@".
measure() {
  /usr/bin/time -f "%e %M" -o "$scratch/t" taskset -c 0 "$@" >"$scratch/out" 2>&1 </dev/null || true
  awk '{printf "%d %d\n", $1 * 1000, $2}' "$scratch/t"
}
figure() {  # figure NAME COMMAND…: medians of wall ms and peak MiB
  local name=$1; shift
  : >"$scratch/$name"
  for _ in $(seq "$runs"); do measure "$@" >>"$scratch/$name"; done
  local ms kb
  ms=$(cut -d' ' -f1 "$scratch/$name" | median)
  kb=$(cut -d' ' -f2 "$scratch/$name" | median)
  echo "$ms $((kb / 1024))"
}
# The game's own log line, medians of RUNS windowed starts that quit at once: `first_frame new`
# starts each in a new data folder (a first start), `first_frame again` all in one folder
# started once before (the programs the first frame draws with are in its shader cache).
first_frame() {
  : >"$scratch/first"
  local start=() data
  [ "$1" = again ] && start=(1)
  for i in "${start[@]}" $(seq "$runs"); do
    data="$scratch/w$i"
    [ "$1" = again ] && data="$scratch/again"
    (sleep 3; echo '{"cmd":"quit"}') | taskset -c 0 "$game" --automation --data-dir "$data" 2>&1 |
      sed -n 's/.*First frame presented after \([0-9]*\) ms.*/\1/p' >>"$scratch/first"
  done
  [ "$1" = again ] && sed -i 1d "$scratch/first"
  median <"$scratch/first"
}

read -r bare_h_ms bare_h_mib < <(figure bare_headless "$build/bench/bare/bare_headless")
read -r game_h_ms game_h_mib < <(figure game_headless "$game" --headless --seconds 0 --data-dir "$scratch/h")
read -r _ play_h_mib < <(figure play_headless "$game" --headless --level 33 --seconds 60 --data-dir "$scratch/p")
read -r bare_w_ms bare_w_mib < <(figure bare_window "$build/bench/bare/bare_window")
first_ms=$(first_frame new)
again_ms=$(first_frame again)
read -r _ game_w_mib < <(figure game_window sh -c "(sleep 3; echo '{\"cmd\":\"quit\"}') | $game --automation --data-dir $scratch/m")
# The player's install as `cmake --install` lays it out, the binary stripped.
cmake --install "$build" --prefix "$scratch/install" --strip >/dev/null
binary=$(stat -c %s "$scratch/install/bin/brimfold")
assets=$(du -sb "$scratch/install/share/brimfold/assets" | cut -f1)

ratio() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.2f", a / b}'; }
mib() { awk -v b="$1" 'BEGIN {printf "%.2f", b / 1048576}'; }
cat <<TABLE
| figure | game | anchor | ratio |
|---|---|---|---|
| windowed: first frame presented (log line) vs bare window whole process | ${first_ms} ms | ${bare_w_ms} ms | $(ratio "$first_ms" "$bare_w_ms") |
| the same, a later start (shader programs cached) | ${again_ms} ms | ${bare_w_ms} ms | $(ratio "$again_ms" "$bare_w_ms") |
| headless --seconds 0, whole process | ${game_h_ms} ms | ${bare_h_ms} ms | $(ratio "$game_h_ms" "$bare_h_ms") |
| peak RSS headless, level 33 for 60 s | ${play_h_mib} MiB | ${bare_h_mib} MiB | |
| peak RSS windowed, first 3 s | ${game_w_mib} MiB | ${bare_w_mib} MiB | |
| install (cmake --install): stripped binary + assets | $(mib $((binary + assets))) MiB ($(mib "$binary") + $(mib "$assets")) | | |
TABLE
