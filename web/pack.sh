#!/usr/bin/env bash
# The page's packaged folder, made from a desktop build's: the same files, smaller for a first load
# over the network. Sounds go from WAV to Ogg/Vorbis (the data records name the new files), the
# art's SVG sources stay behind, its pictures take a palette where pngquant finds one that keeps
# them as they look (quality 70-95; otherwise they stay as they are), and the CJK font keeps only the characters the game's own texts use
# (with kana, CJK punctuation and full-width forms); its five faces stay one collection, and
# fonts/full-faces.txt names where the whole one lies beside the page. Debian's
# python3 (with python3-fonttools) joins the faces.
#   web/pack.sh FROM TO
set -euo pipefail
from="$1"
to="$2"
here="$(cd "$(dirname "$0")" && pwd)"
rm -rf "$to.tmp"
mkdir -p "$to.tmp"
(cd "$from" && find . -type f ! -name '*.svg' ! -name 'NotoSansCJK-Regular.ttc' ! -path './sounds/*.wav' -print0 |
  xargs -0 cp --parents -t "$to.tmp")
mkdir -p "$to.tmp/sounds"
for wav in "$from"/sounds/*.wav; do
  name="$(basename "${wav%.wav}")"
  sndfile-convert -vorbis "$wav" "$to.tmp/sounds/$name.ogg" >/dev/null
done
sed -i 's|\(sounds/[A-Za-z0-9_]*\)\.wav|\1.ogg|g' "$to.tmp/data/sounds.json"
# Exit 99 is pngquant's "no palette keeps the quality": the picture stays as it was.
find "$to.tmp/art" -name '*.png' -print0 |
  xargs -0 -P "$(nproc)" -n 8 pngquant --force --ext .png --quality=70-95 --speed 3 --skip-if-larger || true
if [ -f "$from/fonts/NotoSansCJK-Regular.ttc" ]; then
  /usr/bin/python3 "$here/subset_cjk.py" "$from/fonts/NotoSansCJK-Regular.ttc" "$to.tmp/fonts/NotoSansCJK-Regular.ttc" \
    "$from"
  # The whole collection lies beside the page (web/CMakeLists.txt puts it there): the game fetches
  # it when a text needs a character the cut lacks, or a CJK language is chosen.
  echo "NotoSansCJK-Regular.ttc fonts-full/NotoSansCJK-Regular.ttc" >"$to.tmp/fonts/full-faces.txt"
fi
rm -rf "$to"
mv "$to.tmp" "$to"
