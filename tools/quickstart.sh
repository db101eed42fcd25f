#!/usr/bin/env bash
# Sets up, builds and installs the module into install/, then runs one whole session of the
# plug-ins on the example scene (load, draw, export, discover) on the stand-in hosts, writing the
# exported scene and the pictures of the eyes (out/eyes.png, a contact sheet of them) to out/.
#   bash tools/quickstart.sh [scene.ma] [ocelon_session options]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/tools/deps.sh"

build="$root/build"
prefix="$root/install"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build" --parallel "$(nproc)"
cmake --install "$build" --prefix "$prefix" >/dev/null

mkdir -p "$root/out"
MAYA_MODULE_PATH="$prefix" "$prefix/bin/ocelon_session" --output "$root/out/eyes.usda" \
    --images "$root/out" "$@"
