#!/usr/bin/env bash
# A long headless run of the world with the autopilot driving: memory (RSS) and the number
# of threads are sampled every 10 s, and at the end the state dump is checked for values
# that are not finite. Memory should stay flat and the threads one or two.
#   bench/soak.sh [MINUTES] [BUILD_DIR]     (defaults: 30, build/release)
# The connectivity check goes to a closed loopback port: no network is used.
set -euo pipefail
minutes=${1:-30}
build=${2:-build/release}
game=$build/drift-district
[[ -x $game ]] || { echo "soak: $game is missing; build it first" >&2; exit 2; }
dir=$(mktemp -d /tmp/dd-soak.XXXXXX)
trap 'rm -rf "$dir"' EXIT
samples=$dir/samples.txt
"$game" --headless --scene 3 --autopilot --data-dir "$dir/data" --check-url http://127.0.0.1:9/ \
  --dump-state "$dir/state.json" > "$dir/log.txt" 2>&1 &
pid=$!
end=$((SECONDS + minutes * 60))
echo "# seconds rss_kib threads" > "$samples"
while ((SECONDS < end)) && kill -0 "$pid" 2> /dev/null; do
  rss=$(awk '/^VmRSS/ {print $2}' "/proc/$pid/status" 2> /dev/null || echo 0)
  threads=$(awk '/^Threads/ {print $2}' "/proc/$pid/status" 2> /dev/null || echo 0)
  echo "$SECONDS $rss $threads" >> "$samples"
  sleep 10
done
if ! kill -0 "$pid" 2> /dev/null; then
  echo "soak: the game stopped early; its last lines:" >&2
  tail -20 "$dir/log.txt" >&2
  exit 1
fi
stop=$SECONDS
kill -TERM "$pid"
wait "$pid" || { echo "soak: the game failed at exit" >&2; tail -20 "$dir/log.txt" >&2; exit 1; }
exit_s=$((SECONDS - stop))
awk 'NR > 1 {
       if (n == 0) first = $2
       if (n == 6) settled = $2   # one minute in, once the world is built
       last = $2; if ($2 > max) max = $2; if ($3 > threads) threads = $3; n++
     }
     END {
       printf "soak: %d samples; RSS first %d KiB, after 1 min %d KiB, last %d KiB, max %d KiB; at most %d threads\n",
              n, first, settled, last, max, threads
     }' "$samples"
game_s=$(grep -o '"time": *[0-9.]*' "$dir/state.json" | head -1 | grep -o '[0-9.]*$' || echo "?")
nonfinite=$(grep -cE '"(NaN|Infinity|-Infinity)"' "$dir/state.json" || true)
checks=$(grep -cE '^(Connected|Not connected)$' "$dir/log.txt" || true)
echo "soak: ${minutes} min real, ${game_s} s of game time; exit took ${exit_s} s; $nonfinite non-finite values in the state dump; $checks connectivity log lines"
cp "$samples" "/tmp/soak-samples-$$.txt"
echo "soak: samples kept in /tmp/soak-samples-$$.txt"
((nonfinite == 0))
