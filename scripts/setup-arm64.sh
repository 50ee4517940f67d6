#!/usr/bin/env bash
# The arm64 cross build's machine set-up (scripts/setup.sh arm64 runs it): Debian's cross
# compilers, the arm64 copies of the libraries through multiarch, qemu-user, and a binfmt entry
# so that an arm64 test can start the arm64 game. Idempotent.
set -euo pipefail
cd "$(dirname "$0")/.."
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive

# Multiarch packages: installed beside the x86-64 ones.
ARM64_LIBS=(
  libsdl2-dev libepoxy-dev libegl-dev libgles-dev libegl-mesa0 libgl1-mesa-dri
  libfreetype-dev libharfbuzz-dev libfribidi-dev libutf8proc-dev libsndfile1-dev
  libcurl4-openssl-dev libssl-dev libsqlite3-dev libkissfft-dev libhiredis-dev libcpp-httplib-dev
  libgtest-dev libgmock-dev libbenchmark-dev
)
# Not multiarch in Debian: their arm64 files would replace the x86-64 package, so they are
# unpacked into build/arm64-overlay instead (the toolchain file looks there).
OVERLAY_DEBS=(libunibreak1 libunibreak-dev libmcrypt4 libmcrypt-dev)

if ! dpkg --print-foreign-architectures | grep -qx arm64; then
  $SUDO dpkg --add-architecture arm64
  $SUDO apt-get update -qq
fi
missing=()
for p in crossbuild-essential-arm64 qemu-user-static "${ARM64_LIBS[@]/%/:arm64}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "setup arm64: installing ${missing[*]}"
  $SUDO apt-get update -qq
  # Never at the cost of a native package: a plan that removes one is refused.
  if $SUDO apt-get install -s -y --no-install-recommends "${missing[@]}" | grep -q '^Remv'; then
    echo "setup arm64: installing ${missing[*]} would remove native packages; refused" >&2
    exit 1
  fi
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

overlay=build/arm64-overlay
if [ ! -f "$overlay/.done" ]; then
  rm -rf "$overlay"
  mkdir -p "$overlay/debs"
  (cd "$overlay/debs" && apt-get download "${OVERLAY_DEBS[@]/%/:arm64}" 2>/dev/null)
  for d in "$overlay"/debs/*.deb; do dpkg-deb -x "$d" "$overlay"; done
  # Point the unpacked pkg-config files at the overlay; one folder for the toolchain to name.
  mkdir -p "$overlay/usr/lib/aarch64-linux-gnu/pkgconfig"
  for pc in "$overlay"/usr/lib/pkgconfig/*.pc; do
    [ -f "$pc" ] || continue
    sed "s|^prefix=/usr\$|prefix=$PWD/$overlay/usr|" "$pc" >"$overlay/usr/lib/aarch64-linux-gnu/pkgconfig/$(basename "$pc")"
  done
  touch "$overlay/.done"
fi

# An arm64 program that starts another (the end-to-end tests start the game) needs the kernel to
# hand arm64 files to qemu. The F flag opens the emulator now, so it works inside containers too.
binfmt=/proc/sys/fs/binfmt_misc
if [ ! -e "$binfmt/qemu-aarch64" ]; then
  [ -e "$binfmt/register" ] || $SUDO mount -t binfmt_misc binfmt_misc "$binfmt" 2>/dev/null || true
  if [ -w "$binfmt/register" ] || [ -n "$SUDO" ]; then
    sed 's|:[^:]*:[^:]*$|:/usr/bin/qemu-aarch64-static:F|' /usr/lib/binfmt.d/qemu-aarch64.conf |
      $SUDO tee "$binfmt/register" >/dev/null || true
  fi
  [ -e "$binfmt/qemu-aarch64" ] || echo "setup arm64: no binfmt entry for arm64; tests that start the game will fail" >&2
fi
