#!/usr/bin/env bash
# Runs check-atspi.py against the program on an X server and a D-Bus session bus of its own,
# so that the accessibility bus it starts is the test's alone. xvfb-run -a counts free displays
# down from :99, away from the low numbers that servers in other namespaces may hold.
#   run-atspi.sh PROGRAM SCRIPT [LANGUAGE]
set -euo pipefail
# Debian's python with its pyatspi, whatever python3 comes first on the path.
exec xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" \
    dbus-run-session -- /usr/bin/python3 "$2" "$1" "${3:-et}"
