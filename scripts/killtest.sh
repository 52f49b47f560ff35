#!/usr/bin/env bash
# Kill-at-random: builds the kill test into $VELDRIN_BUILD_DIR (default: build) and runs
# it with the given number of kills of each kind of write (default 300). For each kind a
# child writes over and over and is killed with SIGKILL at random moments; after each
# kill the file must be there and whole, pass its checks and hold each operation whole or
# not at all. On a failure the files are kept and the seed is printed: --seed N repeats
# the same operations, --kind NAME runs one kind.
#   scripts/killtest.sh [kills] [--seed N] [--kind NAME]
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
build=${VELDRIN_BUILD_DIR:-build}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --target veldrin_killtest --parallel "$(nproc)"
export QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8
exec "$build/tests/killtest/veldrin_killtest" "${1:-300}" "${@:2}"
