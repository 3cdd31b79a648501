#!/usr/bin/env bash
# A whole run by keyboard alone under Orca, on an X server and session bus of their own, with
# Orca's debug log kept: what Orca says is in its "SPEECH OUTPUT" lines. No speech server is
# needed. Not a test of its own (the keys go through Orca in real time); see check-atspi.py.
#   orca-run.sh PROGRAM et|ru LOG
#   grep "SPEECH OUTPUT" LOG
set -euo pipefail
if [[ -z ${ORCA_RUN_INSIDE:-} ]]; then
    export ORCA_RUN_INSIDE=1
    exec xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" \
        dbus-run-session -- bash "$0" "$@"
fi
program=$1 language=$2 log=$(realpath -m "$3")
home=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null; rm -rf "$home"' EXIT
openbox --sm-disable >/dev/null 2>&1 &
sleep 1
HOME=$home orca -u "$home/orca" --debug-file="$log" >/dev/null 2>&1 &
sleep 6
HOME=$home QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_QPA_PLATFORM=xcb QTWEBENGINE_DISABLE_SANDBOX=1 \
    "$program" >/dev/null 2>&1 &
window=
for _ in $(seq 120); do
    window=$(xdotool search --name "Tarveluste küsimustik" 2>/dev/null | tail -1) && break
    sleep 0.5
done
sleep 4
xdotool windowactivate --sync "$window"
sleep 2
# Orca sees every key before the program does; slow keys on the welcome screen, where a lost
# one would leave a choice out.
slow() { xdotool key "$1"; sleep 2; }
if [[ $language == ru ]]; then
    slow Tab; slow Down; slow space # woman
    slow Tab; slow Down; slow space # Russian
else
    slow Tab; slow space # man
    slow Tab; slow space # Estonian
fi
slow Tab; slow space # start
for _ in $(seq 42); do
    xdotool key Left
    sleep 0.7
done
sleep 1
slow Return # results
sleep 10
# The results page, line by line, then the professions page.
for _ in $(seq 10); do
    xdotool key Down
    sleep 1.5
done
slow ctrl+Tab
for _ in $(seq 12); do
    xdotool key Down
    sleep 1.5
done
sleep 2
