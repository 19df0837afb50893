#!/usr/bin/env bash
# run.sh [SCENARIO] [client options...]: installs what is needed, builds, starts the development server
# with a scenario of tools/devserver/scenarios (by name: "game", the whole game, when none is given; or an
# area such as "chat-mail") and runs the client against it: in a window when there is a display,
# otherwise headless for a few seconds, leaving a screenshot of the last frame.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
scenario=game
if [ $# -gt 0 ] && [ "${1#-}" = "$1" ]; then
  scenario=$1
  shift
fi
scenario_file=tools/devserver/scenarios/$scenario.json
if [[ ! "$scenario" =~ ^[A-Za-z0-9_-]+$ ]] || [ ! -f "$scenario_file" ]; then
  echo "run.sh: no scenario '$scenario'; these are there:" >&2
  ls tools/devserver/scenarios | sed -n 's/\.json$//p' >&2
  exit 2
fi
bash scripts/install-deps.sh
bash scripts/build.sh build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCLIENT_BUILD_TESTS=OFF -DCLIENT_BUILD_BENCH=OFF
args=("$@")
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display: running headless for 10 s; the last frame goes to build/last-frame.png"
  args=(--headless --run-seconds 10 --screenshot build/last-frame.png "${args[@]}")
fi
# The sandbox store shows the scenario's prices; a catalogue of your own in the data folder is kept.
mkdir -p build/client-data
[ -f build/client-data/SandboxStore.json ] || cp tools/devserver/SandboxStore.json build/client-data/
# The scenario's bundle addresses name port 7779; the packed bundles are in build/bundles/<platform>/.
build/tools/devserver/devserver --tcp-port 7777 --ws-port 7778 --http-port 7779 \
  --scenario "$scenario_file" --http-root build/bundles &
server=$!
trap 'kill $server 2>/dev/null || true' EXIT
sleep 0.5
build/app/client --server 127.0.0.1:7777 --data-dir build/client-data --bundles build/bundles "${args[@]}"
