#!/usr/bin/env bash
# Extra test stages for the server link: its transports, connection and end-to-end tests under
# ThreadSanitizer, and the wire fuzzer (clang's libFuzzer) for a bounded time.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
jobs=$(nproc)

# The link's test suites (TCP, WebSocket, Connection, end to end).
link_tests='^(BadAndOddInput|Endings|Closing|ServerList|Transports|ReceivePath)/|^(TcpTransportTest|WebSocketTransportTest|WebSocketAddress|ConnectionFixture)\.'

echo "== thread sanitizer: the server link"
cmake -S "$root" -B "$root/build-tsan" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCLIENT_SANITIZE=thread \
  -DCLIENT_BUILD_BENCH=OFF >/dev/null
cmake --build "$root/build-tsan" -j "$jobs" --target core_net_tests e2e_link_tests
TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" \
  ctest --test-dir build-tsan -j "$jobs" --output-on-failure -R "$link_tests"

if [ -d tests/fuzz ]; then
  echo "== libFuzzer: frame reader and payload decoder, 30 s"
  CXX=clang++ cmake -S "$root" -B "$root/build-fuzz" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCLIENT_BUILD_FUZZ=ON \
    -DCLIENT_BUILD_TESTS=OFF -DCLIENT_BUILD_BENCH=OFF >/dev/null
  cmake --build "$root/build-fuzz" -j "$jobs" --target wire_fuzz
  corpus="$root/build-fuzz/wire_fuzz_corpus"
  mkdir -p "$corpus"
  "$root/build-fuzz/tests/fuzz/wire_fuzz" -max_total_time=30 -print_final_stats=1 "$corpus"
fi
