#!/usr/bin/env bash
# Installs the Debian packages the build needs; with --checks also those the checks need.
# Does nothing when all are present.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev
  libsqlite3-dev libzip-dev zlib1g-dev libsodium-dev libgtest-dev
  fonts-liberation fonts-liberation2
)
check_packages=(clang xvfb openbox xdotool poppler-utils)

case "${1:-}" in
  "") ;;
  --checks) packages+=("${check_packages[@]}") ;;
  *) echo "usage: $0 [--checks]" >&2; exit 2 ;;
esac

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
