#!/usr/bin/env bash
# A sound server with a null output, so that the tests of the real media player run on a machine
# without sound hardware (CI). Usage:
#   eval "$(bash scripts/sound-server.sh start)"   # starts it; sets PULSE_SERVER and
#                                                   # TOLVENA_REQUIRE_SOUND for the tests
#   bash scripts/sound-server.sh stop               # ends the one that start began
# With TOLVENA_REQUIRE_SOUND set, a sound test fails instead of skipping when it finds no output.
set -euo pipefail
dir="${TOLVENA_SOUND_DIR:-/tmp/tolvena-sound-$(id -u)}"

case "${1:-}" in
start)
    if ! command -v pulseaudio >/dev/null || ! command -v pactl >/dev/null; then
        sudo=""
        [ "$(id -u)" -eq 0 ] || sudo="sudo"
        $sudo apt-get update -qq >&2
        DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq pulseaudio pulseaudio-utils >&2
    fi
    mkdir -p "$dir"
    if [ -f "$dir/pid" ] && kill -0 "$(cat "$dir/pid")" 2>/dev/null; then
        echo "export PULSE_SERVER=unix:$dir/native TOLVENA_REQUIRE_SOUND=1"
        exit 0
    fi
    rm -f "$dir/native"
    # Its own home and runtime folder: nothing of the user's sound set-up is read or changed.
    # -n: no default configuration; the null sink is the one output. CI runs as root, which
    # PulseAudio only warns about in this per-user mode.
    HOME="$dir" XDG_RUNTIME_DIR="$dir" setsid pulseaudio -n --daemonize=no --exit-idle-time=-1 \
        --disallow-exit --use-pid-file=no --log-target=stderr \
        -L "module-null-sink sink_name=tolvena_null" \
        -L "module-native-protocol-unix auth-anonymous=1 socket=$dir/native" \
        >"$dir/log" 2>&1 </dev/null &
    echo $! >"$dir/pid"
    for _ in $(seq 50); do
        if PULSE_SERVER="unix:$dir/native" pactl info >/dev/null 2>&1; then
            echo "export PULSE_SERVER=unix:$dir/native TOLVENA_REQUIRE_SOUND=1"
            exit 0
        fi
        sleep 0.1
    done
    echo "The sound server did not start; its log:" >&2
    cat "$dir/log" >&2
    exit 1
    ;;
stop)
    if [ -f "$dir/pid" ]; then
        kill "$(cat "$dir/pid")" 2>/dev/null || true
        rm -f "$dir/pid" "$dir/native"
    fi
    ;;
*)
    echo "usage: $0 start|stop" >&2
    exit 2
    ;;
esac
