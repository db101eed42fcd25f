#!/usr/bin/env bash
# The build a studio runs against the real SDKs (README, "Building against the real SDKs"), with the
# stand-in Maya and mayaUsd in their place, installed over a real OpenUSD as prefixes laid out as a
# Maya devkit and a mayaUsd installation. Configures a fresh build with the README's command,
# builds and installs the module, runs the installed session tool on the example scene with the
# stand-in Maya as host, and requires the session to pass and its export to equal
# tests/tools/fixtures/eyes.usda (whose texture paths are relative to the export, beside module/).
#   bash tools/system_build.sh [OPENUSD_DIR]
# The OpenUSD is OPENUSD_DIR, else OCELON_OPENUSD, else ../shared/openusd beside the checkout;
# without one the build is not run. OCELON_JOBS sets the build's parallel jobs (default: nproc).
# Everything is in build-system/: maya/ and mayausd/ (the prefixes), build/ (the fresh build),
# module/ (its install), eyes.usda (the export). The stand-ins come from build-realusd/
# (tools/test.sh --real-usd) when it has them over the same OpenUSD, else from hosts/.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

openusd="${1:-${OCELON_OPENUSD:-}}"
if [ -z "$openusd" ] && [ -f "$root/../shared/openusd/pxrConfig.cmake" ]; then
    openusd="$root/../shared/openusd"
fi
if [ -z "$openusd" ]; then
    echo "system_build: no OpenUSD found (give its folder or set OCELON_OPENUSD);" \
         "the build against the system SDKs was not run" >&2
    exit 0
fi
openusd=$(cd "$openusd" && pwd)
if [ ! -f "$openusd/pxrConfig.cmake" ]; then
    echo "system_build: no pxrConfig.cmake in $openusd" >&2
    exit 2
fi

# What the OpenUSD targets link.
bash "$root/tools/deps.sh" libtbb-dev libosd-dev libx11-dev libxext-dev libsm-dev libice-dev
jobs="${OCELON_JOBS:-$(nproc)}"
work="$root/build-system"
mkdir -p "$work"

# The stand-in hosts over that OpenUSD, as mayaUsd is built over the OpenUSD that it ships with.
hosts="$work/hosts"
cache="$root/build-realusd/CMakeCache.txt"
if [ -f "$cache" ] && grep -qx "OCELON_MAYA:STRING=standin" "$cache" &&
   grep -qE "^pxr_DIR:[A-Z]+=$openusd/?$" "$cache"; then
    hosts="$root/build-realusd"
else
    cmake -S "$root" -B "$hosts" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DOCELON_MAYA=standin -DOCELON_USD=system "-Dpxr_DIR=$openusd" \
        -DOCELON_BUILD_TESTS=OFF -DOCELON_BUILD_BENCHMARKS=OFF >/dev/null
fi
echo "system_build: the stand-in Maya and mayaUsd from $hosts"
cmake --build "$hosts" --parallel "$jobs" --target OpenMayaRender mayaUsdPlugin
rm -rf "$work/maya" "$work/mayausd"
cmake --install "$hosts" --component maya_devkit --prefix "$work/maya" >/dev/null
cmake --install "$hosts" --component mayausd --prefix "$work/mayausd" >/dev/null

# The README's command, in a fresh build; only what the module needs is built.
build="$work/build"
module="$work/module"
rm -rf "$build" "$module"
(
    set -x
    cmake -S "$root" -B "$build" -G Ninja \
      -DOCELON_MAYA=system -DMAYA_LOCATION="$work/maya" -DMAYAUSD_LOCATION="$work/mayausd" \
      -DOCELON_USD=system -Dpxr_DIR="$openusd"
    cmake --build "$build" --parallel "$jobs" --target ocelon_module
    cmake --install "$build" --prefix "$module"
) >"$work/build.log" 2>&1 || {
    cat "$work/build.log" >&2
    echo "system_build: the build failed" >&2
    exit 1
}
grep "^-- ocelon:" "$work/build.log" || true

# The installed session tool, on the example scene it carries, with the module as Maya finds it.
export_file="$work/eyes.usda"
rm -f "$export_file"
status=0
env -u MAYA_PLUG_IN_PATH -u PXR_PLUGINPATH_NAME -u LD_LIBRARY_PATH MAYA_MODULE_PATH="$module" \
    "$module/bin/ocelon_session" --output "$export_file" >"$work/session.log" 2>&1 || status=$?
cat "$work/session.log"
if [ "$status" -ne 0 ] || grep -q "warning" "$work/session.log" ||
   ! grep -q "^summary: 2 eye shader(s) drawn, 2 exported" "$work/session.log"; then
    echo "system_build: the session on the installed module failed (exit $status)" >&2
    exit 1
fi
baseline="$root/tests/tools/fixtures/eyes.usda"
if ! diff -u "$baseline" "$export_file"; then
    echo "system_build: the export differs from $baseline (shown above)" >&2
    exit 1
fi
echo "system_build: the installed module's session passed; its export equals $baseline"
