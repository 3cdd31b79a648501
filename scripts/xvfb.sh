# Sourced by the checks that need an X server of their own.
#   start_xvfb DIR
# Starts Xvfb on a free display and sets xvfb_pid and xvfb_display once it takes clients. Its
# messages go to DIR/xvfb.log and are printed if it does not come up.
start_xvfb() {
    local dir=$1 attempt n
    # A server that exits at once (another one took the same display a moment before, say) is
    # started again.
    for attempt in 1 2 3; do
        : >"$dir/display"
        Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$dir/display" \
            2>"$dir/xvfb.log" &
        xvfb_pid=$!
        # The display number is written when the server is ready; on a machine still busy
        # writing a fresh system to disk that can take many seconds.
        for ((n = 0; n < 1200; ++n)); do
            if [[ -s $dir/display ]]; then
                xvfb_display=:$(<"$dir/display")
                return 0
            fi
            kill -0 "$xvfb_pid" 2>/dev/null || break
            sleep 0.1
        done
        kill "$xvfb_pid" 2>/dev/null || true
        echo "Xvfb did not start (attempt $attempt); $dir/xvfb.log:" >&2
        cat "$dir/xvfb.log" >&2
    done
    return 1
}
