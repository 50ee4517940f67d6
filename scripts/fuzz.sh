#!/usr/bin/env bash
# Builds the fuzz targets (the fuzz preset: clang, libFuzzer, ASan + UBSan) and runs each on its
# committed corpus for a few seconds. New inputs go to a scratch folder, so the corpus in the tree
# only changes when someone copies a finding into it.
#   scripts/fuzz.sh [SECONDS]   seconds per target (default 5)
set -euo pipefail
cd "$(dirname "$0")/.."

seconds="${1:-5}"
targets=(beatmap catalogue cipher content_names text_codecs input_script leaderboard_answer leaderboard_request
  game_config)
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz --parallel "${BB_JOBS:-$(nproc)}" --target "${targets[@]/#/fuzz_}"

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
findings=build/fuzz/findings   # an input that breaks a target is kept here
mkdir -p "$findings"
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
for target in "${targets[@]}"; do
  mkdir -p "$scratch/$target"
  echo "fuzz: $target for ${seconds}s"
  # -timeout: one input may take at most 10 s; -rss_limit_mb bounds memory.
  "build/fuzz/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix="$findings/$target-" "$scratch/$target" "fuzz/corpus/$target" 2>"$scratch/$target.log" || {
    tail -40 "$scratch/$target.log"
    echo "fuzz: $target failed; the input is in $(ls -t "$findings/$target-"* 2>/dev/null | head -1)"
    exit 1
  }
  tail -1 "$scratch/$target.log"
done
