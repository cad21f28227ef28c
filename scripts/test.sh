#!/usr/bin/env bash
# Sets up the machine, builds everything and runs the whole test suite: the unit
# tests, the Debian package and the program unpacked from it, the core tests under
# AddressSanitizer + UndefinedBehaviorSanitizer, and fuzz runs of fixed length and
# seed over the store reader, the text editor and the opening of documents.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup-debian.sh --tests
export QT_QPA_PLATFORM=offscreen
jobs=$(nproc)

# Each stage says how long the one before it took, so that slow stages show in CI's log.
stage_started=$SECONDS
stage() {
  [ -z "${stage_name:-}" ] || echo "== ${stage_name}: $((SECONDS - stage_started)) s"
  stage_name=$1 stage_started=$SECONDS
  [ -z "$1" ] || echo "== $1"
}

stage "Formatting"
git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run --Werror

stage "Build and unit tests"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQIB_WERROR=ON -DQIB_BUILD_TESTS=ON
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"

stage "Debian package"
scripts/check-package.sh build

stage "Core tests under the sanitizers, and the fuzz targets"
source scripts/sanitizers.sh
build_sanitized
ctest --test-dir build-asan --output-on-failure -j "$jobs"

# The same runs on every machine and every time: each target replays every file of its
# corpus, then mutates it for a fixed number of runs from a fixed seed (new inputs go
# to a scratch folder), with the address space laid out the same way each time, since
# tables keyed by addresses would otherwise steer the coverage, and so the mutations,
# differently from run to run. Open-ended runs that look further are scripts/fuzz.sh.
same_layout=(setarch "$(uname -m)" --addr-no-randomize)
found=$(mktemp -d)
trap 'rm -rf "$found"' EXIT
runs=(40000 3000 1500)
for i in "${!fuzz_targets[@]}"; do
  read -r target max_len corpus <<<"${fuzz_targets[$i]}"
  stage "Fuzzing ${target}: its corpus, then ${QIB_FUZZ_RUNS:-${runs[$i]}} runs from seed 1"
  "${same_layout[@]}" build-asan/fuzz/"$target" -rss_limit_mb=2048 "$corpus"/*
  mkdir -p "$found/$target"
  "${same_layout[@]}" build-asan/fuzz/"$target" -seed=1 -runs="${QIB_FUZZ_RUNS:-${runs[$i]}}" -reload=0 \
    -max_len="$max_len" -rss_limit_mb=2048 -print_final_stats=1 "$found/$target" "$corpus"
done
stage ""
echo "== The whole test command: ${SECONDS} s"
