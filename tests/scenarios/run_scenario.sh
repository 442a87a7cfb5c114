#!/usr/bin/env bash
# run_scenario.sh GAME SCRIPT: replays SCRIPT twice with a fresh data folder each time, checks the exit code
# and that the two traces are identical, then compares the trace with the checked-in one in
# expected/NAME.trace. With HT_UPDATE_TRACES=1 it writes expected/NAME.trace instead (scripts/update-traces).
#
# The checked-in trace is the first run's trace with the two paths that depend on where it ran replaced:
# the data folder becomes <data> and the folder holding the scripts becomes <scenarios>. Everything else in a
# trace is game time, frames and the game's own events, the same on every machine.
set -u
game="$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"
dir="$(cd "$(dirname "$2")" && pwd)"
name="$(basename "$2" .script)"
script="$dir/$name.script"
expected="$dir/expected/$name.trace"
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
    echo "run $run of $name.script exited $code, expected $want"
    cat "$work/stderr$run"
    tail -n 20 "$work/trace$run.jsonl" 2>/dev/null
    exit 1
  fi
done
if ! cmp -s "$work/trace1.jsonl" "$work/trace2.jsonl"; then
  echo "the two runs of $name.script wrote different traces:"
  diff "$work/trace1.jsonl" "$work/trace2.jsonl" | head -n 20
  exit 1
fi

# Literal replacement (no sed patterns), longest path first in case one holds the other.
normalise() {
  awk -v data="$work/data" -v scen="$dir" '
    function swap(s, from, to,   out, i) {
      out = ""
      while ((i = index(s, from)) > 0) { out = out substr(s, 1, i - 1) to; s = substr(s, i + length(from)) }
      return out s
    }
    { line = $0
      if (length(data) >= length(scen)) { line = swap(line, data, "<data>"); line = swap(line, scen, "<scenarios>") }
      else { line = swap(line, scen, "<scenarios>"); line = swap(line, data, "<data>") }
      print line }' "$1"
}
normalise "$work/trace1.jsonl" > "$work/trace.norm"
lines=$(wc -l < "$work/trace.norm")

if [ "${HT_UPDATE_TRACES:-0}" = "1" ]; then
  mkdir -p "$dir/expected"
  if cmp -s "$work/trace.norm" "$expected"; then
    echo "$name.script: exit $code, $lines trace lines, expected trace unchanged"
  else
    cp "$work/trace.norm" "$expected"
    echo "$name.script: exit $code, $lines trace lines, wrote expected/$name.trace"
  fi
  exit 0
fi

if [ ! -f "$expected" ]; then
  echo "$name.script has no expected trace (tests/scenarios/expected/$name.trace): run scripts/update-traces"
  exit 1
fi
if ! cmp -s "$expected" "$work/trace.norm"; then
  echo "$name.script wrote a trace that differs from expected/$name.trace (- expected, + this run):"
  diff -u --label "expected/$name.trace" --label "this run" "$expected" "$work/trace.norm" | head -n 60
  echo "If the change is meant, run scripts/update-traces $name and commit the new trace with it."
  exit 1
fi
echo "$name.script: exit $code, $lines trace lines, identical twice and to expected/$name.trace"
