#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ with clang and runs each for SECONDS (default 60), starting
# from the shipped files, a few hand-made inputs and the kept inputs of fuzz/corpus/<target>/.
# Fails when any target finds a fault; the input that found it is left in <build>/findings/<target>/,
# to be kept under fuzz/corpus/<target>/ once the fault is fixed. The build directory is build/fuzz
# unless DROWSEL_FUZZ_BUILD names another.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
build=${DROWSEL_FUZZ_BUILD:-build/fuzz}

cmake -S . -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDROWSEL_FUZZ=ON \
    -DDROWSEL_TESTS=OFF -DDROWSEL_BENCHMARKS=OFF >/dev/null
cmake --build "$build" -j "$(nproc)" --target fuzzers

# Starting inputs. The first byte of most inputs steers the entry (see tests/support/FuzzEntries.h).
seeds="$build/seeds"
rm -rf "$seeds"
mkdir -p "$seeds"/{LogoReaderFuzzer,PaletteFilesFuzzer,SettingsFuzzer,CommandStringFuzzer,PromptedInputFuzzer,KeyScriptFuzzer}
cp data/DZ31.PCX "$seeds/LogoReaderFuzzer/shipped"
{ printf '\xbf'; cat data/D31_EVA1.PAL; } >"$seeds/PaletteFilesFuzzer/shipped"
{ printf '\x00'; cat data/DZ31.CFG; } >"$seeds/SettingsFuzzer/shipped"
printf '\x04C4R10D10L10U10' >"$seeds/CommandStringFuzzer/box"
printf '\x03TA45F20L40E20NU5BR3TA-90C2G7H7' >"$seeds/CommandStringFuzzer/turned"
printf '\x00-12\r\x00K\x00Mhunter\b\x1b\rwords, and more\r' >"$seeds/PromptedInputFuzzer/editing"
printf '\x3c40000\r+7\r' >"$seeds/PromptedInputFuzzer/range"
printf '1:d 20:{space*5} 25:k 0.5:{{x{f12}{enter}' >"$seeds/KeyScriptFuzzer/items"

export ASAN_OPTIONS=abort_on_error=1:detect_leaks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
summary="$build/summary.txt"
: >"$summary"
failed=()
for fuzzer in "$build"/fuzz/*Fuzzer; do
    target=$(basename "$fuzzer")
    work="$build/work/$target"
    findings="$build/findings/$target"
    mkdir -p "$work" "$findings"
    kept=()
    [ -d "fuzz/corpus/$target" ] && kept=("fuzz/corpus/$target")
    log="$build/$target.log"
    echo "Fuzzing $target for $seconds s" >&2
    if "$fuzzer" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 -print_final_stats=1 \
        -artifact_prefix="$findings/" "$work" "$seeds/$target" "${kept[@]}" >"$log" 2>&1; then
        result=passed
    else
        result=FAILED
        failed+=("$target")
        tail -n 40 "$log" >&2
    fi
    runs=$(grep -o 'stat::number_of_executed_units: [0-9]*' "$log" | grep -o '[0-9]*$' || echo '?')
    printf '%s %s s %s executions %s\n' "$target" "$seconds" "$runs" "$result" | tee -a "$summary" >&2
done
if [ ${#failed[@]} -ne 0 ]; then
    echo "Faults found by: ${failed[*]} (inputs in $build/findings/)" >&2
    exit 1
fi
