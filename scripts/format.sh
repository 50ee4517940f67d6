#!/usr/bin/env bash
# Formats the tracked C++ sources with .clang-format (Debian's clang-format).
#   scripts/format.sh          rewrites the files in place
#   scripts/format.sh --check  changes nothing; fails, naming each file and line, when a file is not formatted
set -euo pipefail
cd "$(dirname "$0")/.."

command -v clang-format >/dev/null || bash scripts/setup.sh
mode=(-i)
if [ "${1:-}" = "--check" ]; then
  mode=(--dry-run -Werror)
elif [ $# -gt 0 ]; then
  echo "usage: scripts/format.sh [--check]" >&2
  exit 2
fi
git ls-files -z '*.cpp' '*.h' '*.hpp' '*.c' | xargs -0 -r -n 40 -P "$(nproc)" clang-format --style=file "${mode[@]}"
