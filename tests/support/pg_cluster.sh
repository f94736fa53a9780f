#!/usr/bin/env bash
# A throw-away PostgreSQL for the tests: `start DIR` makes a cluster in DIR (initdb), starts it on
# a free loopback port and writes its address to DIR/url; `stop DIR` stops it and removes DIR;
# `halt DIR` stops it, cutting its clients off, and keeps DIR, `resume DIR` starts it again on its
# port (an outage of the database, for the tests of what the servers answer meanwhile).
# Nothing listens off loopback, nothing is written outside DIR. PostgreSQL refuses to run as root,
# so as root the cluster runs as an unprivileged user, found or made for it.
# Without PostgreSQL on the machine, `start` writes the reason to DIR/skip and succeeds: the
# tests that need it then skip with that message.
set -euo pipefail

cmd=${1:-}
dir=${2:-}
if [ -z "$cmd" ] || [ -z "$dir" ]; then
  echo "usage: $0 start|stop|halt|resume DIR" >&2
  exit 2
fi
pg_user=voidrush-pg

as_owner() {
  if [ "$(id -u)" -eq 0 ]; then
    runuser -u "$pg_user" -- "$@"
  else
    "$@"
  fi
}

case "$cmd" in
start)
  bin=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1 || true)
  # A cluster an interrupted run left behind is stopped before its folder goes.
  if [ -n "$bin" ] && [ -f "$dir/data/postmaster.pid" ]; then
    as_owner "$bin/pg_ctl" -D "$dir/data" -m immediate -w stop >/dev/null 2>&1 || true
  fi
  rm -rf "$dir"
  mkdir -p "$dir"
  if [ -z "$bin" ] || [ ! -x "$bin/initdb" ] || [ ! -x "$bin/pg_ctl" ]; then
    echo "PostgreSQL is not installed (scripts/deps installs postgresql-15)" >"$dir/skip"
    exit 0
  fi
  if [ "$(id -u)" -eq 0 ]; then
    if ! id -u "$pg_user" >/dev/null 2>&1; then
      useradd --system --no-create-home --home-dir /nonexistent --shell /usr/sbin/nologin "$pg_user"
    fi
    chown "$pg_user" "$dir"
  fi
  chmod 700 "$dir"
  # A free port from the kernel; the cluster takes it a moment later.
  port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
  as_owner "$bin/initdb" -D "$dir/data" -U voidrush --auth=trust -E UTF8 --no-locale >"$dir/initdb.log" 2>&1 || {
    echo "initdb failed: $(tail -n 3 "$dir/initdb.log")" >"$dir/skip"
    exit 0
  }
  # A test cluster: nothing to recover after a crash, so no flushes to the disk; with
  # $VOIDRUSH_PG_DURABLE=1 (the benchmarks' figures) PostgreSQL's own durable defaults instead.
  flush="-c fsync=off -c synchronous_commit=off -c full_page_writes=off"
  if [ "${VOIDRUSH_PG_DURABLE:-}" = 1 ]; then flush="-c fsync=on -c synchronous_commit=on -c full_page_writes=on"; fi
  # The write-ahead log's room and the checkpoints' spacing: PostgreSQL's own defaults unless
  # $VOIDRUSH_PG_MAX_WAL_SIZE, $VOIDRUSH_PG_MIN_WAL_SIZE or $VOIDRUSH_PG_CHECKPOINT_TIMEOUT say.
  wal="-c max_wal_size=${VOIDRUSH_PG_MAX_WAL_SIZE:-1GB} -c min_wal_size=${VOIDRUSH_PG_MIN_WAL_SIZE:-80MB}"
  wal="$wal -c checkpoint_timeout=${VOIDRUSH_PG_CHECKPOINT_TIMEOUT:-5min}"
  echo "$flush -c max_connections=${VOIDRUSH_PG_MAX_CONNECTIONS:-400} -c shared_buffers=${VOIDRUSH_PG_SHARED_BUFFERS:-32MB} $wal" \
    | sed 's/-c //g' >"$dir/settings"
  echo "-c listen_addresses=127.0.0.1 -p $port -k $dir $flush -c max_connections=${VOIDRUSH_PG_MAX_CONNECTIONS:-400}" \
       "-c shared_buffers=${VOIDRUSH_PG_SHARED_BUFFERS:-32MB} $wal" >"$dir/options"
  as_owner "$bin/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w -t 60 -o "$(cat "$dir/options")" start >"$dir/pg_ctl.log" 2>&1 || {
    echo "the test PostgreSQL did not start: $(tail -n 5 "$dir/server.log" 2>/dev/null)" >"$dir/skip"
    exit 0
  }
  echo "postgresql://voidrush@127.0.0.1:$port/postgres" >"$dir/url"
  ;;
stop)
  bin=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1 || true)
  if [ -n "$bin" ] && [ -d "$dir/data" ]; then
    as_owner "$bin/pg_ctl" -D "$dir/data" -m immediate -w stop >/dev/null 2>&1 || true
  fi
  rm -rf "$dir"
  ;;
halt)
  # Its clients are cut off at once; what it acknowledged is kept (the test cluster does not
  # flush as it goes, so a crash would lose it, which is not the outage a test means).
  bin=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)
  as_owner "$bin/pg_ctl" -D "$dir/data" -m fast -w stop >/dev/null
  ;;
resume)
  bin=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)
  as_owner "$bin/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w -t 60 -o "$(cat "$dir/options")" start >"$dir/pg_ctl.log" 2>&1
  ;;
*)
  echo "usage: $0 start|stop|halt|resume DIR" >&2
  exit 2
  ;;
esac
