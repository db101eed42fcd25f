#!/usr/bin/env bash
# Sets up, builds and installs the module into install/, then runs one whole session of the
# plug-ins on the example scene (load, draw, export, discover), writing the exported scene and the
# pictures of the eyes (out/eyes.png, a contact sheet of them) to out/. Where a real OpenUSD with
# Storm is found (OCELON_OPENUSD, else the one shared beside the checkout), the session runs on
# the Maya and mayaUsd stand-ins over it, so the sheet also has Storm's pictures of the exported
# eyes; otherwise it runs on the stand-in hosts alone.
#   bash tools/quickstart.sh [scene.ma] [ocelon_session options]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/tools/deps.sh"

build="$root/build"
prefix="$root/install"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build" --parallel "$(nproc)"
cmake --install "$build" --prefix "$prefix" >/dev/null

openusd="${OCELON_OPENUSD:-}"
if [ -z "$openusd" ] && [ -f "$root/../shared/openusd/pxrConfig.cmake" ]; then
    openusd=$(cd "$root/../shared/openusd" && pwd)
fi

mkdir -p "$root/out"
if [ -n "$openusd" ]; then
    echo "quickstart: the session runs over the OpenUSD in $openusd"
    bash "$root/tools/deps.sh" libtbb-dev libosd-dev libx11-dev libxext-dev libsm-dev libice-dev
    real="$root/build-realusd"
    cmake -S "$root" -B "$real" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DOCELON_MAYA=standin -DOCELON_USD=system "-Dpxr_DIR=$openusd" -DOCELON_BUILD_BENCHMARKS=OFF
    cmake --build "$real" --parallel "$(nproc)" --target ocelon_session ocelon_node \
        ocelon_usdwriter ocelon_ndr mayaUsdPlugin ocelon_examples
    env -u MAYA_PLUG_IN_PATH -u PXR_PLUGINPATH_NAME MAYA_MODULE_PATH="$real/module" \
        "$real/module/bin/ocelon_session" --output "$root/out/eyes.usda" --images "$root/out" "$@"
else
    MAYA_MODULE_PATH="$prefix" "$prefix/bin/ocelon_session" --output "$root/out/eyes.usda" \
        --images "$root/out" "$@"
fi
