#!/usr/bin/env bash
# Installs every Debian package the build, the game and the tests need.
# Idempotent: when everything is present it only checks and returns.
#   scripts/setup.sh          the native build, the game and the tests
#   scripts/setup.sh arm64    also the arm64 cross build: cross compilers, the arm64 libraries and
#                             qemu-user to run the suite
set -euo pipefail
cd "$(dirname "$0")/.."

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

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

if [ "${1:-}" = arm64 ]; then bash scripts/setup-arm64.sh; fi
