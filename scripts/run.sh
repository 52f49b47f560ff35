#!/usr/bin/env bash
# Installs what is missing, builds the program and starts the server.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
exec "${VELDRIN_BUILD_DIR:-build}/src/server/Veldrin5Server" "$@"
