#!/usr/bin/env bash
# Runs clang-tidy (Debian's) with .clang-tidy over the C++ sources, using the compile database of
# the ci preset. Fails on any finding.
#   scripts/lint.sh            every source under src/, tools/, tests/ and bench/
#   scripts/lint.sh FILE...    only these sources
set -euo pipefail
cd "$(dirname "$0")/.."

command -v run-clang-tidy >/dev/null || bash scripts/setup.sh
[ -f build/ci/compile_commands.json ] || cmake --preset ci >/dev/null
if [ $# -gt 0 ]; then
  files=("$@")
else
  mapfile -t files < <(git ls-files 'src/*.cpp' 'tools/*.cpp' 'tests/*.cpp' 'bench/*.cpp')
fi
log=$(mktemp)
trap 'rm -f "$log"' EXIT
# The database carries gcc's flags: clang does not know some (-Wshadow=local), and its own warnings
# under -Werror are the compiler's business, not the linter's. The cipher's tables are computed at
# compile time in more steps than clang allows by default.
status=0
run-clang-tidy -p build/ci -quiet -j "$(nproc)" -extra-arg=-Wno-unknown-warning-option -extra-arg=-Wno-error \
  -extra-arg=-fconstexpr-steps=100000000 \
  "${files[@]/#/^$PWD/}" >"$log" 2>&1 || status=$?
grep -v -E '^[0-9]+ warnings?( and [0-9]+ errors?)? generated\.$|^Suppressed [0-9]+ warnings|^Use -header-filter|^clang-tidy-[0-9]+ |^Running clang-tidy|^$' "$log" || true
if [ "$status" -eq 0 ]; then echo "lint: ${#files[@]} sources clean"; else echo "lint: findings above" >&2; fi
exit "$status"
