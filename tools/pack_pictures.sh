#!/usr/bin/env bash
# Recompresses the game's PNG pictures without loss (zopflipng, from Debian's zopfli package),
# keeping a file only where the new one is smaller. Run it after tools/make_pictures.py or
# `brimfold --render-icons` have written new pictures:
#   bash tools/pack_pictures.sh [FILE.png …]     (default: every PNG under assets/)
set -euo pipefail
cd "$(dirname "$0")/.."
command -v zopflipng >/dev/null || { echo "pack_pictures: needs zopflipng (apt-get install zopfli)" >&2; exit 1; }
[ $# -gt 0 ] || set -- $(find assets -name '*.png' | sort)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
before=0 after=0
for png in "$@"; do
  zopflipng -y -m --keepchunks=none "$png" "$scratch/out.png" >/dev/null
  old=$(stat -c %s "$png") new=$(stat -c %s "$scratch/out.png")
  before=$((before + old))
  if [ "$new" -lt "$old" ]; then
    cp "$scratch/out.png" "$png"
    after=$((after + new))
  else
    after=$((after + old))
  fi
done
echo "pack_pictures: $# pictures, $before bytes → $after bytes"
