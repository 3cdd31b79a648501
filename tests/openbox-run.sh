#!/bin/sh
# Runs a command under the openbox window manager on the current display, as a desktop that
# reparents its windows does; the manager is up before the command starts.
openbox --sm-disable >/dev/null 2>&1 &
manager=$!
tries=0
until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do
    tries=$((tries + 1))
    if [ $tries -gt 200 ] || ! kill -0 $manager 2>/dev/null; then
        echo "openbox did not start" >&2
        exit 1
    fi
    sleep 0.05
done
"$@"
status=$?
kill $manager
exit $status
