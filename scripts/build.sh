#!/usr/bin/env bash
# Installs what is missing and builds everything into $VELDRIN_BUILD_DIR (default: build).
# Arguments go to CMake's configure step; $VELDRIN_JOBS caps the parallel jobs (default: all cores).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
build=${VELDRIN_BUILD_DIR:-build}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
cmake --build "$build" --parallel "${VELDRIN_JOBS:-$(nproc)}"
