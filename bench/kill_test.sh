#!/usr/bin/env bash
# Kills a game at random moments while it saves, and checks after each kill that the next
# start loads the last completed save (or the one that was being written) and nothing less:
# never the defaults, never an unloadable file.
#   bench/kill_test.sh [KILLS] [BUILD_DIR]     (defaults: 200, build/release)
# It uses build/<...>/bench/save_kill (which saves in a loop, saying after each save) and,
# for the file check, the game's own `save show`.
set -euo pipefail
kills=${1:-200}
build=${2:-build/release}
driver=$build/bench/save_kill
game=$build/drift-district
for f in "$driver" "$game"; do
  [[ -x $f ]] || { echo "kill_test: $f is missing; build the save_kill and drift-district targets" >&2; exit 2; }
done
dir=$(mktemp -d /tmp/dd-kill.XXXXXX)
trap 'rm -rf "$dir"' EXIT
expected=""   # money of the last save known to have completed
failures=0
out=$dir/out.txt
for ((k = 1; k <= kills; k++)); do
  rm -f "$out" "$dir/err.txt"  # a kill before the start leaves no output, not the last one
  "$driver" "$dir/data" > "$out" 2> "$dir/err.txt" &
  pid=$!
  # Mostly well inside the saving loop; sometimes at once, inside the load and its recovery.
  if ((RANDOM % 4 == 0)); then delay=0.00$((RANDOM % 10)); else delay=0.$((RANDOM % 30 + 1)); fi
  sleep "$delay"
  kill -KILL "$pid" 2> /dev/null || true
  wait "$pid" 2> /dev/null || true
  touch "$out" "$dir/err.txt"
  loaded=$(sed -n 's/^loaded //p' "$out" | head -1)
  last=$(sed -n 's/^saved //p' "$out" | tail -1)
  if [[ -n $loaded && -n $expected ]] && ((loaded != expected && loaded != expected + 1)); then
    echo "kill $k: loaded $loaded, but the last completed save had $expected" >&2
    failures=$((failures + 1))
    if [[ -n ${DD_KEEP_FAILED:-} ]]; then
      cp -a "$dir" "$DD_KEEP_FAILED-$k"
      cp -a "$dir/prev.txt" "$DD_KEEP_FAILED-$k/" 2> /dev/null || true
    fi
  fi
  cp "$out" "$dir/prev.txt"
  if [[ -s $dir/err.txt ]]; then
    echo "kill $k: $(cat "$dir/err.txt")" >&2
    failures=$((failures + 1))
  fi
  [[ -n $loaded ]] && expected=$loaded
  [[ -n $last ]] && expected=$last
  # Whatever the moment, the file or its backup is a whole save.
  if ! "$game" save show "$dir/data/game0.sav" > /dev/null 2>&1 &&
     ! "$game" save show "$dir/data/game0.sav.bak" > /dev/null 2>&1; then
    if [[ -n $expected ]]; then
      echo "kill $k: neither game0.sav nor its backup reads" >&2
      failures=$((failures + 1))
    fi
  fi
done
# The last start after the last kill.
"$driver" "$dir/data" > "$out" 2>&1 &
pid=$!
sleep 0.2
kill -KILL "$pid" 2> /dev/null || true
wait "$pid" 2> /dev/null || true
loaded=$(sed -n 's/^loaded //p' "$out" | head -1)
if [[ -n $expected ]] && ((loaded != expected && loaded != expected + 1)); then
  echo "final start: loaded $loaded, expected $expected" >&2
  failures=$((failures + 1))
fi
damaged=$(find "$dir/data" -name '*.damaged-*' | wc -l)
echo "kill_test: $kills kills, $failures failures, last save $expected (from 100000), $damaged files set aside as damaged"
((failures == 0))
