#!/usr/bin/env bash
# run_scenario.sh GAME SCRIPT: replays SCRIPT twice with a fresh data folder each time and checks the exit code
# and that the two traces are identical.
set -u
game="$1"
script="$(cd "$(dirname "$2")" && pwd)/$(basename "$2")"
want=$(sed -n 's/^# exit: *\([0-9]\+\).*/\1/p' "$script" | head -n 1)
want=${want:-0}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

for run in 1 2; do
  # The same fresh folder both times: the trace may name it.
  rm -rf "$work/data" && mkdir -p "$work/data"
  (cd "$work" && "$game" --script "$script" --trace "$work/trace$run.jsonl" --data-dir "$work/data" \
      2> "$work/stderr$run")
  code=$?
  if [ "$code" != "$want" ]; then
    echo "run $run of $(basename "$script") exited $code, expected $want"
    cat "$work/stderr$run"
    tail -n 20 "$work/trace$run.jsonl" 2>/dev/null
    exit 1
  fi
done
if ! cmp -s "$work/trace1.jsonl" "$work/trace2.jsonl"; then
  echo "the two runs of $(basename "$script") wrote different traces:"
  diff "$work/trace1.jsonl" "$work/trace2.jsonl" | head -n 20
  exit 1
fi
echo "$(basename "$script"): exit $code, $(wc -l < "$work/trace1.jsonl") trace lines, identical twice"
