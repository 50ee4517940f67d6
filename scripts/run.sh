#!/usr/bin/env bash
# Sets up the machine, builds the game, makes the demo content, starts the local content server
# and the leaderboard server (SQLite board under out/leaderboard) and starts the game against
# both: in a window where a display exists, otherwise as a headless autoplay demo that writes
# screenshots and a run report.
#   scripts/run.sh --web   the browser build instead: serves the page with the content on loopback
#                          (and the leaderboard server), prints the address and serves until stopped
set -euo pipefail
cd "$(dirname "$0")/.."
root="$(pwd)"
web=""
if [ "${1:-}" = "--web" ]; then
  web=1
  shift
fi

bash scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release --parallel "$(nproc)"

bin="$root/build/release/src/app/beatbound"
tool="$root/build/release/tools/content/beatbound-content"
out="$root/out"
content="$out/content"
mkdir -p "$out"

# Waits up to five seconds for a server's log to say it is ready.
wait_for_line() {
  for _ in $(seq 1 50); do
    if grep -q "$2" "$1" 2>/dev/null; then return 0; fi
    sleep 0.1
  done
}

# Demo songs, beat maps and the catalogue; songs already made are kept.
"$tool" demo "$content"

port="${BEATBOUND_PORT:-8765}"
"$tool" serve "$content" --port "$port" >"$out/content-server.log" 2>&1 &
server=$!
board_server=""
trap 'kill "$server" $board_server 2>/dev/null || true' EXIT
wait_for_line "$out/content-server.log" "Serving"
url="http://127.0.0.1:$port/"
echo "Content server: $url (log: $out/content-server.log)"

# The leaderboard: its SQLite board and the token text (the build's) in a key file only we read.
board="$out/leaderboard"
mkdir -p "$board"
key_file="$board/key"
(umask 077 && sed -n 's/^BB_LEADERBOARD_KEY:[A-Z]*=//p' build/release/CMakeCache.txt >"$key_file")
board_port="${BEATBOUND_LEADERBOARD_PORT:-8766}"
"$root/build/release/server/beatbound-leaderboard" --port "$board_port" --store "sqlite:$board/board.db" \
  --key-file "$key_file" >"$out/leaderboard-server.log" 2>&1 &
board_server=$!
wait_for_line "$out/leaderboard-server.log" "Listening on"
board_url="http://127.0.0.1:$board_port/"
echo "Leaderboard server: $board_url (log: $out/leaderboard-server.log)"

if [ -n "$web" ]; then
  # The page from the web preset (scripts/web.sh builds it), served beside the songs so that it is
  # on the content server's origin, with that server's isolation headers.
  bash scripts/web.sh
  rm -rf "$content/web"
  cp -rL build/web/web "$content/web"
  rm -rf "$content/web/CMakeFiles" "$content/web/cmake_install.cmake"
  printf '{"server": "%s", "leaderboard": "%s"}\n' "$url" "$board_url" >"$content/web/config.json"
  echo "The game in the browser: ${url}web/index.html (add ?autoplay=perfect for the bot)"
  echo "Serving until stopped (Ctrl-C)."
  wait "$server"
  exit $?
fi

if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && [ -z "${BEATBOUND_HEADLESS:-}" ]; then
  "$bin" --server "$url" --leaderboard "$board_url" --data-dir "$out/data" "$@"
  exit $?
fi

# No display: a headless run with the autoplay finger, screenshots and a report.
demo="$out/headless"
rm -rf "$demo"
mkdir -p "$demo"
options=(--headless --server "$url" --leaderboard "$board_url" --data-dir "$demo/data" --max-seconds 90 --report "$demo/report.json")
if "$bin" --help 2>/dev/null | grep -q -- "--autoplay"; then
  options+=(--autoplay perfect)
fi
for at in 2 8 20; do
  "$bin" "${options[@]}" --max-seconds "$at" --screenshot "$demo/screenshot-${at}s.png" --screenshot-at "$at" "$@" \
    >"$demo/run-${at}s.log" 2>&1 || true
  rm -rf "$demo/data"
done
"$bin" "${options[@]}" "$@" >"$demo/run.log" 2>&1
echo "Headless demo finished."
echo "  screenshots: $demo/screenshot-*.png"
echo "  run report:  $demo/report.json"
echo "  game log:    $demo/run.log"
