#!/usr/bin/env bash
# Sets up the machine, builds the application and starts it. The tests are not
# built, so neither GoogleTest nor Google Benchmark is needed.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup-debian.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQIB_BUILD_TESTS=OFF
cmake --build build --target qibstudy
exec build/QibStudy/qibstudy "$@"
