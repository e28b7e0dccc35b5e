#!/bin/sh
# `flintvale forecast` on a stored village: what goes on while the game is closed comes first,
# soonest first, then what goes on only while it runs.
# Usage: forecast_command.sh FLINTVALE DATA_DIR
set -eu
bin=$1
data=$2
rm -rf "$data"
# A local time this many seconds from now, as the en-US culture stores it.
at() { date -d "@$(($(date +%s) + $1))" '+%-m/%-d/%Y %-I:%M:%S %p'; }
store() { "$bin" store set "$@" --data-dir "$data"; }
plot() {
  store "GroundData$1" "{\"index\":$1,\"level\":1,\"crop\":\"$2\",\"cropCount\":1,\"harvestTime\":\"$(at "$3")\",\"harvestCount\":0,\"needLevel\":1,\"upgradePrice\":0,\"upgradeGrowthPrice\":0}"
}
# Each within one growth of its crop: a longer wait is cut to one, as the plot cuts it.
plot 0 Pumpkin 3000
plot 1 Corn -60
plot 2 Potato 150
store BuffTime "$(at 300)"
store WoodStorage 90

out=$("$bin" forecast --data-dir "$data" --culture en-US)
captions=$(printf '%s\n' "$out" | cut -f1)
expected='Even while the game is closed
  Corn
  Potato
  Blessing ends
  Pumpkin
Only while you play
  Wood storage full
  Stone storage full
  Next lucky chest'
if [ "$captions" != "$expected" ]; then
  printf 'expected the lines\n%s\nbut the forecast printed\n%s\n' "$expected" "$out" >&2
  exit 1
fi
for line in '  Corn	Ready' '  Wood storage full	in 0m 14s of play' '  Next lucky chest	in 3m 00s of play'; do
  if ! printf '%s\n' "$out" | grep -qxF "$line"; then
    printf 'no line "%s" in\n%s\n' "$line" "$out" >&2
    exit 1
  fi
done
# Looking changes nothing: the saved game holds what it held.
[ "$("$bin" store get WoodStorage --data-dir "$data")" = 90 ]
