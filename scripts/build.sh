#!/usr/bin/env bash
# Installs what is missing and builds everything into $VELDRIN_BUILD_DIR (default: build).
# Arguments go to CMake's configure step; $VELDRIN_JOBS caps the parallel jobs (default: all cores);
# $VELDRIN_TARGETS, when set, names the only targets to build.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
build=${VELDRIN_BUILD_DIR:-build}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
# shellcheck disable=SC2086 # the target names are words
cmake --build "$build" --parallel "${VELDRIN_JOBS:-$(nproc)}" ${VELDRIN_TARGETS:+--target $VELDRIN_TARGETS}
