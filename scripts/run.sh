#!/usr/bin/env bash
# Installs what is needed, builds, starts the development server and runs the client against it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
bash scripts/install-deps.sh
bash scripts/build.sh build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCLIENT_BUILD_TESTS=OFF -DCLIENT_BUILD_BENCH=OFF
args=("$@")
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  args=(--headless --run-seconds 10 "${args[@]}")
fi
if [ -x build/tools/devserver/devserver ]; then
  build/tools/devserver/devserver --tcp-port 7777 --ws-port 7778 --http-port 7779 \
    --scenario tools/devserver/scenarios/default.json &
  server=$!
  trap 'kill $server 2>/dev/null || true' EXIT
  sleep 0.5
fi
build/app/client --server 127.0.0.1:7777 "${args[@]}"
