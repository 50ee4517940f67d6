#!/usr/bin/env bash
# Builds the real-music set of the eval in DIR: the tracks listed in real-music.txt, taken from
# Debian's game-data packages (downloaded with apt-get, unpacked into DIR, never installed), and
# beside each NAME.ogg the reference beats of Essentia's multi-feature tracker (NAME.essentia.beats)
# and aubio's (NAME.aubio.beats). Nothing of it is committed; the packages take about 750 MB while
# it runs and are removed at the end. Tracks already done are kept.
# usage: tools/eval/setup-real-music.sh [DIR]
set -euo pipefail
HERE="$(cd "$(dirname "$0")" && pwd)"
ROOT="$(cd "$HERE/../.." && pwd)"
DIR="${1:-$ROOT/build/ci/eval-music}"
LIST="$HERE/real-music.txt"
ESSENTIA_VERSION="0.1.3"
JOBS="${EVAL_JOBS:-4}"
mkdir -p "$DIR"
DIR="$(cd "$DIR" && pwd)"

SUDO=""; if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
missing=()
for tool in sox:sox aubiotrack:aubio-tools node:nodejs npm:npm; do
  command -v "${tool%%:*}" >/dev/null || missing+=("${tool##*:}")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "setup-real-music: installing ${missing[*]}" >&2
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" libsox-fmt-all >&2
fi
if [ ! -d "$DIR/node/node_modules/essentia.js" ]; then
  echo "setup-real-music: installing essentia.js $ESSENTIA_VERSION into $DIR/node" >&2
  mkdir -p "$DIR/node"
  npm install --prefix "$DIR/node" --no-save --no-audit --no-fund "essentia.js@$ESSENTIA_VERSION" >&2
fi

# name package path: the list without comments and the style column.
tracks="$(grep -v '^#' "$LIST" | awk 'NF >= 3 { print $1, $2, $3 }')"
packages="$(awk '{ print $2 }' <<<"$tracks" | sort -u)"
mkdir -p "$DIR/debs" "$DIR/unpacked"
for package in $packages; do
  todo=0
  while read -r name pkg _; do
    [ "$pkg" = "$package" ] && [ ! -f "$DIR/$name.ogg" ] && todo=1
  done <<<"$tracks"
  [ "$todo" = 1 ] || continue
  echo "setup-real-music: $package" >&2
  (cd "$DIR/debs" && apt-get download -qq "$package" >&2)
  deb="$(ls "$DIR/debs/${package}_"*.deb | head -n 1)"
  paths=()
  while read -r name pkg path; do
    [ "$pkg" = "$package" ] && paths+=("./$path")
  done <<<"$tracks"
  dpkg-deb --fsys-tarfile "$deb" | tar -x -C "$DIR/unpacked" "${paths[@]}"
  while read -r name pkg path; do
    [ "$pkg" = "$package" ] && cp "$DIR/unpacked/$path" "$DIR/$name.ogg"
  done <<<"$tracks"
  rm -f "$deb"
done
rm -rf "$DIR/debs" "$DIR/unpacked"

# The references, a few tracks at a time (Essentia takes some 15 s a track).
reference() {
  local dir="$1" name="$2" js="$3"
  if [ ! -s "$dir/$name.essentia.beats" ]; then
    NODE_PATH="$dir/node/node_modules" node "$js" "$dir/$name.ogg" >"$dir/$name.essentia.beats.part"
    mv "$dir/$name.essentia.beats.part" "$dir/$name.essentia.beats"
  fi
  if [ ! -s "$dir/$name.aubio.beats" ]; then
    aubiotrack -i "$dir/$name.ogg" >"$dir/$name.aubio.beats.part" 2>/dev/null
    mv "$dir/$name.aubio.beats.part" "$dir/$name.aubio.beats"
  fi
  echo "setup-real-music: $name" >&2
}
export -f reference
awk '{ print $1 }' <<<"$tracks" |
  xargs -P "$JOBS" -I{} bash -c 'reference "$0" "$1" "$2"' "$DIR" {} "$HERE/essentia-beats.js"
echo "$DIR"
