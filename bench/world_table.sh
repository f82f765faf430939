#!/usr/bin/env bash
# The world's drawing figures of two builds side by side: each case of bench_render's world
# drive (2 rasteriser threads and all of them at full resolution, 2 threads with dynamic
# resolution, the capped game's frame rate, the headless drive's memory) runs once per build, the builds taking turns case
# by case so that a change in the machine's load falls on both alike.
#   bench/world_table.sh BEFORE_BUILD [AFTER_BUILD]     (AFTER_BUILD defaults to build/release)
# Pin it as the timing should be, e.g. the two-core figure on quiet cores:
#   taskset -c 0,1 bench/world_table.sh /path/to/before/build/release
# A case a build does not have (an older bench) shows as "-".
set -euo pipefail
before=${1:?usage: bench/world_table.sh BEFORE_BUILD [AFTER_BUILD]}
after=${2:-build/release}
cases=("WorldDriving/threads:2/dynamic:0" "WorldDriving/threads:0/dynamic:0" "WorldDriving/threads:2/dynamic:1"
       "WorldCapped" "WorldHeadless")
out=$(mktemp -d /tmp/dd-world-table.XXXXXX)
trap 'rm -rf "$out"' EXIT
echo "load before: $(uptime)"
for c in "${cases[@]}"; do
  for side in before after; do
    build=$before
    [[ $side == after ]] && build=$after
    # An older bench names its full-resolution cases without the dynamic argument.
    filter="^BM_${c}(/|\$)"
    [[ $side == before ]] && filter="^BM_(${c}|${c%/dynamic:0})/"
    "$build/bench/bench_render" --benchmark_filter="$filter" --benchmark_format=json \
      > "$out/$side-${c//[\/:]/_}.json" 2> /dev/null || true
  done
done
echo "load after:  $(uptime)"
python3 - "$out" "${cases[@]}" <<'PY'
import json, os, sys
out, cases = sys.argv[1], sys.argv[2:]
def figures(side, case):
    path = os.path.join(out, f"{side}-{case.replace('/', '_').replace(':', '_')}.json")
    try:
        runs = json.load(open(path)).get("benchmarks", [])
    except (OSError, ValueError):
        return None
    runs = [r for r in runs if "error_message" not in r]
    return runs[0] if runs else None
cols = [("median_ms", "median ms", "{:.1f}"), ("p95_ms", "p95 ms", "{:.1f}"), ("p99_ms", "p99 ms", "{:.1f}"),
        ("draw_calls", "draws", "{:.0f}"), ("triangles", "triangles", "{:.0f}"), ("peak_MB", "peak MB", "{:.0f}"),
        ("scale", "scale", "{:.2f}"), ("median_fps", "fps", "{:.0f}")]
print("| case | " + " | ".join(f"{label} before | after" for _, label, _ in cols) + " |")
print("|---" * (1 + 2 * len(cols)) + "|")
for case in cases:
    b, a = figures("before", case), figures("after", case)
    cells = []
    for key, _, fmt in cols:
        for r in (b, a):
            cells.append(fmt.format(r[key]) if r and key in r else "-")
    print(f"| {case} | " + " | ".join(cells) + " |")
PY
