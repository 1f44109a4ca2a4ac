#!/usr/bin/env bash
# Runs a Windows program under Wine: wine-run.sh PROGRAM.exe [ARGS...]. The MinGW toolchain files make
# it CMake's cross-compiling emulator, so CTest runs the Windows tests through it.
#
# The Wine prefix is the project's own (build-wine/prefix, or ORVEXO_WINEPREFIX). It is made on first
# use, under a lock: with no crash dialog (it would wait for a click forever), and with the Wine server
# gone before anything runs (a window shown while wineboot's server still runs fails to create its
# DXGI factory). A display is used when DISPLAY is set; runs with and without one get separate prefixes,
# since one Wine server keeps the display driver its first program chose.
# WINEDEBUG is "-all" unless the caller sets it.
#
# ORVEXO_WINE_HEAPCHECK=1 runs the program with Wine's heap checking: every heap operation validates the
# whole heap (WINEDEBUG=+heap), so a write past a block is caught at the next allocation or free, not
# only when it happens to break something. The heap trace that comes with it is dropped; the run fails
# when Wine reports a heap error.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"

if [ $# -lt 1 ]; then
    echo "usage: $0 PROGRAM.exe [ARGS...]" >&2
    exit 2
fi

find_wine_loader() {
    local name="$1"
    if command -v "$name" > /dev/null 2>&1; then
        command -v "$name"
    elif [ -x "/usr/lib/wine/$name" ]; then
        echo "/usr/lib/wine/$name"
    else
        echo "wine-run.sh: $name not found (scripts/packages-deliverables.sh installs it)" >&2
        exit 1
    fi
}
wine64="$(find_wine_loader wine64)"
wineserver="$(find_wine_loader wineserver)"

prefix_base="${ORVEXO_WINEPREFIX:-$root/build-wine/prefix}"
if [ -n "${DISPLAY:-}" ]; then
    export WINEPREFIX="$prefix_base-display"
else
    export WINEPREFIX="$prefix_base"
fi
export WINEDEBUG="${WINEDEBUG:--all}"
# No Mono or Gecko install prompts: the tests need neither.
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"

# Making the prefix is the one step retried: on a loaded machine wineboot can fail on its own. The next
# attempt stops the Wine server first and lets wineboot finish the same prefix; the programs themselves
# are never rerun.
make_prefix() {
    WINEARCH=win64 WINEDEBUG=-all "$wine64" wineboot --init > /dev/null 2>&1 &&
        WINEDEBUG=-all "$wine64" reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f \
            > /dev/null 2>&1 &&
        "$wineserver" -w
}

mkdir -p "$(dirname "$WINEPREFIX")"
(
    flock 9
    attempt=1
    while [ ! -f "$WINEPREFIX/.orvexo-ready" ]; do
        if make_prefix; then
            touch "$WINEPREFIX/.orvexo-ready"
        elif [ "$attempt" -lt 3 ]; then
            echo "wine-run.sh: making the Wine prefix failed (attempt $attempt), retrying" >&2
            "$wineserver" -k > /dev/null 2>&1 || true
            attempt=$((attempt + 1))
        else
            echo "wine-run.sh: could not make the Wine prefix $WINEPREFIX" >&2
            exit 1
        fi
    done
) 9> "$WINEPREFIX.lock"

# A 32-bit program goes to the 32-bit loader, which Debian's wine wrapper picks.
program="$1"
shift
pe_offset="$(od -An -t u4 -j 60 -N 4 "$program" | tr -d ' ')"
machine="$(od -An -t x2 -j "$((pe_offset + 4))" -N 2 "$program" | tr -d ' ')"
if [ "$machine" = "8664" ]; then
    loader="$wine64"
else
    loader="$(find_wine_loader wine)"
fi

if [ "${ORVEXO_WINE_HEAPCHECK:-0}" = "1" ]; then
    export WINEDEBUG="+heap"
    work="$(mktemp -d)"
    trap 'rm -rf "$work"' EXIT
    mkfifo "$work/stderr"

    # A server started here keeps no end of the pipe below open after the program has gone.
    "$wineserver" -p3 < /dev/null > /dev/null 2>&1 || true

    "$loader" "$program" "$@" 2> "$work/stderr" &
    pid=$!
    # Wine can hang in its own heap code after a report (seen on x64), so the first one ends the run.
    awk -v pid="$pid" -v out="$work/messages" '
        /:trace:heap:/ { next }
        { print > out; fflush (out) }
        /err:heap/ && ! killed { killed = 1; system ("kill " pid " 2> /dev/null") }' < "$work/stderr"
    status=0
    wait "$pid" || status=$?

    cat "$work/messages" >&2
    if grep -q 'err:heap' "$work/messages"; then
        echo "wine-run.sh: Wine reported heap errors" >&2
        [ "$status" -ne 0 ] || status=1
    fi
    exit "$status"
fi

exec "$loader" "$program" "$@"
