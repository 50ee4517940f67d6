#!/usr/bin/env bash
# Sets up the machine, builds everything and runs the whole test suite.
#   scripts/test.sh          the CI build (warnings as errors)
#   scripts/test.sh asan     the same suite under AddressSanitizer + UndefinedBehaviorSanitizer
#   scripts/test.sh tsan     the same suite under ThreadSanitizer
#   scripts/test.sh arm64    the suite cross-built for arm64 and run under qemu-user
#   scripts/test.sh web      the browser build (scripts/web.sh) and its end-to-end test in headless
#                            Chromium, against the desktop release build
# BB_JOBS sets how many compile and test jobs run at once (default: every core).
set -euo pipefail
cd "$(dirname "$0")/.."

preset="${1:-ci}"
jobs="${BB_JOBS:-$(nproc)}"
if [ "$preset" = web ]; then
  bash scripts/setup.sh
  bash scripts/web.sh
  cmake --build --preset release --parallel "$jobs" --target beatbound beatbound-content
  cd web/test
  exec node --test --test-concurrency=1 e2e.test.mjs
fi
if [ "$preset" = arm64 ]; then bash scripts/setup.sh arm64; else bash scripts/setup.sh; fi
python3 scripts/check_layers.py
bash scripts/format.sh --check
cmake --preset "$preset"
cmake --build --preset "$preset" --parallel "$jobs"
# The linter over what changed since the last whole clean run (a whole run is too long for CI).
if [ "$preset" = "ci" ]; then bash scripts/lint.sh --changed; fi
export BB_LOG_QUIET=1 SDL_AUDIODRIVER=dummy
# A parameterised case must say which case it is (a PrintTo or a name generator), not only a number
# and a dump of its bytes.
if ctest --preset "$preset" -N | grep -E '/[0-9]+ +# GetParam\(\) = [0-9]+-byte object'; then
  echo "test.sh: the cases above are named by bytes; give their case type a PrintTo or a name generator" >&2
  exit 1
fi
# The CI run also fuzzes each reader of outside input for a few seconds on its corpus (before the
# suite, so the suite's summary is the run's last word).
if [ "$preset" = "ci" ]; then bash scripts/fuzz.sh "${BB_FUZZ_SECONDS:-5}"; fi
ctest --preset "$preset" --parallel "$jobs"
