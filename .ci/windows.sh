#!/usr/bin/env bash
# CI, Windows leg: cross-builds the module and its tests with mingw-w64 and runs them under wine.
# The packages come from .ci/run; this installs nothing.
set -euo pipefail
cd "$(dirname "$0")/.."

build=build-win
started=$SECONDS

# Nothing of wine may outlive the run, whatever happens below.
stop_wine()
{
    if [ -x "$build/wine-run.sh" ]; then
        "$build/wine-run.sh" --stop
    fi
}
trap stop_wine EXIT

cmake --preset windows -DVORN_TESTS=ON
echo "configured in $((SECONDS - started)) s"
cmake --build --preset windows
echo "built in $((SECONDS - started)) s"

# One X server for the whole run: wine's desktop is tied to the display it started on.
xvfb-run -a -s "-screen 0 1024x768x24 -nolisten tcp" \
    ctest --preset windows -j "$(nproc)" --timeout 300
echo "Windows leg done in $((SECONDS - started)) s"
