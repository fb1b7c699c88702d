#!/usr/bin/env bash
# `mrowlix replay FILE synctest` over every kept replay, as a player would run it: headless,
# each must end by itself with status 0 and the line saying that all frames agree. A home of
# its own, so that no player's settings file takes part.
# Usage: replay_synctest.sh GAME REPLAY_FOLDER DATA_FOLDER
set -euo pipefail
game="$1"
folder="$2"
data="$3"
home="$(mktemp -d)"
trap 'rm -rf "$home"' EXIT
checked=0
failed=0
for replay in "$folder"/*.replay; do
  [ -f "$replay" ] || continue
  checked=$((checked + 1))
  status=0
  out="$(env -u XDG_CONFIG_HOME -u XDG_DATA_HOME HOME="$home" MROWLIX_DATA="$data" \
    timeout 600 "$game" replay "$replay" synctest 2>&1)" || status=$?
  if [ "$status" -ne 0 ] || ! grep -q 'frames agree' <<<"$out"; then
    echo "FAILED (status $status): $replay: $out"
    failed=$((failed + 1))
  else
    echo "$out"
  fi
done
[ "$checked" -gt 0 ] || { echo "no replays in $folder"; exit 1; }
[ "$failed" -eq 0 ] || { echo "$failed of $checked replays failed the sync test"; exit 1; }
echo "all $checked kept replays pass the sync test"
