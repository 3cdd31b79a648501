#!/usr/bin/env bash
# Runs check-atspi.py against the program on an X server and a D-Bus session bus of its own,
# so that the accessibility bus it starts is the test's alone.
#   run-atspi.sh PROGRAM SCRIPT [LANGUAGE]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../../scripts/xvfb.sh"
work=$(mktemp -d)
trap 'kill "$xvfb_pid" 2>/dev/null || true; rm -rf "$work"' EXIT
start_xvfb "$work"
export DISPLAY=$xvfb_display
# Debian's python with its pyatspi, whatever python3 comes first on the path.
dbus-run-session -- /usr/bin/python3 "$2" "$1" "${3:-et}"
