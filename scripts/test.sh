#!/usr/bin/env bash
# Sets up the machine, builds everything and runs the whole test suite: the unit
# tests, the Debian package and the program unpacked from it, the core tests under
# AddressSanitizer + UndefinedBehaviorSanitizer, and short fuzz runs of the store
# reader and of opening documents.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup-debian.sh --tests
export QT_QPA_PLATFORM=offscreen
jobs=$(nproc)

echo "== Formatting"
git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run --Werror

echo "== Build and unit tests"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQIB_WERROR=ON -DQIB_BUILD_TESTS=ON
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"

echo "== Debian package"
scripts/check-package.sh build

echo "== Core tests under the sanitizers, and the fuzz target"
CC=clang CXX=clang++ cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DQIB_SANITIZE=ON -DQIB_FUZZ=ON -DQIB_CORE_ONLY=ON -DQIB_WERROR=ON
cmake --build build-asan -j "$jobs"
ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp \
  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 ctest --test-dir build-asan --output-on-failure -j "$jobs"

echo "== Fuzzing the store reader for ${QIB_FUZZ_SECONDS:-60} seconds"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp fuzz/corpus/store/* "$work"/
build-asan/fuzz/fuzz_store_reader -max_total_time="${QIB_FUZZ_SECONDS:-60}" -max_len=4096 \
  -rss_limit_mb=2048 -print_final_stats=1 "$work"

echo "== Fuzzing the text editor for ${QIB_FUZZ_SECONDS:-60} seconds"
ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp \
  build-asan/fuzz/fuzz_text_editor -max_total_time="${QIB_FUZZ_SECONDS:-60}" -max_len=512 \
  -rss_limit_mb=2048 -print_final_stats=1

echo "== Fuzzing the opening of documents for ${QIB_FUZZ_SECONDS:-60} seconds"
documents=$(mktemp -d)
trap 'rm -rf "$work" "$documents"' EXIT
cp fuzz/corpus/document/* fuzz/corpus/store/document.dd "$documents"/
ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp \
  build-asan/fuzz/fuzz_document_open -max_total_time="${QIB_FUZZ_SECONDS:-60}" -max_len=8192 \
  -rss_limit_mb=2048 -print_final_stats=1 "$documents"
