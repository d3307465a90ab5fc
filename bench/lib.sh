# Pieces shared by the measures that run the floor (a bare Qt clock label) and Tolvena side by
# side under their own Xvfb. Sourced after the caller has set build (absolute) and display.

# The records of each table in the full case; BENCH_RECORDS=1000000 measures a million.
bench_records=${BENCH_RECORDS:-10000}
bench_children=()

bench_need_build() {
    local f
    for f in "$build/bin/tolvena" "$build/bin/bench_make_profile"; do
        [[ -x $f ]] || { echo "missing $f (build with -DTOLVENA_BENCH=ON)" >&2; exit 2; }
    done
}

# The work folder and everything started in it go when the script ends, however it ends. The
# waits end in a signal status, which must not stop the trap under set -e before the folder goes.
bench_cleanup() {
    local pid
    for pid in "${bench_children[@]}"; do
        { kill "$pid" && wait "$pid"; } 2>/dev/null || true
    done
    rm -rf "$work"
    [[ -z ${bench_runtime:-} || $bench_runtime == "$work"/* ]] || rm -rf "$bench_runtime"
}
# For a child ended and waited for here, whose id the system may hand out again.
bench_forget() {
    local keep=() pid
    for pid in "${bench_children[@]}"; do
        [[ $pid == "$1" ]] || keep+=("$pid")
    done
    bench_children=("${keep[@]}")
}
# A session's runtime folder is in memory (/run/user/<uid> is a tmpfs), where flushing the
# instance lock to the disk costs nothing; the measures' are too where /dev/shm is, even when
# the work folder is on a disk.
bench_begin() {
    work=$(mktemp -d)
    trap bench_cleanup EXIT
    if [[ -d /dev/shm && -w /dev/shm ]]; then
        bench_runtime=$(mktemp -d /dev/shm/tolvena-bench.XXXXXX)
    else
        bench_runtime=$work/runtime
    fi
}

bench_build_floor() {
    g++ -O2 -fPIC bench/startup/floor.cpp $(pkg-config --cflags --libs Qt6Widgets) -o "$work/floor"
}

bench_start_xvfb() {
    local i
    Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp -noreset >/dev/null 2>&1 &
    bench_children+=($!)
    for i in $(seq 100); do
        DISPLAY=$display xdpyinfo >/dev/null 2>&1 && return 0
        sleep 0.1
    done
    echo "Xvfb did not start on $display" >&2
    exit 2
}

# One home per case, each with its own config, runtime and data folders.
bench_profile() {
    local home=$work/$1
    mkdir -p "$home/home" "$home/config" "$home/data"
    mkdir -p "$bench_runtime/$1"
    chmod 700 "$bench_runtime/$1"
    "$build/bin/bench_make_profile" "$home/data" "$home/config" "$2"
}
bench_profiles() {
    bench_profile empty 0
    bench_profile full "$bench_records"
}

# Replaces the calling shell with the command run in the given case's home on the Xvfb, so call
# it in a subshell: $(...) or with &, where $! is then the command itself.
bench_exec() {
    local home=$work/$1 runtime=$bench_runtime/$1
    shift
    exec env -u WAYLAND_DISPLAY DISPLAY="$display" QT_QPA_PLATFORM=xcb HOME="$home/home" \
        XDG_CONFIG_HOME="$home/config" XDG_RUNTIME_DIR="$runtime" "$@"
}

# The program a case runs: the floor beside the empty home, Tolvena in its own.
bench_program() {
    if [[ $1 == floor ]]; then echo "$work/floor"; else echo "$build/bin/tolvena"; fi
}
bench_home() {
    if [[ $1 == floor ]]; then echo empty; else echo "$1"; fi
}

median() { tr ' ' '\n' | grep -v '^$' | sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
# The smallest and the largest, as [min-max].
range() {
    tr ' ' '\n' | grep -v '^$' | sort -n | awk 'NR == 1 {lo = $1} {hi = $1} END {printf "[%.2f-%.2f]", lo, hi}'
}
ratio() { echo "$1 / $2" | bc -l; }
