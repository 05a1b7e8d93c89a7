#!/usr/bin/env bash
# Fails when a C or C++ file of ours differs from what clang-format makes of
# it (the style is .clang-format at the root). With --fix, formats them.
set -euo pipefail
cd "$(dirname "$0")/.."

mapfile -t files < <(git ls-files '*.h' '*.cpp' '*.c' ':!:cmake/tests/data/*')
if [ "${1:-}" = "--fix" ]; then
  clang-format -i "${files[@]}"
else
  clang-format --dry-run --Werror "${files[@]}"
fi
