# Sourced by the scripts that need a virtual display of their own.
#
# start_xvfb: starts Xvfb on a free display number (it reports the number once it takes connections),
# exports DISPLAY for it and stops it when the script exits. Returns 1 when Xvfb did not start.
start_xvfb() {
    xvfb_pid=""
    xvfb_file="$(mktemp)"
    trap stop_xvfb EXIT
    Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3> "$xvfb_file" > /dev/null 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 100); do
        [ -s "$xvfb_file" ] && break
        sleep 0.1
    done
    [ -s "$xvfb_file" ] || return 1
    DISPLAY=":$(tr -d '[:space:]' < "$xvfb_file")"
    export DISPLAY
}

stop_xvfb() {
    [ -z "${xvfb_pid:-}" ] || kill "$xvfb_pid" 2> /dev/null || true
    [ -z "${xvfb_file:-}" ] || rm -f "$xvfb_file"
    xvfb_pid=""
    xvfb_file=""
}
