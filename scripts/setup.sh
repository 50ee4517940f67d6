#!/usr/bin/env bash
# Installs every Debian package the build, the game and the tests need.
# Idempotent: when everything is present it only checks and returns.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config git clang clang-format clang-tidy ccache
  libgtest-dev libgmock-dev libbenchmark-dev
  libsdl2-dev libepoxy-dev libegl-dev libgles-dev libegl-mesa0 libgl1-mesa-dri mesa-utils
  libfreetype-dev libharfbuzz-dev libfribidi-dev libunibreak-dev libutf8proc-dev
  fonts-noto-core fonts-noto-cjk fonts-font-awesome
  libstb-dev libsndfile1-dev libcurl4-openssl-dev nlohmann-json3-dev libssl-dev
  libsqlite3-dev libcpp-httplib-dev libkissfft-dev libmcrypt-dev
  libhiredis-dev redis-server redis-tools wrk
  aubio-tools
  librsvg2-bin python3 xauth xvfb
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "setup: installing ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
