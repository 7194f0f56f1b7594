#!/usr/bin/env bash
# Installs what is missing, builds, and starts Drowsel 3.1 in a window. Settings live in the per-user
# directory ($XDG_DATA_HOME/drowsel, by default ~/.local/share/drowsel), seeded from the shipped
# files only where a file is missing. Extra arguments go to drowsel.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
build=build/release
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DDROWSEL_TESTS=OFF -DDROWSEL_BENCHMARKS=OFF >/dev/null
cmake --build "$build" -j "$(nproc)" --target drowsel
home="${XDG_DATA_HOME:-$HOME/.local/share}/drowsel"
mkdir -p "$home"
for file in data/*; do
    name=$(basename "$file")
    [ -e "$home/$name" ] || install -m 0600 "$file" "$home/$name"
done
exec "$build/drowsel" --dir "$home" "$@"
