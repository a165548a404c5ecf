#!/usr/bin/env bash
# Installs what the build, the tests and the demo need on Debian 12, skipping what is present.
# As root it installs; otherwise it prints the apt command and stops.
set -euo pipefail

packages=(
    build-essential cmake ninja-build pkg-config
    libcairo2-dev libfontconfig-dev libfreetype-dev libsqlite3-dev zlib1g-dev libopenal-dev
    googletest libgtest-dev libgmock-dev libbenchmark-dev
    fonts-liberation2 fonts-dejavu-core fonts-dseg
    espeak-ng sox
)

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -ne 0 ]; then
    echo "Missing packages. Install them with:" >&2
    echo "  sudo apt-get update && sudo apt-get install -y ${missing[*]}" >&2
    exit 1
fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq --no-install-recommends "${missing[@]}"
