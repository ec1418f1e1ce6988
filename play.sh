#!/usr/bin/env bash
# Builds Quabrix and starts it. Options after the script's name go to the game (see --help).
set -euo pipefail
cd "$(dirname "$0")"
. scripts/deps.sh
quabrix_ensure_packages
# Its own folder, so switching between playing and testing never rebuilds everything.
build="${QUABRIX_BUILD_DIR:-build-release}"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUABRIX_TESTS=OFF -DQUABRIX_BENCHMARKS=OFF >/dev/null
cmake --build "$build" -j"$(nproc)" --target quabrix
exec "$build/bin/quabrix" "$@"
