#!/usr/bin/env bash
# Kills the game without warning at random moments while a scenario writes, again and again on
# one data folder, and checks after each kill that every change the game acknowledged is in the
# store, that the store reads whole, and that no more than five backups pile up.
#   kill_while_writing.sh FLINTVALE WORK_FOLDER [KILLS]
set -euo pipefail
game=$1
work=$2
kills=${3:-50}
keys=16
lines=20000

rm -rf "$work"
mkdir -p "$work"
data=$work/data
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
RANDOM=7  # the same kill moments on every machine, so a failure can be replayed

declare -A acked  # key -> newest acknowledged value
reached=()
for ((round = 1; round <= kills; round++)); do
  # Every value of a round is larger than every value of the rounds before it, so "the newest
  # acknowledged value or a later one" is a plain comparison.
  script=$work/round.scn
  {
    echo "# scene: Main"
    echo "set Guide 1"
    for ((i = 0; i < lines; i++)); do
      echo "set K$((i % keys)) $((round * 100000 + i))"
      if ((i % 20 == 0)); then echo "wait 1"; fi
    done
  } >"$script"

  "$game" --headless --trace --culture en-US --seed 1 --script "$script" --data-dir "$data" \
    >"$work/trace" 2>"$work/stderr" &
  pid=$!
  # The kill moment counts from the game's first acknowledged line, not from the launch, so a
  # slow start (a sanitizer build, a busy machine) still sees its kills land among the writes.
  for ((t = 0; t < 400; t++)); do
    grep -q ' done$' "$work/trace" 2>/dev/null && break
    sleep 0.025
  done
  sleep "0.$((RANDOM % 6))$((RANDOM % 10))"
  kill -KILL "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true

  # The last line the game reported done; what each key last got up to it comes from the
  # script itself.
  last=$(grep -o '^line [0-9]* done$' "$work/trace" | tail -n 1 | cut -d' ' -f2 || true)
  last=${last:-0}
  reached+=("$last")
  while read -r key value; do acked[$key]=$value; done < <(
    head -n "$last" "$script" | awk '$1 == "set" && $2 ~ /^K/ { print $2, $3 }' |
      awk '{ last[$1] = $2 } END { for (k in last) print k, last[k] }')

  if ! dump=$("$game" store dump --data-dir "$data" 2>"$work/dump-error"); then
    echo "round $round: the store does not read whole: $(cat "$work/dump-error")"
    exit 1
  fi
  for key in "${!acked[@]}"; do
    found=$(printf '%s\n' "$dump" | awk -F'\t' -v k="$key" '$1 == k { print $3 }')
    if [[ -z $found || $found -lt ${acked[$key]} ]]; then
      echo "round $round: $key holds '${found}', but ${acked[$key]} was acknowledged (line $last)"
      exit 1
    fi
  done
  backups=$({ find "$data/backups" -name 'store-*.sqlite' 2>/dev/null || true; } | wc -l)
  if ((backups > 5)); then
    echo "round $round: $backups backups"
    exit 1
  fi
done
# Kills that all landed before the first write or after the last would prove nothing.
middle=0
total=$(wc -l <"$work/round.scn")
for l in "${reached[@]}"; do ((l > 2 && l < total)) && ((middle += 1)); done
if ((middle < kills / 2)); then
  echo "only $middle of $kills kills landed while the scenario wrote; lengthen it"
  exit 1
fi
echo "lines reached at each kill: ${reached[*]}"
echo "kills: $kills passed, 0 failed ($middle during the writes)"
