#!/usr/bin/env bash
# Sets up the machine, builds the application and makes its Debian package,
# qibstudy_<version>_<architecture>.deb in the top folder, to install with
# `sudo apt install ./qibstudy_*.deb`.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup-debian.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build
rm -rf build/package
cpack --config build/CPackConfig.cmake -G DEB -B "$PWD/build/package"
cp build/package/qibstudy_*.deb .
ls qibstudy_*.deb
