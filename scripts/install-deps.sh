#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing need (apt-get; sudo when not root).
set -euo pipefail

packages=(
    build-essential cmake pkg-config gzip
    libsdl2-dev libx11-dev libpng-dev libgif-dev
    console-data
    libgtest-dev libgmock-dev libbenchmark-dev
    xvfb xauth imagemagick
    clang libclang-rt-14-dev
)

missing=()
for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
echo "Installing: ${missing[*]}" >&2
"${sudo[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
