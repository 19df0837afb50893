#!/usr/bin/env bash
# Extra test stages: the server link's transports, connection and end-to-end tests under ThreadSanitizer;
# the fuzzers (clang's libFuzzer) for a bounded time, about 60 s in all: the wire (frames, payloads) and
# the envelope with every record the buffers register; and an optimized build of everything with its
# tests and benchmarks (g++ warns differently at -O2).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
jobs=$(nproc)
prune() {
  if [ "${CLIENT_TEST_PRUNE:-0}" = 1 ]; then rm -rf "$root/$1"; fi
}
debug=(-DCMAKE_BUILD_TYPE=Debug "-DCMAKE_CXX_FLAGS_DEBUG=-g1" "-DCMAKE_C_FLAGS_DEBUG=-g1")

# The link's test suites (TCP, WebSocket, Connection, end to end).
link_tests='^(BadAndOddInput|BadServerFrames|Endings|Closing|ServerList|Transports|ReceivePath)/|^(TcpTransportTest|WebSocketTransportTest|WebSocketAddress|ConnectionFixture)\.'

echo "== thread sanitizer: the server link"
cmake -S "$root" -B "$root/build-tsan" -G Ninja "${debug[@]}" -DCLIENT_SANITIZE=thread \
  -DCLIENT_BUILD_BENCH=OFF >/dev/null
cmake --build "$root/build-tsan" -j "$jobs" --target core_net_tests e2e_link_tests
TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" \
  ctest --test-dir build-tsan -j "$jobs" --output-on-failure -R "$link_tests"
prune build-tsan

if [ -d tests/fuzz ]; then
  echo "== libFuzzer: wire 20 s, envelope and records 40 s"
  CXX=clang++ cmake -S "$root" -B "$root/build-fuzz" -G Ninja "${debug[@]}" -DCLIENT_BUILD_FUZZ=ON \
    -DCLIENT_BUILD_TESTS=OFF -DCLIENT_BUILD_BENCH=OFF >/dev/null
  cmake --build "$root/build-fuzz" -j "$jobs" --target wire_fuzz records_fuzz
  fuzz() {  # target, seconds: kept inputs seed the corpus; a finding stops the script
    local corpus="$root/build-fuzz/$1_corpus"
    mkdir -p "$corpus"
    local kept=()
    for d in "tests/fuzz/seeds/$1" "tests/fuzz/regressions/$1"; do
      [ -d "$d" ] && kept+=("$root/$d")
    done
    "$root/build-fuzz/tests/fuzz/$1_fuzz" -max_total_time="$2" -print_final_stats=1 \
      -artifact_prefix="$root/build-fuzz/$1-" "$corpus" "${kept[@]}"
  }
  fuzz wire 20
  fuzz records 40
  prune build-fuzz
fi

echo "== release build with tests and benchmarks"
cmake -S "$root" -B "$root/build-release" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$root/build-release" -j "$jobs"
prune build-release
