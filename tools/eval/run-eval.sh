#!/usr/bin/env bash
# Measures beatmap-from against the demo songs' own notes and, in the same run, aubio's command-line
# tools: beat F-measure (±70 ms), onset F-measure (±50 ms), BPM error, seconds per minute of audio.
# usage: tools/eval/run-eval.sh [BUILD_DIR] [DEMO_DIR] [--annotated DIR] [--known DIR] [--essentia NODE_MODULES]
# (tools/eval/run-real-eval.sh runs the real-music and known-grid sets.)
# The demo set is written into DEMO_DIR first when it is not there (a few minutes, once).
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/../.." && pwd)"
BUILD="${1:-$ROOT/build/ci}"
DEMO="${2:-$BUILD/eval-demo}"
shift $(( $# > 2 ? 2 : $# ))

if ! command -v aubiotrack >/dev/null || ! command -v aubioonset >/dev/null; then
  echo "run-eval: installing aubio-tools (the peer)" >&2
  SUDO=""; if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  $SUDO apt-get install -y -qq --no-install-recommends aubio-tools >&2
fi
cmake --build "$BUILD" --target beatbound-content beatbound-eval >&2
if [ ! -f "$DEMO/config_list_song_1.0.0.txt" ]; then
  "$BUILD/tools/content/beatbound-content" demo "$DEMO" >&2
fi
exec "$BUILD/tools/eval/beatbound-eval" "$DEMO" "$@"
