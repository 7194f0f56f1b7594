#!/usr/bin/env bash
# Renders the gallery with the headless front-end: a PNG of the main menu and of a settings screen,
# and a PNG and a short GIF of each saver that is built. The start time and the keys are fixed, so
# every run gives the same pictures.
#
#   tools/gallery.sh [--only LETTERS] DROWSEL OUTPUT_DIR
#
# --only G renders only the menu, the settings screen and saver G (a quick check). The recorder
# writes whole frames; ImageMagick's frame optimisation keeps only what changed, which makes the
# GIFs a fraction of the size.
set -euo pipefail

only=ABCDEFGHIJ
if [ "${1:-}" = --only ]; then
    only=$2
    shift 2
fi
if [ $# -ne 2 ]; then
    echo "usage: $0 [--only LETTERS] DROWSEL OUTPUT_DIR" >&2
    exit 2
fi
drowsel=$1
output=$2
largest_gif=$((1024 * 1024))

# Each saver's letter in the main menu and its file name.
savers=(
    "A mirrored-ii" "B menagerie" "C night-moon" "D crazy-circles-iii" "E time-display"
    "F trigonometry-ii" "G spirals" "H squares" "I screen-message" "J razaduz-uziru-ro"
)

data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
cp "$(dirname "$0")/../data/"* "$data/"
mkdir -p "$output"

# Runs the program from the main menu with a script of keys; the rest are --shot/--record options.
render() {
    local keys=$1 until=$2
    shift 2
    local status=0
    "$drowsel" --headless --dir "$data" --start-time 21:30:00 --keys "$keys" --until "$until" "$@" \
        >/dev/null || status=$?
    [ "$status" -eq 3 ] || { echo "gallery: drowsel ended with status $status" >&2; exit 1; }
}

render "" 3 --shot "2.5:$output/main-menu.png"
render "1:k 2.5:d" 4 --shot "3.5:$output/settings.png"

for entry in "${savers[@]}"; do
    read -r letter name <<<"$entry"
    [[ $only == *"$letter"* ]] || continue
    # A saver that is not built yet is left out.
    "$drowsel" --headless --dir "$data" --saver "$letter" --until 0 >/dev/null 2>&1 || [ $? -eq 3 ] || continue
    render "1:$(tr 'A-Z' 'a-z' <<<"$letter")" 12 --shot "11:$output/$name.png" --record "6-9:$data/$name.gif"
    convert "$data/$name.gif" -layers Optimize "$output/$name.gif"
    size=$(stat -c %s "$output/$name.gif")
    if [ "$size" -ge "$largest_gif" ]; then
        echo "gallery: $name.gif is $size bytes, over 1 MB" >&2
        exit 1
    fi
    echo "$name: $output/$name.png, $output/$name.gif ($size bytes)"
done
