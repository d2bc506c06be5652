#!/usr/bin/env bash
# Installs every Debian package the game, its tests and its tools need. Safe to run again:
# it only calls the package manager when something is missing.
set -euo pipefail

PACKAGES=(
  build-essential cmake pkg-config git
  libgtest-dev libgmock-dev libbenchmark-dev
  libsdl2-dev libsdl2-mixer-dev libepoxy-dev libglm-dev libbullet-dev libimgui-dev
  fonts-dejavu-core fonts-quicksand fonts-wqy-microhei libstb-dev libsqlite3-dev libsodium-dev libpugixml-dev
  libcurl4-openssl-dev libcpp-httplib-dev libpq-dev postgresql nlohmann-json3-dev libcli11-dev libtinygltf-dev
  xvfb xauth libgl1-mesa-dri tzdata
)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null || { echo "setup: installing ${missing[*]} needs root or sudo" >&2; exit 1; }
  SUDO=sudo
fi
echo "setup: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
