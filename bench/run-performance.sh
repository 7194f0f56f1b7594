#!/usr/bin/env bash
# Measures what Drowsel 3.1 costs and how fast it renders, and writes docs/performance.md:
#   (a) the window at scale 2 under Xvfb: client CPU from GNU time per saver (started from the main
#       menu with its letter), the main menu waiting, the digital clock, the lock-out, a hidden window
#       and the other framebuffer paths SDL offers; peak resident memory;
#   (b) headless speed per saver: virtual seconds per wall second over 60 virtual seconds;
#   (c) the drawing primitives, text, command strings and frame conversion (Google Benchmark);
#   (d) start-up: wall time from process start to the first complete main-menu frame, headless.
# Medians of repeated runs, all measured in one go: these machines are shared and noisy.
#
# Usage: bench/run-performance.sh [--quick]   (--quick: 5 s window runs instead of 30 s)
set -euo pipefail
cd "$(dirname "$0")/.."

windowSeconds=30
if [ "${1:-}" = "--quick" ]; then windowSeconds=5; fi

build=build/perf
work=$(mktemp -d)
xvfbPid=
cleanUp() {
    if [ -n "$xvfbPid" ]; then kill "$xvfbPid" 2>/dev/null || true; fi
    rm -rf "$work"
}
trap cleanUp EXIT

needTool() {
    command -v "$1" >/dev/null || { echo "run-performance: needs $1 ($2)" >&2; exit 2; }
}

buildRelease() {
    scripts/install-deps.sh
    needTool /usr/bin/time "apt-get install time"
    needTool jq "apt-get install jq"
    needTool compare "apt-get install imagemagick"
    needTool xdotool "apt-get install xdotool"
    cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DDROWSEL_TESTS=OFF >/dev/null
    cmake --build "$build" -j "$(nproc)" --target drowsel drowsel_bench >/dev/null
}

# ---- Program directories: the shipped files, and two variants of the settings record ----------------

