#!/usr/bin/env bash
# run_lab_script.sh SERVER GAME SCRIPT: starts the lab server program on a free port with a fresh data folder
# (and the flags of the script's "# server: FLAGS" line, if it has one), plays SCRIPT headless against it (the game's HOLLOWTIDE_LAB_URL points there) and stops the server with
# SIGTERM. The script passes when it runs to its end with every expect holding (exit 0, or the code its
# "# exit: N" line names). Replies come on the wall clock, so these traces are not compared with a checked-in one:
# the script's own expect, expect-trace and wait-for lines are the test.
set -u
server="$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"
game="$(cd "$(dirname "$2")" && pwd)/$(basename "$2")"
script="$(cd "$(dirname "$3")" && pwd)/$(basename "$3")"
want=$(sed -n 's/^# exit: *\([0-9]\+\).*/\1/p' "$script" | head -n 1)
want=${want:-0}
read -r -a flags <<<"$(sed -n 's/^# server: *//p' "$script" | head -n 1)"
work=$(mktemp -d)
pid=""
cleanup() {
  if [ -n "$pid" ]; then kill -TERM "$pid" 2>/dev/null; wait "$pid" 2>/dev/null; fi
  rm -rf "$work"
}
trap cleanup EXIT

"$server" --port 0 --data-dir "$work/lab-data" --quiet "${flags[@]}" 2> "$work/server.log" &
pid=$!
url=""
for _ in $(seq 1 2000); do
  url=$(sed -n 's/.*listening on 127\.0\.0\.1:[0-9]*, public address \([^ ]*\/\),.*/\1/p' "$work/server.log" | head -n 1)
  [ -n "$url" ] && break
  if ! kill -0 "$pid" 2>/dev/null; then break; fi
  sleep 0.01
done
if [ -z "$url" ]; then
  echo "the lab server did not start:"
  cat "$work/server.log"
  exit 1
fi

mkdir -p "$work/data"
# From the scripts' folder, so that a script names its pictures by a path relative to it.
(cd "$(dirname "$script")" && HOLLOWTIDE_LAB_URL="$url" "$game" --script "$script" --trace "$work/trace.jsonl" --data-dir "$work/data" 2> "$work/stderr")
code=$?
if [ "$code" != "$want" ]; then
  echo "$(basename "$script") exited $code, expected $want"
  cat "$work/stderr"
  grep '"type":"expect"' "$work/trace.jsonl" | head -n 20
  tail -n 30 "$work/trace.jsonl"
  echo "server log:"
  tail -n 20 "$work/server.log"
  exit 1
fi
echo "$(basename "$script"): exit $code against a fresh lab server, $(wc -l < "$work/trace.jsonl") trace lines"
