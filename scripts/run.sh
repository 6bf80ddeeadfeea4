#!/usr/bin/env bash
# Installs what is missing, builds the program and starts it. Arguments go to the program.
#
#   scripts/run.sh [ARGS...]          on a desktop (X11 or Wayland)
#   scripts/run.sh --vnc[=PORT] [ARGS...]
#                                     on a machine without a display: the program serves its
#                                     window to a VNC viewer (Qt's VNC platform, port 5900 unless
#                                     PORT is given)
set -euo pipefail
cd "$(dirname "$0")/.."

vnc_port=""
if [ "${1:-}" = "--vnc" ]; then
    vnc_port=5900
    shift
elif [[ "${1:-}" == --vnc=* ]]; then
    vnc_port="${1#--vnc=}"
    shift
    if ! [[ "$vnc_port" =~ ^[0-9]+$ ]] || [ "$vnc_port" -lt 1 ] || [ "$vnc_port" -gt 65535 ]; then
        echo "run.sh: --vnc wants a port number from 1 to 65535, not '$vnc_port'" >&2
        exit 2
    fi
fi

if [ -z "$vnc_port" ] && [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] &&
    [ -z "${QT_QPA_PLATFORM:-}" ]; then
    cat >&2 <<'TEXT'
run.sh: there is no display here (neither DISPLAY nor WAYLAND_DISPLAY is set), so the
program's window has nowhere to go. Start it with

    scripts/run.sh --vnc          (or --vnc=PORT)

and connect a VNC viewer to this machine's port 5900 (for example through an SSH tunnel:
ssh -L 5900:localhost:5900 THIS-MACHINE, then view localhost:5900).
TEXT
    exit 1
fi

scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKVALITOR_BUILD_TESTS=OFF >/dev/null
cmake --build build --target kvalitor kvalitor-cli kvalitor_samples

if [ -n "$vnc_port" ]; then
    host=$(hostname -f 2>/dev/null || hostname)
    echo "Kvalitor is served over VNC: connect a VNC viewer to ${host}, port ${vnc_port}" \
        "(for example: vncviewer ${host}::${vnc_port}). Ctrl+C ends it."
    exec build/src/gui/kvalitor -platform "vnc:port=${vnc_port}" "$@"
fi
exec build/src/gui/kvalitor "$@"
