#!/usr/bin/env bash
# Start-up measure: time from exec to the clock window mapped, for a bare Qt clock window (the
# floor, built here with g++ -O2) and for Tolvena with empty tables and with 10,000 reminders and
# 10,000 acquaintances (Tolvena's event of the day may map first; the clock window, titled
# "Tolvena", is waited for); then, for ANSWER_MS (default 1500) after the map, how long the window
# keeps a question of the window manager (_NET_WM_PING, answered by the event loop) waiting at
# most: the start's work after the map, the tables' load, holds every answer up. Runs interleaved
# under its own Xvfb and prints medians with their ranges, and ratios.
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
answer_ms=${ANSWER_MS:-1500}

bench_need_build
bench_begin
bench_build_floor
gcc -O2 bench/startup/mapwait.c -lX11 -o "$work/mapwait"
bench_start_xvfb
bench_profiles

# The floor's one window is its clock.
clock_window() { [[ $1 == floor ]] || echo "-w Tolvena"; }

cases=(floor empty full)
declare -A times answers
for round in $(seq 0 "$rounds"); do
    # Each round starts with the next case, so none always comes first after another's end.
    order=("${cases[@]:round%3}" "${cases[@]:0:round%3}")
    for c in "${order[@]}"; do
        # shellcheck disable=SC2046 # the window's option and its title are two words
        read -r t a < <(bench_exec "$(bench_home "$c")" "$work/mapwait" $(clock_window "$c") \
            -a "$answer_ms" "$(bench_program "$c")")
        # Round 0 only warms the caches.
        [[ $round -gt 0 ]] || continue
        times[$c]+="$t "
        answers[$c]+="$a "
    done
done

floor_ms=$(echo "${times[floor]}" | median)
empty_ms=$(echo "${times[empty]}" | median)
full_ms=$(echo "${times[full]}" | median)
echo "exec to the clock window mapped, median [range] of $rounds interleaved rounds:"
printf '  floor (bare Qt label)                 %8.2f ms %s\n' "$floor_ms" \
    "$(echo "${times[floor]}" | range)"
printf '  Tolvena, empty tables                 %8.2f ms %s  %5.2f x floor (target <= 1.2)\n' \
    "$empty_ms" "$(echo "${times[empty]}" | range)" "$(ratio "$empty_ms" "$floor_ms")"
printf '  Tolvena, %d + %d records        %8.2f ms %s  %5.2f x floor (target <= 1.3 at 1M)\n' \
    "$records" "$records" "$full_ms" "$(echo "${times[full]}" | range)" \
    "$(ratio "$full_ms" "$floor_ms")"
echo "longest wait for an answer within $answer_ms ms of the map, median [range]:"
printf '  floor (bare Qt label)                 %8.2f ms %s\n' \
    "$(echo "${answers[floor]}" | median)" "$(echo "${answers[floor]}" | range)"
printf '  Tolvena, empty tables                 %8.2f ms %s\n' \
    "$(echo "${answers[empty]}" | median)" "$(echo "${answers[empty]}" | range)"
printf '  Tolvena, %d + %d records        %8.2f ms %s  (target <= 500 at 1M)\n' \
    "$records" "$records" "$(echo "${answers[full]}" | median)" "$(echo "${answers[full]}" | range)"
