#!/usr/bin/env bash
# Runs check-atspi.py against the program on an X server and a D-Bus session bus of its own,
# so that the accessibility bus it starts is the test's alone. Displays are tried from :99 down,
# away from the low numbers that servers in other namespaces may hold (a client would reach
# theirs), and the check starts once the server says it is up (-displayfd); xvfb-run -a went on
# even when its server had not started.
#   run-atspi.sh PROGRAM SCRIPT [LANGUAGE]
set -euo pipefail
work=$(mktemp -d)
xvfb=
trap '[[ -n $xvfb ]] && kill $xvfb 2>/dev/null; wait 2>/dev/null; rm -rf "$work"' EXIT
for ((display = 99; display >= 50; display--)); do
    [[ -e /tmp/.X$display-lock || -e /tmp/.X11-unix/X$display ]] && continue
    : >"$work/ready"
    Xvfb ":$display" -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp \
        3>"$work/ready" 2>"$work/xvfb.log" &
    xvfb=$!
    for ((i = 0; i < 200; i++)); do
        [[ -s $work/ready ]] && break
        kill -0 $xvfb 2>/dev/null || break
        sleep 0.05
    done
    [[ -s $work/ready ]] && break
    kill $xvfb 2>/dev/null || true
    xvfb=
done
[[ -n $xvfb ]] || { cat "$work/xvfb.log" >&2; echo "no X server started" >&2; exit 1; }
export DISPLAY=:$display
# Debian's python with its pyatspi, whatever python3 comes first on the path.
status=0
dbus-run-session -- /usr/bin/python3 "$2" "$1" "${3:-et}" || status=$?
# A failed check shows what its server said.
if ((status != 0)); then
    echo "X server :$display said:" >&2
    cat "$work/xvfb.log" >&2
fi
exit $status
