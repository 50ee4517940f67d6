#!/usr/bin/env bash
# The beat analysis on music it was not made with, in one run: the real-music set (game music from
# Debian's packages, against Essentia's multi-feature tracker, aubio beside it) and the known-grid set
# (demo-synth songs at 60 to 200 BPM, a tempo change, a drift and a silent middle, against their own
# notes, with aubio and Essentia beside it). The first run builds both sets (some minutes; about 750 MB
# of packages are downloaded and removed again); later runs reuse them.
# usage: tools/eval/run-real-eval.sh [BUILD_DIR]
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/../.." && pwd)"
BUILD="${1:-$ROOT/build/ci}"
MUSIC="$BUILD/eval-music"
KNOWN="$BUILD/eval-known"
"$ROOT/tools/eval/setup-real-music.sh" "$MUSIC" >&2
cmake --build "$BUILD" --target beatbound-eval >&2
echo "# Real music"
"$BUILD/tools/eval/beatbound-eval" --real "$MUSIC"
echo
echo "# Known grid"
"$BUILD/tools/eval/beatbound-eval" --known "$KNOWN" --essentia "$MUSIC/node/node_modules"
