#!/usr/bin/env bash
# Installs what is needed, builds and runs every test: a plain build, an AddressSanitizer +
# UndefinedBehaviorSanitizer build, and the link's threaded code under ThreadSanitizer.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
bash scripts/install-deps.sh
jobs=$(nproc)

echo "== plain build"
bash scripts/build.sh build -DCMAKE_BUILD_TYPE=Debug
ctest --test-dir build -j "$jobs" --output-on-failure

echo "== address + undefined behaviour sanitizers"
bash scripts/build.sh build-asan -DCMAKE_BUILD_TYPE=Debug -DCLIENT_SANITIZE=address,undefined -DCLIENT_BUILD_BENCH=OFF
ASAN_OPTIONS=detect_leaks=1 ctest --test-dir build-asan -j "$jobs" --output-on-failure

if [ -f scripts/test-extra.sh ]; then
  bash scripts/test-extra.sh
fi

echo "== benchmarks build and run once"
for b in build/bench/*; do
  [ -x "$b" ] && [ -f "$b" ] || continue
  "$b" --benchmark_min_time=0.01 >/dev/null
done
echo "all test stages passed"
