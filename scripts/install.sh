#!/usr/bin/env bash
# Builds the plug-in, installs the bundle into ~/.vst3 and shows what a host sees of it.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/packages.sh
vorn_apt_install $VORN_BUILD_PACKAGES

cmake --preset default -DVORN_TESTS=OFF -DVORN_BENCH=OFF
cmake --build --preset default
cmake --install build
./build/tools/vst3host/vst3host info "$HOME/.vst3/vorn.vst3"
