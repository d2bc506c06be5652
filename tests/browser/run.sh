#!/usr/bin/env bash
# The browser test (CTest "BrowserGame"): runs the studio server with the game's tuning file,
# serves the built page on 127.0.0.1 and plays it in headless Chromium (game.test.mjs). The
# page is built beforehand (scripts/test.sh does, or scripts/web.sh --build-only); a missing
# page, or one older than what it is made of, fails the test.  run.sh STUDIO_PROGRAM
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
program=${1:?usage: run.sh STUDIO_PROGRAM}
mark=$root/build-web/built
if [ ! -f "$mark" ]; then
  echo "BrowserGame: the page is not built; build it with: bash scripts/web.sh --build-only" >&2
  exit 1
fi
newer=$(cd "$root" && find CMakeLists.txt cmake src web assets scripts/web.sh scripts/web -type f -newer "$mark" -print -quit)
if [ -n "$newer" ]; then
  echo "BrowserGame: the page is older than $newer; build it again with: bash scripts/web.sh --build-only" >&2
  exit 1
fi
(cd "$here" && { [ -d node_modules/puppeteer-core ] || npm ci --no-audit --no-fund --silent; })

work=$(mktemp -d)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT
mkdir -p "$work/studio" "$work/shots"
cp "$root/assets/scene/tuning_record.xml" "$work/studio/Brimfold3D_XML_CONSTANTS_Android.xml"
echo '{}' > "$work/studio/remote_config.json"
"$program" --serve "$work/studio" --port 0 > "$work/studio.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do grep -q "^Studio server" "$work/studio.log" && break; sleep 0.1; done
studio=$(sed -n 's/^Studio server for .* at \(http[^ ]*\) .*/\1/p' "$work/studio.log")
[ -n "$studio" ] || { cat "$work/studio.log"; exit 1; }
port=$(/usr/bin/python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])')
BRIMFOLD_SERVE_QUIET=1 /usr/bin/python3 "$root/scripts/web/serve.py" --root "$root/build-web" --port "$port" \
  --forward "$studio" > "$work/serve.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do grep -q "^serving" "$work/serve.log" && break; sleep 0.1; done
origin=http://127.0.0.1:$port
# The page reaches the studio server on its own origin.
url="$origin/?arg=--tuning-server&arg=$origin&arg=--remote-config-server&arg=$origin"
shots=${BRIMFOLD_BROWSER_SHOTS:-$work/shots}
mkdir -p "$shots"
node "$here/game.test.mjs" "$url" "$shots"
