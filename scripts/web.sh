#!/usr/bin/env bash
# The game in a browser: sets up the tool chain, builds the libraries for WebAssembly (once),
# builds the page into build-web/ (index.html, game.js, game.wasm, game.data) and serves it
# on 127.0.0.1.
#   scripts/web.sh [--port N]     build, then serve on http://127.0.0.1:N/ (default 8080)
#   scripts/web.sh --build-only   build without serving
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
port=8080
serve=true
while [ $# -gt 0 ]; do
  case "$1" in
    --build-only) serve=false ;;
    --port) port=${2:?--port needs a number}; shift ;;
    --port=*) port=${1#--port=} ;;
    -h|--help) sed -n '2,7p' "$0"; exit 0 ;;
    *) echo "web.sh: unknown argument $1" >&2; exit 2 ;;
  esac
  shift
done
out=$root/build-web
jobs=${BRIMFOLD_WEB_JOBS:-$(nproc 2>/dev/null || echo 2)}
export BRIMFOLD_WEB_JOBS=$jobs
# Debian's emscripten: its optimiser finds the distribution's JavaScript modules this way, and
# it runs on the distribution's Python.
export NODE_PATH=/usr/share/nodejs EMSDK_PYTHON=/usr/bin/python3

bash scripts/web/setup.sh
bash scripts/web/deps.sh "$out/deps"

# The fonts the game loads, at the paths it loads them from; the one for Chinese, Japanese and
# Korean keeps only the letters the game's texts use.
fonts=$out/fonts
mkdir -p "$fonts/dejavu" "$fonts/quicksand" "$fonts/wqy"
cp -u /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf "$fonts/dejavu/"
cp -u /usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf "$fonts/quicksand/"
if [ ! -f "$fonts/wqy/wqy-microhei.ttc" ] || [ assets/strings/strings.json -nt "$fonts/wqy/wqy-microhei.ttc" ]; then
  /usr/bin/python3 -c 'import json,sys; print("".join(sorted(set(open(sys.argv[1],encoding="utf-8").read()))))' \
    assets/strings/strings.json > "$fonts/letters.txt"
  /usr/bin/python3 -m fontTools.subset /usr/share/fonts/truetype/wqy/wqy-microhei.ttc --font-number=0 --text-file="$fonts/letters.txt" \
    --output-file="$fonts/wqy/wqy-microhei.ttc" 2>/dev/null
fi

launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
emcmake cmake -S . -B "$out/obj" -DCMAKE_BUILD_TYPE=Release "${launcher[@]}" \
  -DCMAKE_UNITY_BUILD=ON -DCMAKE_UNITY_BUILD_BATCH_SIZE=16 \
  -DBRIMFOLD_WEB_DEPS="$out/deps/prefix" -DBRIMFOLD_WEB_FONTS="$fonts" -DBRIMFOLD_WEB_OUT="$out" >/dev/null
cmake --build "$out/obj" -j "$jobs"
cp web/index.html "$out/index.html"
# Compressed copies for the server: what a player downloads.
for f in index.html game.js game.wasm game.data; do
  gzip -9 -k -f -n "$out/$f"
done
# The browser test checks the page against this mark: nothing it is made of may be newer.
touch "$out/built"
echo "web: the game is in $out ($(du -ch "$out"/*.gz | tail -1 | cut -f1) to download)"

if [ "$serve" = true ]; then
  echo "web: play at http://127.0.0.1:$port/"
  exec /usr/bin/python3 scripts/web/serve.py --root "$out" --port "$port"
fi
