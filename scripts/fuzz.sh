#!/usr/bin/env bash
# Open-ended fuzzing, to run before resolving work on input handling: every target
# (or the ones named) for the given number of seconds each, from a random seed, one
# after another. New inputs and failures stay in build-asan/fuzz-work/<target>/; a
# failure stops that target and is kept as crash-*, leak-*, timeout-* or oom-*: add it
# to the target's corpus (fuzz/corpus/...) together with a unit test that shows it.
#
#   scripts/fuzz.sh [SECONDS] [TARGET ...]     (default 1800 seconds, every target)
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup-debian.sh --tests
export QT_QPA_PLATFORM=offscreen
source scripts/sanitizers.sh

seconds=${1:-1800}
shift || true
build_sanitized

status=0
for entry in "${fuzz_targets[@]}"; do
  read -r target max_len corpus <<<"$entry"
  if [ $# -gt 0 ] && [[ ! " $* " =~ [[:space:]]${target}[[:space:]] ]]; then continue; fi
  work=build-asan/fuzz-work/$target
  mkdir -p "$work/new"
  echo "== Fuzzing ${target} for ${seconds} seconds (new inputs and failures in ${work})"
  (cd "$work" && "$OLDPWD/build-asan/fuzz/$target" -max_total_time="$seconds" \
    -max_len="$max_len" -rss_limit_mb=2048 -print_final_stats=1 new "$OLDPWD/$corpus") ||
    status=1
done
if [ "$status" -ne 0 ]; then
  echo "== Failures kept:"
  find build-asan/fuzz-work -name 'crash-*' -o -name 'leak-*' -o -name 'timeout-*' -o -name 'oom-*'
else
  echo "== No failure found"
fi
exit "$status"
