#!/usr/bin/env bash
# Runs clang-tidy (Debian's) with .clang-tidy over the C++ sources, using the compile database of
# the ci preset. Fails on any finding.
#   scripts/lint.sh            every source under src/, tools/, tests/, bench/ and server/
#   scripts/lint.sh FILE...    only these sources
#   scripts/lint.sh --mark     every source; when all are clean, records the commit in scripts/lint-base
#   scripts/lint.sh --changed  only the sources that changed, or include a file that changed, since the
#                              commit in scripts/lint-base (needs a built tree for the include records)
# A whole run costs about 45 CPU-minutes, too much for CI on a small machine; CI runs --changed, and
# a whole run with --mark is made before each stop.
set -euo pipefail
cd "$(dirname "$0")/.."

command -v run-clang-tidy >/dev/null || bash scripts/setup.sh
[ -f build/ci/compile_commands.json ] || cmake --preset ci >/dev/null
mark=0
if [ "${1:-}" = "--changed" ]; then
  base=$(cat scripts/lint-base)
  mapfile -t files < <(python3 scripts/lint_scope.py build/ci "$base")
  if [ ${#files[@]} -eq 0 ]; then echo "lint: no source changed since ${base:0:12}"; exit 0; fi
  echo "lint: ${#files[@]} sources changed since ${base:0:12}"
elif [ "${1:-}" = "--mark" ]; then
  mark=1
  mapfile -t files < <(git ls-files 'src/*.cpp' 'tools/*.cpp' 'tests/*.cpp' 'bench/*.cpp' 'server/*.cpp')
elif [ $# -gt 0 ]; then
  files=("$@")
else
  mapfile -t files < <(git ls-files 'src/*.cpp' 'tools/*.cpp' 'tests/*.cpp' 'bench/*.cpp' 'server/*.cpp')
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
if [ "$status" -eq 0 ]; then
  echo "lint: ${#files[@]} sources clean"
  if [ "$mark" -eq 1 ]; then
    # Only a committed tree is a base: the record names what was linted.
    if [ -n "$(git status --porcelain --untracked-files=no -- . ':!scripts/lint-base')" ]; then
      echo "lint: uncommitted changes; scripts/lint-base left as it was" >&2
    else
      git rev-parse HEAD >scripts/lint-base
      echo "lint: scripts/lint-base = $(cat scripts/lint-base); commit it"
    fi
  fi
else echo "lint: findings above" >&2; fi
exit "$status"
