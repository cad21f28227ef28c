#!/usr/bin/env bash
# Installs the Debian packages that building and running need, when missing; with
# --tests also those of the test suite (GoogleTest, Google Benchmark, clang with
# its sanitizer and fuzzer runtimes, clang-format). Package names carry no version
# where Debian offers a versionless one, so that a point release keeps them valid.
set -euo pipefail

packages=(
  build-essential cmake ninja-build ccache pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev qt6-image-formats-plugins
  libgl1-mesa-dev
  fonts-liberation2 fonts-dejavu-core
  qt6-translations-l10n
  librsvg2-bin dpkg-dev desktop-file-utils appstream shared-mime-info libglib2.0-bin
)
if [ "${1:-}" = "--tests" ]; then
  packages+=(
    clang clang-format libclang-rt-dev
    libgtest-dev libgmock-dev googletest libbenchmark-dev lintian man-db
  )
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -q
"${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
