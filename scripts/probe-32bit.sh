# Sourced by scripts/deliverables.sh.
#
# probe_32bit LIST: finds out whether this machine runs 32-bit x86 programs, by building and running a
# tiny one for each 32-bit build in LIST (linux32: gcc -m32; win32: MinGW i686 under scripts/wine-run.sh).
# Some kernels have their 32-bit emulation switched off and refuse every such program with "Exec format
# error"; that answer, and only that one, means "cannot". Sets run32=1 or run32=0 with the reason in
# run32_reason. Returns 1 when a probe fails in any other way (a missing compiler, a broken Wine): that
# is a fault to mend, not a reason to skip checks.
#
# ORVEXO_ASSUME_NO_32BIT=1 is a developer override: it answers "cannot" without probing, so that the
# path taken on such machines can be tried on one that runs 32-bit programs.
probe_32bit() {
    local list="$1" dir status ran=0 refused=0 how=()
    run32=1
    run32_reason=""
    if [ "${ORVEXO_ASSUME_NO_32BIT:-0}" = "1" ]; then
        run32=0
        run32_reason="ORVEXO_ASSUME_NO_32BIT=1 is set (developer override; no probe run)"
        return 0
    fi

    dir="$(mktemp -d)"
    printf 'int main(void) { return sizeof(void*) == 4 ? 0 : 3; }\n' > "$dir/probe.c"

    # Runs the probe (the command given); 0 ran, 1 refused by the kernel, 2 any other failure.
    run_probe() {
        local log="$dir/run.log"
        status=0
        "$@" > "$log" 2>&1 || status=$?
        if [ "$status" -eq 0 ]; then
            return 0
        elif grep -q 'Exec format error' "$log"; then
            return 1
        fi
        echo "32-bit probe failed (exit status $status): $*" >&2
        cat "$log" >&2
        return 2
    }

    local result
    if [[ ",$list," == *",linux32,"* ]]; then
        how+=("gcc -m32")
        if ! gcc -m32 -o "$dir/probe32" "$dir/probe.c" 2> "$dir/build.log"; then
            echo "32-bit probe: gcc -m32 cannot build a program (g++-multilib missing?)" >&2
            cat "$dir/build.log" >&2
            rm -rf "$dir"
            return 1
        fi
        result=0
        run_probe "$dir/probe32" || result=$?
        case "$result" in
            0) ran=1 ;;
            1) refused=1 ;;
            *) rm -rf "$dir"; return 1 ;;
        esac
    fi
    if [[ ",$list," == *",win32,"* ]]; then
        how+=("MinGW i686 under Wine")
        if ! i686-w64-mingw32-gcc-posix -o "$dir/probe32.exe" "$dir/probe.c" 2> "$dir/build.log"; then
            echo "32-bit probe: the MinGW i686 compiler cannot build a program" >&2
            cat "$dir/build.log" >&2
            rm -rf "$dir"
            return 1
        fi
        result=0
        run_probe "$root/scripts/wine-run.sh" "$dir/probe32.exe" || result=$?
        case "$result" in
            0) ran=1 ;;
            1) refused=1 ;;
            *) rm -rf "$dir"; return 1 ;;
        esac
    fi
    rm -rf "$dir"

    if [ "$ran" -eq 1 ] && [ "$refused" -eq 1 ]; then
        echo "32-bit probe: one 32-bit program ran and another was refused (${how[*]}); not skipping anything" >&2
        return 1
    fi
    if [ "$refused" -eq 1 ]; then
        run32=0
        run32_reason="this machine's kernel refuses 32-bit programs (Exec format error; probe: ${how[*]})"
    fi
    return 0
}
