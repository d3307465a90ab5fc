# Sourced by the installation checks. make_profile WORK: a profile of its own in WORK/home (an
# empty data folder, the store naming it, a runtime folder). start_once WORK PROGRAM: starts
# PROGRAM in that profile until it says it has started, then ends it; fails when it never says so.
make_profile() {
    local work=$1 home="$1/home" data="$1/home/Tolvena" f
    mkdir -p "$home/.config/tolvena" "$home/.config/autostart" "$data/data_pozn" "$data/data_mena" \
        "$work/run"
    chmod 700 "$work/run"
    for f in poz c aktivne vyber d d_m m vt zvuk ps cesty; do : > "$data/data_pozn/$f.dat"; done
    for f in mena priezviska dni mesiace v1 v2 meniny postart cest zvk men c1 c2; do
        : > "$data/data_mena/$f.dat"
    done
    printf '[\\Software\\Kelborvandix\\Tolvena 1.7]\nPATH=sz:%s\nFirstRun=dword:0\n' "$data" \
        > "$home/.config/tolvena/registry.ini"
}

start_once() {
    local work=$1 program=$2 home="$1/home" log="$1/events.log" pid _
    HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_RUNTIME_DIR="$work/run" \
        TOLVENA_TEST_LOG="$log" QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}" \
        "$program" > "$work/run.log" 2>&1 &
    pid=$!
    for _ in $(seq 100); do grep -qx started "$log" 2>/dev/null && break; sleep 0.1; done
    kill -TERM "$pid" 2>/dev/null || true
    wait "$pid" || true
    grep -qx started "$log" || { cat "$work/run.log" >&2; return 1; }
}
