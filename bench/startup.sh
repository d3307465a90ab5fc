#!/usr/bin/env bash
# Start-up measure: time from exec to the first mapped window, for a bare Qt clock window (the
# floor, built here with g++ -O2) and for Tolvena with empty tables and with 10,000 reminders and
# 10,000 acquaintances. Runs interleaved under its own Xvfb and prints medians and ratios.
#
#   bash bench/startup.sh [build folder, default build-bench] [rounds, default 15]
#
# The build folder needs the program and bench_make_profile (configure with -DTOLVENA_BENCH=ON,
# a Release build).
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "${1:-build-bench}")
rounds=${2:-15}
display=":${STARTUP_DISPLAY:-53}"
records=10000

for f in "$build/bin/tolvena" "$build/bin/bench_make_profile"; do
    [[ -x $f ]] || { echo "missing $f (build with -DTOLVENA_BENCH=ON)" >&2; exit 2; }
done

work=$(mktemp -d)
xvfb=""
cleanup() {
    [[ -n $xvfb ]] && kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

g++ -O2 -fPIC bench/startup/floor.cpp $(pkg-config --cflags --libs Qt6Widgets) -o "$work/floor"
gcc -O2 bench/startup/mapwait.c -lX11 -o "$work/mapwait"

Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp -noreset >/dev/null 2>&1 &
xvfb=$!
for i in $(seq 100); do
    DISPLAY=$display xdpyinfo >/dev/null 2>&1 && break
    [[ $i == 100 ]] && { echo "Xvfb did not start on $display" >&2; exit 2; }
    sleep 0.1
done

# One home per case, each with its own config, runtime and data folders.
profile() {
    local home=$work/$1
    mkdir -p "$home/home" "$home/config" "$home/runtime" "$home/data"
    chmod 700 "$home/runtime"
    "$build/bin/bench_make_profile" "$home/data" "$home/config" "$2"
}
profile empty 0
profile full "$records"

run() {
    local home=$work/$1
    shift
    env -u WAYLAND_DISPLAY DISPLAY="$display" QT_QPA_PLATFORM=xcb HOME="$home/home" \
        XDG_CONFIG_HOME="$home/config" XDG_RUNTIME_DIR="$home/runtime" \
        "$work/mapwait" "$@"
}

cases=(floor empty full)
declare -A times
for round in $(seq 0 "$rounds"); do
    for c in "${cases[@]}"; do
        if [[ $c == floor ]]; then
            t=$(run empty "$work/floor")
        else
            t=$(run "$c" "$build/bin/tolvena")
        fi
        # Round 0 only warms the caches.
        [[ $round -gt 0 ]] && times[$c]+="$t "
    done
done

median() { tr ' ' '\n' | grep -v '^$' | sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
floor_ms=$(echo "${times[floor]}" | median)
empty_ms=$(echo "${times[empty]}" | median)
full_ms=$(echo "${times[full]}" | median)
echo "exec to first map, median of $rounds interleaved rounds:"
printf '  floor (bare Qt label)                 %8.2f ms\n' "$floor_ms"
printf '  Tolvena, empty tables                 %8.2f ms  %5.2f x floor (target <= 1.3)\n' \
    "$empty_ms" "$(echo "$empty_ms / $floor_ms" | bc -l)"
printf '  Tolvena, %d + %d records        %8.2f ms  %5.2f x floor (target <= 1.5)\n' \
    "$records" "$records" "$full_ms" "$(echo "$full_ms / $floor_ms" | bc -l)"
