#!/usr/bin/env bash
# Installs what is missing, builds the program and starts the server.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
build=${VELDRIN_BUILD_DIR:-build}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --parallel "$(nproc)"
server="$build/src/server/Veldrin5Server"
if [ ! -x "$server" ]; then
  echo "Built; the server program does not exist yet."
  exit 0
fi
exec "$server" "$@"
