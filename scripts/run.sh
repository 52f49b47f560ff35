#!/usr/bin/env bash
# Installs what is missing, builds the server and the launcher and starts the server.
set -euo pipefail
cd "$(dirname "$0")/.."
VELDRIN_TARGETS="Veldrin5Server veldrin5" bash scripts/build.sh
exec "${VELDRIN_BUILD_DIR:-build}/src/server/Veldrin5Server" "$@"
