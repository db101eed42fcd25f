#!/usr/bin/env bash
# Builds the readers' libFuzzer targets with clang, AddressSanitizer and UndefinedBehaviorSanitizer
# in build-fuzz/, and runs each one for a bounded time on seeds gathered from the project's files.
# Fails on any crash, leak, timeout or sanitizer report; the input that caused it is kept in
# build-fuzz/fuzz/artifacts/.
#   bash tools/fuzz.sh [SECONDS [TARGET...]]   seconds per target (default 60); the targets
#                                             named, else all five
# OCELON_FUZZ_BUILD names another build folder, OCELON_FUZZ_JOBS the build's parallel jobs.
# OCELON_FUZZ_SEED sets the fuzzers' random seed (default 1, so that a run can be repeated).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds="${1:-60}"
shift $(($# > 0 ? 1 : 0))
targets=(scene_file_fuzz usda_fuzz fragment_xml_fuzz plug_info_fuzz module_file_fuzz)
[ $# -eq 0 ] || targets=("$@")
build=$(realpath -m "${OCELON_FUZZ_BUILD:-$root/build-fuzz}")
jobs="${OCELON_FUZZ_JOBS:-$(nproc)}"

bash "$root/tools/deps.sh" clang libclang-rt-14-dev

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DOCELON_FUZZ=ON \
    -DOCELON_MAYA=standin -DOCELON_USD=standin -DOCELON_BUILD_TESTS=OFF -DOCELON_BUILD_BENCHMARKS=OFF
cmake --build "$build" --target "${targets[@]}" --parallel "$jobs"

work="$build/fuzz"
dicts="$root/tests/fuzz/dictionaries"
mkdir -p "$work/artifacts"

# Seeds: every project file of the kind a target reads.
seeds_of() {
    case "$1" in
        scene_file_fuzz) git -C "$root" ls-files '*.ma' ;;
        usda_fuzz) git -C "$root" ls-files '*.usda' ;;
        fragment_xml_fuzz) git -C "$root" ls-files 'ocelon_node/fragments/*.xml' ;;
        plug_info_fuzz) git -C "$root" ls-files '*plugInfo.json' '*plugInfo.json.in' ;;
        module_file_fuzz) git -C "$root" ls-files '*.mod' '*.mod.in' ;;
    esac
}
dict_of() {
    case "$1" in
        scene_file_fuzz) echo "$dicts/maya_ascii.dict" ;;
        usda_fuzz) echo "$dicts/usda.dict" ;;
        fragment_xml_fuzz) echo "$dicts/fragment_xml.dict" ;;
        plug_info_fuzz) echo "$dicts/plug_info.dict" ;;
        module_file_fuzz) echo "$dicts/maya_module.dict" ;;
    esac
}

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:strict_string_checks=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
failed=()
summary=()
for t in "${targets[@]}"; do
    seeds="$work/$t/seeds"
    corpus="$work/$t/corpus"  # kept between runs; the seeds are gathered anew each time
    rm -rf "$seeds"
    mkdir -p "$seeds" "$corpus"
    while IFS= read -r f; do
        cp "$root/$f" "$seeds/$(echo "$f" | tr / _)"
    done < <(seeds_of "$t")
    log="$work/$t/log.txt"
    echo "fuzz: $t for ${seconds}s ($(ls "$seeds" | wc -l) seeds)"
    status=0
    (cd "$work/$t" && "$work/bin/$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -print_final_stats=1 -close_fd_mask=3 -seed="${OCELON_FUZZ_SEED:-1}" -dict="$(dict_of "$t")" \
        -artifact_prefix="$work/artifacts/$t-" "$corpus" "$seeds") >"$log" 2>&1 || status=$?
    done_line=$(grep -E '^#[0-9]+[[:space:]]+DONE' "$log" | tail -n 1 || true)
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
    cov=$(echo "$done_line" | sed -n 's/.*cov: \([0-9]*\).*/\1/p')
    ft=$(echo "$done_line" | sed -n 's/.*ft: \([0-9]*\).*/\1/p')
    corp=$(echo "$done_line" | sed -n 's/.*corp: \([0-9]*\).*/\1/p')
    if [ "$status" -ne 0 ] || [ -z "$done_line" ]; then
        failed+=("$t")
        summary+=("$(printf '%-18s FAILED (exit %s), log %s' "$t" "$status" "$log")")
        grep -E 'ERROR:|runtime error|Test unit written|SUMMARY' "$log" | head -n 20 || true
        # The run closes the target's own output (-close_fd_mask): the kept input runs once more
        # with it, so that the log also has what the target said.
        artifact=$(sed -n 's/.*Test unit written to \(.*\)$/\1/p' "$log" | tail -n 1)
        if [ -n "$artifact" ] && [ -f "$artifact" ]; then
            {
                echo "fuzz: $t run again on $artifact with its own output"
                (cd "$work/$t" && "$work/bin/$t" -timeout=10 -rss_limit_mb=2048 "$artifact") 2>&1 ||
                    true
            } >>"$log"
        fi
    else
        summary+=("$(printf '%-18s %10s runs  cov %6s  ft %6s  corpus %5s' \
            "$t" "${runs:-?}" "$cov" "$ft" "$corp")")
    fi
done

echo "fuzz: executions and coverage per target (${seconds}s each)"
printf '  %s\n' "${summary[@]}"
if [ ${#failed[@]} -ne 0 ]; then
    echo "fuzz: ${#failed[@]} target(s) failed: ${failed[*]}; reproducers in $work/artifacts/" >&2
    exit 1
fi
