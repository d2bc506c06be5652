#!/usr/bin/env bash
# What the browser build needs from the distribution: the compiler, the browser for the tests,
# the tools that build the libraries from their source packages, and the sources' entry in
# apt's lists. Safe to run again.
set -euo pipefail
PACKAGES=(emscripten chromium nodejs npm autoconf automake libtool tcl dpkg-dev python3-fonttools ccache gzip)
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO=sudo

# Source packages come from the same suites as the installed ones.
list=/etc/apt/sources.list.d/brimfold-deb-src.sources
if ! grep -rqs '^Types:.*deb-src' /etc/apt/sources.list.d/ && ! grep -qs '^deb-src' /etc/apt/sources.list; then
  main=/etc/apt/sources.list.d/debian.sources
  [ -f "$main" ] || { echo "web: no $main to take the suites from; add a deb-src entry by hand" >&2; exit 1; }
  sed 's/^Types:.*/Types: deb-src/' "$main" | $SUDO tee "$list" >/dev/null
  $SUDO apt-get update -qq
fi

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
# The machine's own node may stand in for the distribution's.
if command -v node >/dev/null && command -v npm >/dev/null; then
  missing=("${missing[@]/nodejs/}")
  missing=("${missing[@]/npm/}")
fi
read -r -a missing <<< "${missing[*]}"
if [ ${#missing[@]} -gt 0 ]; then
  echo "web: installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
