#!/usr/bin/env bash
# Runs every fuzz target of the fuzz build for SECONDS (default 20), all at
# once, each over a scratch corpus started from its seeds. Fails when any
# target finds a crash, a leak or undefined behaviour.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-20}
build=build/fuzz/fuzz
json_cases=externals/vorn/vorn/tests/json/data/json/test_parsing

# Seed folders by target; targets without seeds start from nothing.
declare -A seeds=(
  [fuzz_vorn_json]=$json_cases
  [fuzz_vorn_jsonx]=$json_cases
  [fuzz_vorn_help]=externals/vorn/vorn/tests/app/data/help
  [fuzz_vorn_archives]=externals/vorn/vorn/tests/crypto/data/zip
  [fuzz_vorn_ico]=externals/vorn/vorn/tests/gui/wx/drawing/data/ico
  [fuzz_vorn_svg]=externals/vorn/vorn/tests/gui/wx/drawing/data/svg
)

work=$(mktemp -d "${TMPDIR:-/tmp}/kestal-fuzz-XXXXXX")
trap 'rm -rf "$work"' EXIT

pids=()
names=()
for target in "$build"/fuzz_*; do
  [ -x "$target" ] || continue
  name=$(basename "$target")
  corpus="$work/$name"
  mkdir -p "$corpus"
  if [ -n "${seeds[$name]:-}" ]; then
    cp "${seeds[$name]}"/* "$corpus"/
  fi
  (cd "$work" && "$OLDPWD/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
     -artifact_prefix="$work/$name-" "$corpus" >"$work/$name.log" 2>&1) &
  pids+=($!)
  names+=("$name")
done

failed=0
for i in "${!pids[@]}"; do
  if wait "${pids[$i]}"; then
    echo "${names[$i]}: $(grep -o 'Done [0-9]* runs' "$work/${names[$i]}.log" || echo done)"
  else
    echo "${names[$i]}: FAILED" >&2
    tail -n 40 "$work/${names[$i]}.log" >&2
    failed=1
  fi
done
exit "$failed"