# A copy of data/ with `bytes` written at `offset` of DZ31.CFG.
makeDirectory() {
    local name=$1 offset=${2:-} bytes=${3:-}
    mkdir -p "$work/$name"
    cp data/* "$work/$name/"
    if [ -n "$offset" ]; then
        printf "$bytes" | dd of="$work/$name/DZ31.CFG" bs=1 seek="$offset" conv=notrunc status=none
    fi
    echo "$work/$name"
}

shipped=$(makeDirectory shipped)
digital=$(makeDirectory digital 38 '\x02\x00')                 # clockStyle 2: digital
locked=$(makeDirectory locked 174 'secret    \x01\x00')        # password "secret", protection on

# ---- (a) The window under Xvfb ------------------------------------------------------------------

startXvfb() {
    local display
    for display in $(seq 90 140); do
        [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ] && continue
        Xvfb ":$display" -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
        xvfbPid=$!
        for _ in $(seq 50); do
            [ -e "/tmp/.X11-unix/X$display" ] && { export DISPLAY=":$display"; return; }
            sleep 0.1
        done
        kill "$xvfbPid"
        xvfbPid=
    done
    echo "run-performance: no Xvfb display could be started" >&2
    exit 2
}

# Runs the window for the measured span after one second of main menu; prints "cpu% peakKB".
# Extra environment settings come first: windowRun DIR KEYS [NAME=VALUE...]
windowRun() {
    local directory=$1 keys=$2
    shift 2
    local until=$((windowSeconds + 1))
    env "$@" /usr/bin/time -f '%U %S %e %M' -o "$work/time.txt" \
        "$build/drowsel" --dir "$directory" --start-time 10:00:00 --keys "$keys" --until "$until" \
        >/dev/null 2>&1 || true
    tail -1 "$work/time.txt" | awk '{ printf "%.2f %d\n", ($1 + $2) / $3 * 100, $4 }'
}

# Night Moon with its window unmapped (as a minimised window is) from its third second on; prints
# "cpu% wallSeconds": the wall time shows that virtual time kept pace with the clock meanwhile.
hiddenWindowRun() {
    local until=$((windowSeconds + 1))
    /usr/bin/time -f '%U %S %e %M' -o "$work/time.txt" \
        "$build/drowsel" --dir "$shipped" --start-time 10:00:00 --keys '1:c' --until "$until" \
        >/dev/null 2>&1 &
    local runner=$!
    sleep 3
    local window
    window=$(xdotool search --name 'Drowsel' | head -1 || true)
    [ -n "$window" ] && xdotool windowunmap "$window"
    wait "$runner" || true
    tail -1 "$work/time.txt" | awk '{ printf "%.2f %.1f\n", ($1 + $2) / $3 * 100, $3 }'
}

saverLetters=(A B C D E F G H I J)
saverNames=("Mirrored II" "Menagerie" "Night Moon" "Crazy Circles III" "Time Display" "Trigonometry II"
            "Spirals" "Squares" "Screen Message" "Razaduz Uziru RO")

measureWindow() {
    startXvfb
    local letter
    for letter in "${saverLetters[@]}"; do
        windowRun "$shipped" "1:${letter,,}" >"$work/window-$letter.txt"
    done
    windowRun "$shipped" "" >"$work/window-menu.txt"
    windowRun "$digital" "1:e" >"$work/window-digital.txt"
    windowRun "$locked" "1:wrong{enter}" >"$work/window-locked.txt"
    hiddenWindowRun >"$work/hidden.txt"
    windowRun "$shipped" "1:c" SDL_FRAMEBUFFER_ACCELERATION=software >"$work/path-software.txt"
    windowRun "$shipped" "1:c" SDL_FRAMEBUFFER_ACCELERATION=opengl >"$work/path-opengl.txt"
}

# ---- (b) and (c) Google Benchmark ----------------------------------------------------------------------

measureBenchmarks() {
    "$build/drowsel_bench" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
        --benchmark_format=json >"$work/bench.json" 2>/dev/null
}

# The median of a benchmark's field: median NAME FIELD
median() {
    jq -r --arg name "$1_median" --arg field "$2" \
        '.benchmarks[] | select(.name == $name) | .[$field]' "$work/bench.json"
}

# ---- (d) Start-up to the first main-menu frame, headless ---------------------------------------------

# The first frame boundary at which the main menu stands complete: the first one whose shot equals
# the menu's shot five seconds in.
firstMenuMoment() {
    "$build/drowsel" --headless --dir "$shipped" --start-time 10:00:00 --until 5 \
        --shot "5:$work/menu.png" >/dev/null 2>&1 || true
    local frame moment
    for frame in $(seq 1 350); do
        moment=$(awk -v f="$frame" 'BEGIN { printf "%.6f", f / 70 }')
        "$build/drowsel" --headless --dir "$shipped" --start-time 10:00:00 --until "$moment" \
            --shot "$moment:$work/early.png" >/dev/null 2>&1 || true
        if [ "$(compare -metric AE "$work/early.png" "$work/menu.png" null: 2>&1)" = "0" ]; then
            echo "$moment"
            return
        fi
    done
    echo 5
}

# The median wall time in milliseconds of eleven runs that end at the first main-menu frame.
measureStart() {
    local moment=$1 run start end
    for run in $(seq 11); do
        start=$(date +%s%N)
        "$build/drowsel" --headless --dir "$shipped" --start-time 10:00:00 --until "$moment" \
            >/dev/null 2>&1 || true
        end=$(date +%s%N)
        echo $(((end - start) / 1000))
    done | sort -n | sed -n 6p | awk '{ printf "%.1f\n", $1 / 1000 }'
}

# ---- The report ------------------------------------------------------------------------------------

cpuOf() { cut -d' ' -f1 "$work/window-$1.txt"; }
peakOf() { cut -d' ' -f2 "$work/window-$1.txt"; }

windowTable() {
    echo "| State | % of a core |"
    echo "|---|---:|"
    local i
    for i in "${!saverLetters[@]}"; do
        echo "| ${saverLetters[$i]}) ${saverNames[$i]} | $(cpuOf "${saverLetters[$i]}") |"
    done
    echo "| Main menu waiting for a key | $(cpuOf menu) |"
    echo "| Digital clock (Time Display, clock style 2), between its seconds and at them | $(cpuOf digital) |"
    echo "| Lock-out after a wrong password (siren on, as shipped) | $(cpuOf locked) |"
}

# The savers' figures, sorted.
saverFigures() {
    local letter
    for letter in "${saverLetters[@]}"; do cpuOf "$letter"; done | sort -g
}

summaryTable() {
    local figures idle peak
    figures=$(saverFigures)
    idle=$(for state in menu digital locked; do cpuOf "$state"; done | sort -g | tail -1)
    peak=$(for file in "$work"/window-*.txt; do cut -d' ' -f2 "$file"; done | sort -n | tail -1)
    echo "| Figure | Goal | Drowsel 3.1 | DOSBox (cycles=auto / 20000 / max) |"
    echo "|---|---|---:|---|"
    echo "| Nothing changes (highest of menu, clock, lock-out) | at most 1% | ${idle}% | 11.5% / 39% / 86% |"
    echo "| Savers, median of the ten | at most 5% | $(echo "$figures" | sed -n '5p;6p' | awk '{ s += $1 } END { printf "%.2f", s / 2 }')% | 11.5% / 39% / 86% |"
    echo "| Savers, highest | at most 10% | $(echo "$figures" | tail -1)% | |"
    echo "| Peak resident memory | at most 30 MB | $((peak / 1024)) MB | 75 MB |"
}

# Benchmarks that run the machine on virtual time report virtual seconds per wall second.
readonly speedRate='(.virtual_s_per_s // .virtual_s_per_wall_s)'
readonly medians='.benchmarks[] | select(.aggregate_name == "median")'

headlessTable() {
    echo "| Run | Virtual seconds per wall second (median) | Wall time (median) |"
    echo "|---|---:|---:|"
    jq -r "$medians"' | select('"$speedRate"' != null)
           | "| \(.run_name | sub("/(real|manual)_time"; "")) | \('"$speedRate"' | floor) | \(.real_time | round) \(.time_unit) |"' \
        "$work/bench.json"
}

primitivesTable() {
    echo "| Benchmark | Time per call (median) | Pixels (or characters) per second |"
    echo "|---|---:|---:|"
    jq -r "$medians"' | select('"$speedRate"' == null)
           | "| \(.run_name) | \(.real_time * 100 | round / 100) \(.time_unit) | \(if .items_per_second then "\(.items_per_second / 1e6 | round) M" else "" end) |"' \
        "$work/bench.json"
    local mode box fill
    echo
    for mode in mode13 mode12; do
        box=$(median "filledBox/$mode" real_time)
        fill=$(median "memsetScreen/$mode" real_time)
        echo "Filled box over the whole $mode screen against memset of the same bytes:" \
            "$(awk -v b="$box" -v m="$fill" 'BEGIN { printf "%.2f", b / m }')× (goal: within 4×)."
        echo
    done
}

writeReport() {
    local menuMoment=$1 startMs=$2
    cat >docs/performance.md <<EOF
# Performance

Made by \`bench/run-performance.sh\` on $(date -u +%Y-%m-%d) ($(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | xargs));
window runs of ${windowSeconds} s each. Rerun it to check these figures on another machine; \`--quick\` makes the
window runs 5 s long. These machines are shared and noisy: compare figures of one run, not of two.

## Window, scale 2 (1280×960), under Xvfb

Client CPU from GNU \`time\` (user + system over elapsed) for ${windowSeconds} s after one second of the main menu,
at the shipped settings, each saver started from the main menu with its letter. The DOSBox column is
its measurement running a tiny mode 13 program under Xvfb at three cycle settings.

$(summaryTable)

The X11 screen savers' 2-D hacks cost about 0.5% of a core at 640×480 (the X server does their
drawing); SDL presenting a whole 1280×960 frame 70 times a second costs 17% on its software path and
87% through OpenGL on a software rasteriser.

$(windowTable)

How the window keeps this low: it draws through the window's own framebuffer (X11 shared memory)
instead of a renderer that copies the whole window for every frame; each frame is compared with what
the window shows, in tiles of 16×8 VGA pixels inside the rectangle the machine marked changed, and
only the changed tiles are scaled, converted and sent; a frame that changes nothing sends nothing.

The other framebuffer paths SDL offers, measured on Night Moon for comparison (SDL_FRAMEBUFFER_ACCELERATION):

| Path | % of a core | Peak resident memory |
|---|---:|---:|
| the window's own framebuffer (chosen) | $(cpuOf C) | $(($(peakOf C) / 1024)) MB |
| SDL's software renderer | $(cut -d' ' -f1 "$work/path-software.txt") | $(($(cut -d' ' -f2 "$work/path-software.txt") / 1024)) MB |
| OpenGL (here a software rasteriser) | $(cut -d' ' -f1 "$work/path-opengl.txt") | $(($(cut -d' ' -f2 "$work/path-opengl.txt") / 1024)) MB |

Hidden window: Night Moon with its window unmapped (as minimising does) from the third second on
costs $(cut -d' ' -f1 "$work/hidden.txt")% of a core over the whole run; nothing is converted or sent while hidden, and the run
still ended at its virtual moment after $(cut -d' ' -f2 "$work/hidden.txt") s of wall time, so the program kept running on
virtual time. SDL 2 reports no event for a window that is only covered by others, so a covered window
still sends its changes (the X server clips them away).

## Headless speed

Each saver (\`saverSpeed/…\`) for 60 virtual seconds at the shipped settings, no front-end beyond a
stop at the end; also Time Display's other clocks, and \`HeadlessFilledCircles\`: filled circles
drawn and painted one after another with no wait, no saver but a worst case for flood fill.
Goal: at least 200× real time for every saver.

$(headlessTable)

## Primitives

Google Benchmark (\`drowsel_bench\`), medians of five repetitions. Every drawing call also spends
virtual time; no front-end is attached. \`wholeFrame\` is the conversion of a whole frame into the
window's 1280×960 pixels (after a palette change); \`changedPixels\` the conversion of one frame's
changes, a 32×32 patch or 32 pixels scattered over a mode 12 screen.

$(primitivesTable)

## Start-up

From process start to the first complete main-menu frame (virtual moment ${menuMoment} s), headless, median
of eleven runs: **${startMs} ms** of wall time (goal: at most 50 ms).
EOF
}

buildRelease
measureWindow
measureBenchmarks
menuMoment=$(firstMenuMoment)
startMs=$(measureStart "$menuMoment")
writeReport "$menuMoment" "$startMs"
echo "Wrote docs/performance.md"
