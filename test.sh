#!/usr/bin/env bash
# Builds Quabrix and runs every test. Extra CMake options: QUABRIX_CMAKE_ARGS; build folder:
# QUABRIX_BUILD_DIR (default build); extra ctest options after the script's name.
set -euo pipefail
cd "$(dirname "$0")"
. scripts/deps.sh
quabrix_ensure_packages
build="${QUABRIX_BUILD_DIR:-build}"
# shellcheck disable=SC2086
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE="${QUABRIX_BUILD_TYPE:-RelWithDebInfo}" ${QUABRIX_CMAKE_ARGS:-} >/dev/null
cmake --build "$build" -j"$(nproc)"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy SDL_NO_SIGNAL_HANDLERS=1
ctest --test-dir "$build" --output-on-failure -j"$(nproc)" --timeout 600 "$@"
