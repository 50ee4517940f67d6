#!/usr/bin/env bash
# Sets up the machine, builds everything and runs the whole test suite.
#   scripts/test.sh          the CI build (warnings as errors)
#   scripts/test.sh asan     the same suite under AddressSanitizer + UndefinedBehaviorSanitizer
set -euo pipefail
cd "$(dirname "$0")/.."

preset="${1:-ci}"
bash scripts/setup.sh
python3 scripts/check_layers.py
cmake --preset "$preset"
cmake --build --preset "$preset" --parallel "$(nproc)"
export BB_LOG_QUIET=1 SDL_AUDIODRIVER=dummy
ctest --preset "$preset" --parallel "$(nproc)"
