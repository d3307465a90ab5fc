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
source bench/lib.sh
records=$bench_records

bench_need_build
bench_begin
bench_build_floor
gcc -O2 bench/startup/mapwait.c -lX11 -o "$work/mapwait"
bench_start_xvfb
bench_profiles

cases=(floor empty full)
declare -A times
for round in $(seq 0 "$rounds"); do
    for c in "${cases[@]}"; do
        t=$(bench_exec "$(bench_home "$c")" "$work/mapwait" "$(bench_program "$c")")
        # Round 0 only warms the caches.
        [[ $round -gt 0 ]] && times[$c]+="$t "
    done
done

floor_ms=$(echo "${times[floor]}" | median)
empty_ms=$(echo "${times[empty]}" | median)
full_ms=$(echo "${times[full]}" | median)
echo "exec to first map, median of $rounds interleaved rounds:"
printf '  floor (bare Qt label)                 %8.2f ms\n' "$floor_ms"
printf '  Tolvena, empty tables                 %8.2f ms  %5.2f x floor (target <= 1.2)\n' \
    "$empty_ms" "$(ratio "$empty_ms" "$floor_ms")"
printf '  Tolvena, %d + %d records        %8.2f ms  %5.2f x floor (target <= 1.3 at 1M)\n' \
    "$records" "$records" "$full_ms" "$(ratio "$full_ms" "$floor_ms")"
