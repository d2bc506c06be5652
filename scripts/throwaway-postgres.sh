#!/usr/bin/env bash
# A PostgreSQL server for tests and benchmarks, in a folder of its own, reachable only through
# a socket in that folder (nothing listens on the network):
#   throwaway-postgres.sh start DIR   make the database in DIR if there is none, start it and
#                                     print its address (postgresql://postgres@/postgres?host=DIR)
#   throwaway-postgres.sh stop DIR    stop it (fast: open sessions are ended)
#   throwaway-postgres.sh remove DIR  stop it and delete DIR
# As root the server runs as the unprivileged "postgres" user, as PostgreSQL requires.
set -euo pipefail
command=${1:?start, stop or remove}
dir=${2:?a folder}

bin=""
if ! command -v initdb >/dev/null; then
  bin=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)
  [ -n "$bin" ] || { echo "throwaway-postgres: no PostgreSQL server installed (package postgresql)" >&2; exit 1; }
  bin="$bin/"
fi
as_owner() {
  if [ "$(id -u)" -eq 0 ]; then
    runuser -u postgres -- "$@"
  else
    "$@"
  fi
}

case "$command" in
  start)
    mkdir -p "$dir"
    [ "$(id -u)" -eq 0 ] && chown postgres: "$dir"
    if [ ! -f "$dir/data/PG_VERSION" ]; then
      as_owner "${bin}initdb" -D "$dir/data" -U postgres --auth=trust -E UTF8 --locale=C.UTF-8 >"$dir/initdb.log" 2>&1 ||
        { cat "$dir/initdb.log" >&2; exit 1; }
    fi
    as_owner "${bin}pg_ctl" -D "$dir/data" -l "$dir/server.log" -w -t 30 \
      -o "-c listen_addresses='' -c unix_socket_directories='$dir' -c max_connections=200 -c fsync=off" \
      start >/dev/null || { cat "$dir/server.log" >&2; exit 1; }
    echo "postgresql://postgres@/postgres?host=$dir"
    ;;
  stop)
    if [ -f "$dir/data/postmaster.pid" ]; then as_owner "${bin}pg_ctl" -D "$dir/data" -m fast -w stop >/dev/null; fi
    ;;
  remove)
    "$0" stop "$dir" || true
    rm -rf "$dir"
    ;;
  *)
    echo "throwaway-postgres: unknown command $command" >&2
    exit 2
    ;;
esac
