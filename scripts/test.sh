#!/usr/bin/env bash
# Builds everything with the tests and runs them.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/packages.sh
vorn_apt_install $VORN_BUILD_PACKAGES $VORN_TEST_PACKAGES

preset="${1:-default}"
cmake --preset "$preset" -DVORN_TESTS=ON
cmake --build --preset "$preset"
ctest --preset "$preset" -j "$(nproc)" --timeout 300
