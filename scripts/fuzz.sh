#!/usr/bin/env bash
# Builds the fuzz targets (clang, libFuzzer, AddressSanitizer, UndefinedBehaviorSanitizer)
# into $VELDRIN_FUZZ_BUILD_DIR (default: build-fuzz) and runs each one for the given number
# of seconds (default 60), starting from its seeds in fuzz/seeds/. Inputs that found new
# paths are kept in <build>/corpus/, a crash as <build>/crashes/<target>-crash-*; the
# script fails when any target fails.
#   scripts/fuzz.sh [seconds] [target...]     e.g. scripts/fuzz.sh 10, scripts/fuzz.sh 300 ini
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-60}
[ $# -gt 0 ] && shift
case "$seconds" in
  '' | *[!0-9]*) echo "usage: scripts/fuzz.sh [seconds] [target...]" >&2; exit 2 ;;
esac
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(ini automation conversions names prices trs quotes sdf vdx zip package restore update tickers subscription portfolioindex library locator weblinks repair)

bash scripts/install-deps.sh --checks
if ! command -v clang++ >/dev/null; then
  echo "scripts/fuzz.sh: clang++ is missing (Debian package clang)" >&2
  exit 1
fi

build=${VELDRIN_FUZZ_BUILD_DIR:-build-fuzz}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DVELDRIN_FUZZ=ON >/dev/null
cmake --build "$build" --target fuzz --parallel "$(nproc)"

export QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8
export ASAN_OPTIONS=${ASAN_OPTIONS:-abort_on_error=1:detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
mkdir -p "$build/crashes"
failed=()
for target in "${targets[@]}"; do
  corpus="$build/corpus/$target"
  mkdir -p "$corpus"
  log="$build/fuzz-$target.log"
  # Database files are larger than the text inputs: their seeds are whole small libraries.
  case "$target" in
    library | locator | weblinks | repair) max_len=65536 ;;
    *) max_len=4096 ;;
  esac
  echo "== fuzz_$target: $seconds s"
  if "$build/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len="$max_len" \
      -print_final_stats=1 -artifact_prefix="$build/crashes/$target-" \
      "$corpus" "fuzz/seeds/$target" >"$log" 2>&1; then
    grep -E '^stat::(number_of_executed_units|new_units_added)|^#[0-9]+ +DONE' "$log" || true
  else
    failed+=("$target")
    tail -n 60 "$log"
  fi
done

if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz targets failed: ${failed[*]} (inputs in $build/crashes/, logs in $build/fuzz-*.log)" >&2
  exit 1
fi
echo "fuzz targets passed: ${targets[*]}"
