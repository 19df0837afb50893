#!/usr/bin/env bash
# Installs what is needed, builds and runs every test: a plain build (and every benchmark once),
# an AddressSanitizer + UndefinedBehaviorSanitizer build, then the extra stages (the link's
# threaded code under ThreadSanitizer, the wire fuzzer).
# CLIENT_TEST_PRUNE=1 deletes each stage's build folder once the stage passed, for machines with
# little disk (CI). Tests build with line tables only (-g1): enough for sanitizer stack traces, a
# fraction of the disk of full debug information.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
bash scripts/install-deps.sh
jobs=$(nproc)
export CLIENT_TEST_PRUNE=${CLIENT_TEST_PRUNE:-0}
prune() {
  if [ "$CLIENT_TEST_PRUNE" = 1 ]; then rm -rf "$root/$1"; fi
}
debug=(-DCMAKE_BUILD_TYPE=Debug "-DCMAKE_CXX_FLAGS_DEBUG=-g1" "-DCMAKE_C_FLAGS_DEBUG=-g1")

echo "== plain build"
bash scripts/build.sh build-test "${debug[@]}"
ctest --test-dir build-test -j "$jobs" --output-on-failure

echo "== benchmarks build and run once"
for b in build-test/bench/*; do
  [ -x "$b" ] && [ -f "$b" ] || continue
  "$b" --benchmark_min_time=0.01 >/dev/null
done
prune build-test

echo "== address + undefined behaviour sanitizers"
# shared project libraries: statically linked, each sanitized test program would carry its own copy
bash scripts/build.sh build-asan "${debug[@]}" -DCLIENT_SANITIZE=address,undefined -DCLIENT_BUILD_BENCH=OFF \
  -DCLIENT_SHARED_LIBS=ON
ASAN_OPTIONS=detect_leaks=1 ctest --test-dir build-asan -j "$jobs" --output-on-failure
prune build-asan

if [ -f scripts/test-extra.sh ]; then
  bash scripts/test-extra.sh
fi
echo "all test stages passed"
