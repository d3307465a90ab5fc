#!/usr/bin/env bash
# Idle measure: resident memory 5 s after start and the CPU time (user + sys) spent idle over the
# following seconds, for a bare Qt clock window (the floor, built here with g++ -O2) and for
# Tolvena with empty tables and with 10,000 reminders and 10,000 acquaintances, none due. Runs
# interleaved under its own Xvfb and prints medians and ratios.
#
#   bash bench/idle.sh [build folder, default build-bench] [rounds, default 3] [idle s, default 60]
#
# The cases of a round run side by side, so a round takes 5 s + the idle seconds; IDLE_SERIAL=1
# runs them one after another instead. The build folder needs the program and bench_make_profile
# (configure with -DTOLVENA_BENCH=ON, a Release build).
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "${1:-build-bench}")
rounds=${2:-3}
idle=${3:-60}
display=":${IDLE_DISPLAY:-54}"
settle=5
source bench/lib.sh
records=$bench_records

bench_need_build
bench_begin
bench_build_floor
bench_start_xvfb
bench_profiles

rss_kib() {
    awk '/^VmRSS:/ {print $2}' "/proc/$1/status"
}
# The time all the process's threads have run on a CPU, in nanoseconds (the first field of each
# thread's schedstat). utime and stime count in clock ticks of 10 ms, which an idle minute of a
# clock program spends only a few of.
cpu_ns() {
    local sum=0 ran rest
    for f in /proc/"$1"/task/*/schedstat; do
        read -r ran rest <"$f" || continue
        sum=$((sum + ran))
    done
    echo "$sum"
}
alive() {
    kill -0 "$1" 2>/dev/null || { echo "$2 ended before it was measured" >&2; exit 1; }
}
sleep_until() {
    local left
    left=$(echo "$1 - $(date +%s.%N)" | bc -l)
    [[ $left == -* ]] || sleep "$left"
}

declare -A rss cpu rss_mib cpu_ms
# Starts the given cases together, measures them and ends them with SIGTERM, as a session does.
measure() {
    local c start
    local -A pid before
    start=$(date +%s.%N)
    for c in "$@"; do
        bench_exec "$(bench_home "$c")" "$(bench_program "$c")" &
        pid[$c]=$!
        bench_children+=("${pid[$c]}")
    done
    sleep_until "$(echo "$start + $settle" | bc -l)"
    for c in "$@"; do
        alive "${pid[$c]}" "$c"
        rss[$c]+="$(rss_kib "${pid[$c]}") "
        before[$c]=$(cpu_ns "${pid[$c]}")
    done
    sleep_until "$(echo "$start + $settle + $idle" | bc -l)"
    for c in "$@"; do
        alive "${pid[$c]}" "$c"
        cpu[$c]+="$(echo "($(cpu_ns "${pid[$c]}") - ${before[$c]}) / 1000000" | bc -l) "
    done
    for c in "$@"; do
        kill -TERM "${pid[$c]}"
        wait "${pid[$c]}" || true
        bench_forget "${pid[$c]}"
    done
}

cases=(floor empty full)
for round in $(seq "$rounds"); do
    # Each round starts with the next case, so none always has the machine to itself first.
    order=("${cases[@]:round%3}" "${cases[@]:0:round%3}")
    if [[ ${IDLE_SERIAL:-0} == 1 ]]; then
        for c in "${order[@]}"; do measure "$c"; done
    else
        measure "${order[@]}"
    fi
done

for c in "${cases[@]}"; do
    rss_mib[$c]=$(echo "$(echo "${rss[$c]}" | median) / 1024" | bc -l)
    cpu_ms[$c]=$(echo "${cpu[$c]}" | median)
done
# A floor of none leaves no ratio to print.
cpu_ratio() {
    if [[ $(echo "${cpu_ms[floor]} > 0" | bc) == 1 ]]; then
        printf '%5.2f x floor' "$(ratio "${cpu_ms[$1]}" "${cpu_ms[floor]}")"
    else
        printf '    - x floor'
    fi
}
echo "idle, median of $rounds interleaved rounds:"
echo "resident memory (VmRSS) ${settle} s after start:"
printf '  floor (bare Qt label)                 %8.2f MiB\n' "${rss_mib[floor]}"
printf '  Tolvena, empty tables                 %8.2f MiB  %5.2f x floor (target <= 1.2)\n' \
    "${rss_mib[empty]}" "$(ratio "${rss_mib[empty]}" "${rss_mib[floor]}")"
# A million records take more than the floor's whole program many times over.
full_target=1.5
[[ $records -lt 1000000 ]] || full_target=8
printf '  Tolvena, %d + %d records        %8.2f MiB  %5.2f x floor (target <= %s)\n' \
    "$records" "$records" "${rss_mib[full]}" "$(ratio "${rss_mib[full]}" "${rss_mib[floor]}")" \
    "$full_target"
# What the records add to memory against the bytes of their files.
file_bytes=$(du -sb --apparent-size "$work/full/data" | cut -f1)
printf '  full - empty                          %8.2f MiB  %5.2f x the files (%.2f MiB; target <= 1.0)\n' \
    "$(echo "${rss_mib[full]} - ${rss_mib[empty]}" | bc -l)" \
    "$(echo "(${rss_mib[full]} - ${rss_mib[empty]}) * 1048576 / $file_bytes" | bc -l)" \
    "$(echo "$file_bytes / 1048576" | bc -l)"
printf 'CPU time (run time of all threads) from %d s to %d s:\n' "$settle" "$((settle + idle))"
printf '  floor (bare Qt label)                 %8.2f ms\n' "${cpu_ms[floor]}"
printf '  Tolvena, empty tables                 %8.2f ms  %s (target <= 1.2)\n' \
    "${cpu_ms[empty]}" "$(cpu_ratio empty)"
printf '  Tolvena, %d + %d records        %8.2f ms  %s (target <= 1.2)\n' \
    "$records" "$records" "${cpu_ms[full]}" "$(cpu_ratio full)"
