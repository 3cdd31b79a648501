#!/usr/bin/env bash
# Runs check-atspi.py against the program on an X server and a D-Bus session bus of its own,
# so that the accessibility bus it starts is the test's alone. The server picks a free display
# itself (-displayfd) and is up before the check starts: xvfb-run -a guesses the number from
# lock files, and a server of the test before that was still going away made it start none.
#   run-atspi.sh PROGRAM SCRIPT [LANGUAGE]
set -euo pipefail
work=$(mktemp -d)
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; wait $xvfb 2>/dev/null; rm -rf "$work"' EXIT
for ((i = 0; i < 200; i++)); do
    [[ -s $work/display ]] && break
    kill -0 $xvfb 2>/dev/null || { cat "$work/xvfb.log" >&2; exit 1; }
    sleep 0.05
done
[[ -s $work/display ]] || { echo "Xvfb gave no display" >&2; exit 1; }
export DISPLAY=:$(head -1 "$work/display")
# Debian's python with its pyatspi, whatever python3 comes first on the path.
dbus-run-session -- /usr/bin/python3 "$2" "$1" "${3:-et}"
