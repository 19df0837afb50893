#!/usr/bin/env bash
# Extra test stages for the server link: its transports, connection and end-to-end tests under
# ThreadSanitizer, and the wire fuzzer (clang's libFuzzer) for a bounded time.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
jobs=$(nproc)
prune() {
  if [ "${CLIENT_TEST_PRUNE:-0}" = 1 ]; then rm -rf "$root/$1"; fi
}
debug=(-DCMAKE_BUILD_TYPE=Debug "-DCMAKE_CXX_FLAGS_DEBUG=-g1" "-DCMAKE_C_FLAGS_DEBUG=-g1")

# The link's test suites (TCP, WebSocket, Connection, end to end).
link_tests='^(BadAndOddInput|Endings|Closing|ServerList|Transports|ReceivePath)/|^(TcpTransportTest|WebSocketTransportTest|WebSocketAddress|ConnectionFixture)\.'

echo "== thread sanitizer: the server link"
cmake -S "$root" -B "$root/build-tsan" -G Ninja "${debug[@]}" -DCLIENT_SANITIZE=thread \
  -DCLIENT_BUILD_BENCH=OFF >/dev/null
cmake --build "$root/build-tsan" -j "$jobs" --target core_net_tests e2e_link_tests
TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" \
  ctest --test-dir build-tsan -j "$jobs" --output-on-failure -R "$link_tests"
prune build-tsan

if [ -d tests/fuzz ]; then
  echo "== libFuzzer: frame reader and payload decoder, 30 s"
  CXX=clang++ cmake -S "$root" -B "$root/build-fuzz" -G Ninja "${debug[@]}" -DCLIENT_BUILD_FUZZ=ON \
    -DCLIENT_BUILD_TESTS=OFF -DCLIENT_BUILD_BENCH=OFF >/dev/null
  cmake --build "$root/build-fuzz" -j "$jobs" --target wire_fuzz
  corpus="$root/build-fuzz/wire_fuzz_corpus"
  mkdir -p "$corpus"
  "$root/build-fuzz/tests/fuzz/wire_fuzz" -max_total_time=30 -print_final_stats=1 "$corpus"
  prune build-fuzz
fi
