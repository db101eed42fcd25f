#!/usr/bin/env bash
# Installs the Debian packages that the build and the tests need, and any named as arguments
# (root, or sudo when present).
set -euo pipefail
packages=(cmake ninja-build g++ git pkg-config
          libgtest-dev libgmock-dev libbenchmark-dev
          libpugixml-dev nlohmann-json3-dev libstb-dev libpng-dev glslang-tools
          libgl-dev libegl-dev libegl1 libegl-mesa0 libgl1-mesa-dri "$@")
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq "${missing[@]}"
