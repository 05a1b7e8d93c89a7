#!/usr/bin/env bash
# Installs the dependencies, builds the release configuration and starts the designer.
set -euo pipefail
cd "$(dirname "$0")"

./scripts/install-deps.sh

cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)"

designer=build/release/designer/app/Kestal
if [ ! -x "$designer" ]; then
  echo "Kestal: the designer's start-up is not built yet." >&2
  exit 1
fi
exec "$designer" "$@"
