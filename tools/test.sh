#!/usr/bin/env bash
# Sets up, builds and runs the whole test suite.
#   bash tools/test.sh                  against the stand-in hosts, in build/
#   bash tools/test.sh --sanitize       the same with AddressSanitizer + UndefinedBehaviorSanitizer,
#                                       in build-asan/
#   bash tools/test.sh --real-usd DIR   the Maya and mayaUsd stand-ins over the real OpenUSD
#                                       installed in DIR (its pxrConfig.cmake), in build-realusd/
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

build="$root/build"
extra=()
deps=()
case "${1:-}" in
    "") ;;
    --sanitize)
        build="$root/build-asan"
        extra=(-DOCELON_SANITIZE=ON -DOCELON_BUILD_BENCHMARKS=OFF)
        # The leak check's tracking of dynamic TLS blocks (__tls_get_addr) misreads glibc 2.36's
        # and now and then crashes its tracer at exit ("DTLS ... Tracer caught signal 11"); without
        # it, memory held only from a dynamic TLS block would show as a leak, none is missed.
        export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:strict_string_checks=1:intercept_tls_get_addr=0"
        export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
        # The leak check at exit stops every thread; with llvmpipe's worker threads alive its
        # tracer now and then crashes, so the software rasteriser draws on the calling thread.
        export LP_NUM_THREADS=0
        ;;
    --real-usd)
        pxr=$(cd "${2:?--real-usd needs the OpenUSD install folder}" && pwd)
        [ -f "$pxr/pxrConfig.cmake" ] || { echo "test.sh: no pxrConfig.cmake in $pxr" >&2; exit 2; }
        build="$root/build-realusd"
        extra=(-DOCELON_MAYA=standin -DOCELON_USD=system "-Dpxr_DIR=$pxr"
               -DOCELON_WARNINGS_AS_ERRORS=ON -DOCELON_BUILD_BENCHMARKS=OFF)
        # What the OpenUSD targets link (offscreen GL is in the base list).
        deps=(libtbb-dev libosd-dev libx11-dev libxext-dev libsm-dev libice-dev)
        ;;
    *) echo "usage: test.sh [--sanitize | --real-usd DIR]" >&2; exit 2 ;;
esac
bash "$root/tools/deps.sh" "${deps[@]}"

jobs=$(nproc)
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${extra[@]}"
cmake --build "$build" --parallel "$jobs"
ctest --test-dir "$build" --output-on-failure --parallel "$jobs"
