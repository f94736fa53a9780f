#!/usr/bin/env bash
# A throw-away Redis for the tests: `start DIR` starts redis-server on a free loopback port with no
# persistence (nothing written to the disk) and writes its address to DIR/url; `stop DIR` stops it
# and removes DIR. Without redis-server on the machine, `start` writes the reason to DIR/skip and
# succeeds: the tests that need it then skip with that message.
set -euo pipefail

cmd=${1:-}
dir=${2:-}
if [ -z "$cmd" ] || [ -z "$dir" ]; then
  echo "usage: $0 start|stop DIR" >&2
  exit 2
fi

stop_running() {
  if [ -f "$dir/redis.pid" ]; then
    pid=$(cat "$dir/redis.pid")
    if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then
      kill "$pid" 2>/dev/null || true
      for _ in $(seq 1 50); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
      done
    fi
  fi
}

case "$cmd" in
start)
  # A Redis an interrupted run left behind is stopped before its folder goes.
  stop_running
  rm -rf "$dir"
  mkdir -p "$dir"
  dir=$(cd "$dir" && pwd)  # redis-server changes to it before it opens its files
  bin=$(command -v redis-server || true)
  if [ -z "$bin" ]; then
    echo "redis-server is not installed (scripts/deps installs redis-server)" >"$dir/skip"
    exit 0
  fi
  port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
  # No snapshots, no append-only file, nothing but loopback; it runs in the background and says
  # its process id in the folder.
  "$bin" --bind 127.0.0.1 --port "$port" --save '' --appendonly no --dir "$dir" --daemonize yes \
    --pidfile "$dir/redis.pid" --logfile "$dir/redis.log" --protected-mode yes >"$dir/start.log" 2>&1 || {
    echo "redis-server did not start: $(tail -n 3 "$dir/start.log")" >"$dir/skip"
    exit 0
  }
  for _ in $(seq 1 100); do
    if python3 - "$port" <<'PY' 2>/dev/null; then break; fi
import socket, sys
s = socket.create_connection(("127.0.0.1", int(sys.argv[1])), timeout=1)
s.sendall(b"PING\r\n")
assert s.recv(16).startswith(b"+PONG")
PY
    sleep 0.1
  done
  echo "redis://127.0.0.1:$port" >"$dir/url"
  ;;
stop)
  stop_running
  rm -rf "$dir"
  ;;
*)
  echo "usage: $0 start|stop DIR" >&2
  exit 2
  ;;
esac
