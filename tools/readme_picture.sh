#!/usr/bin/env bash
# Remakes docs/eyes.png, the README's contact sheet of the example eyes: builds the module with
# the Maya and mayaUsd stand-ins over a real OpenUSD with imaging (as test.sh --real-usd does, in
# build-realusd/, or $OCELON_BUILD), runs the session on the example scene with --images, and
# keeps its sheet, whose right column Storm draws.
#   bash tools/readme_picture.sh [DIR]   DIR: the OpenUSD install folder (its pxrConfig.cmake),
#                                        default $OCELON_OPENUSD
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
pxr=$(cd "${1:-${OCELON_OPENUSD:?give the OpenUSD install folder or set OCELON_OPENUSD}}" && pwd)
[ -f "$pxr/pxrConfig.cmake" ] || { echo "readme_picture.sh: no pxrConfig.cmake in $pxr" >&2; exit 2; }
# What the OpenUSD targets link, and pngquant to keep the picture small.
bash "$root/tools/deps.sh" libtbb-dev libosd-dev libx11-dev libxext-dev libsm-dev libice-dev \
    pngquant

build="${OCELON_BUILD:-$root/build-realusd}"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DOCELON_MAYA=standin -DOCELON_USD=system "-Dpxr_DIR=$pxr" \
    -DOCELON_WARNINGS_AS_ERRORS=ON -DOCELON_BUILD_BENCHMARKS=OFF
cmake --build "$build" --parallel "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
env -u MAYA_PLUG_IN_PATH -u PXR_PLUGINPATH_NAME MAYA_MODULE_PATH="$build/module" \
    "$build/module/bin/ocelon_session" --output "$work/eyes.usda" --images "$work" | tee "$work/log"
grep -q "drawn by Storm" "$work/log" || {
    echo "readme_picture.sh: this build draws no USD pictures (OpenUSD without imaging?)" >&2
    exit 1
}
mkdir -p "$root/docs"
pngquant --force --strip --quality 70-95 --output "$root/docs/eyes.png" "$work/eyes.png"
echo "wrote $root/docs/eyes.png ($(stat -c %s "$root/docs/eyes.png") bytes)"
