#!/usr/bin/env bash
# The layer check on a small tree of its own: it passes while every include goes down the layers, and fails,
# naming the file, the line and the include, once one goes up or into a folder no library holds.
set -euo pipefail
check="$1"
tree="$(mktemp -d)"
trap 'rm -rf "$tree"' EXIT
mkdir -p "$tree/src/platform/core" "$tree/src/low" "$tree/src/high"
cat >"$tree/src/CMakeLists.txt" <<'CMAKE'
ht_add_module(ht_core platform/core)
ht_game_folder(low ENGINE ht_core)
ht_game_folder(high USES low)
CMAKE
echo '#pragma once' >"$tree/src/platform/core/Log.h"
printf '#pragma once\n#include "platform/core/Log.h"\n' >"$tree/src/low/Low.h"
printf '#include "low/Low.h"\n#include "High.h"\n' >"$tree/src/high/High.cpp"
echo '#pragma once' >"$tree/src/high/High.h"

fail() { echo "FAIL: $*" >&2; exit 1; }
"$check" --root "$tree" >/dev/null || fail "a tree whose includes go down the layers was refused"

printf '#pragma once\n#include "platform/core/Log.h"\n#include "high/High.h"\n' >"$tree/src/low/Low.h"
if out="$("$check" --root "$tree" 2>&1)"; then fail "an include going up the layers passed"; fi
grep -qF 'src/low/Low.h:3: includes "high/High.h": low may use only: platform/core' <<<"$out" ||
  fail "the message does not name the file, line and include: $out"

printf '#pragma once\n#include "nowhere/Thing.h"\n' >"$tree/src/low/Low.h"
if out="$("$check" --root "$tree" 2>&1)"; then fail "an include of no library's folder passed"; fi
grep -qF 'src/low/Low.h:2: includes "nowhere/Thing.h", which is in no library'"'"'s folder' <<<"$out" ||
  fail "the message does not name the unknown folder: $out"
echo "check-layers refuses what it should"
