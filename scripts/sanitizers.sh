# Sourced by the test and fuzz scripts: the sanitizer build and the options its
# programs run with, in one place.
# shellcheck shell=bash

export ASAN_OPTIONS=detect_leaks=1
export LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

# Configures and builds build-asan: the core libraries, their tests and the fuzz
# targets, with clang, AddressSanitizer and UndefinedBehaviorSanitizer.
build_sanitized() {
  CC=clang CXX=clang++ cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug \
    -DQIB_SANITIZE=ON -DQIB_FUZZ=ON -DQIB_CORE_ONLY=ON -DQIB_WERROR=ON
  cmake --build build-asan -j "$(nproc)" "$@"
}

# The fuzz targets: name, longest input, corpus folder.
fuzz_targets=(
  "fuzz_store_reader 4096 fuzz/corpus/store"
  "fuzz_text_editor 512 fuzz/corpus/text"
  "fuzz_document_open 8192 fuzz/corpus/document"
)
