#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test.
#   --sanitize  the same suite built with AddressSanitizer and UndefinedBehaviorSanitizer
#               into $VELDRIN_SANITIZE_BUILD_DIR (default: build-asan); any report fails it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh --checks

run_suite() {
  QT_QPA_PLATFORM=offscreen ctest --test-dir "$1" --output-on-failure --no-tests=error \
      --parallel "${VELDRIN_JOBS:-$(nproc)}" --timeout 300
}

case "${1:-}" in
  "")
    bash scripts/build.sh
    run_suite "${VELDRIN_BUILD_DIR:-build}"
    ;;
  --sanitize)
    build=${VELDRIN_SANITIZE_BUILD_DIR:-build-asan}
    supp=$PWD/scripts/sanitizers
    # Address and leak reports go to files, so that one from a program that a test
    # starts is not lost; undefined-behaviour reports always go to stderr.
    reports=$PWD/$build/sanitizer-reports
    rm -rf "$reports"
    mkdir -p "$reports"
    # Set before the build as well: test discovery runs each test program.
    export ASAN_OPTIONS="halt_on_error=1:detect_leaks=1:strict_string_checks=1:check_initialization_order=1:suppressions=$supp/asan.supp:log_path=$reports/asan"
    export LSAN_OPTIONS="suppressions=$supp/lsan.supp:print_suppressions=0"
    export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
    # -O1 -g1 keeps the sanitizer build and run within the CI time while reports
    # still name file and line.
    status=0
    VELDRIN_BUILD_DIR=$build bash scripts/build.sh -DVELDRIN_SANITIZE=ON \
        "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -g1 -DNDEBUG" \
        "-DCMAKE_C_FLAGS_RELWITHDEBINFO=-O1 -g1 -DNDEBUG" || status=$?
    [ "$status" -ne 0 ] || run_suite "$build" || status=$?
    for report in "$reports"/*; do
      [ -e "$report" ] || continue
      echo "== Sanitizer report $report:"
      cat "$report"
      status=1
    done
    # The log of every test's output, with that of the programs it started.
    if grep -n ": runtime error: " "$build/Testing/Temporary/LastTest.log" 2>/dev/null; then
      echo "== Undefined behaviour reported: see $build/Testing/Temporary/LastTest.log"
      status=1
    fi
    exit "$status"
    ;;
  *)
    echo "usage: $0 [--sanitize]" >&2
    exit 2
    ;;
esac
