#!/usr/bin/env bash
# The whole test suite. Builds everything with the tests and runs them with CTest, on a virtual display
# when there is none. Then builds the Windows x64 and x86 deliverables with MinGW and checks them under
# Wine without a display, built at a lower optimisation for the checks only (scripts/deliverables.sh
# --check-build; the heap-checked runs and the editors are run by scripts/run.sh --all). Where this machine
# runs no 32-bit program, the Windows x86 ones are checked without running them, and a line says so. Runs
# every part even when one fails, then fails when any did.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
# shellcheck source=scripts/xvfb.sh
source "$root/scripts/xvfb.sh"

"$root/scripts/packages-deliverables.sh" --only win64,win32

build="$root/build/test"
jobs="${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"
failed=()
part() {
    local name="$1"
    shift
    "$@" || failed+=("$name")
}

# A virtual display when there is none.
if [ -z "${DISPLAY:-}" ] && ! start_xvfb; then
    echo "Xvfb did not start" >&2
    exit 1
fi

# A build that fails part-way still leaves the tests it built to run.
part "configure" cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug
part "build" cmake --build "$build" -j "$jobs"
part "tests" ctest --test-dir "$build" --output-on-failure -j "$jobs" --timeout 600

part "Windows deliverables" env -u DISPLAY "$root/scripts/deliverables.sh" --out "$build/deliverables" \
    --only win64,win32 --no-heapcheck --no-display --check-build --jobs "$jobs"

if [ ${#failed[@]} -ne 0 ]; then
    echo "FAILED: $(IFS=','; echo "${failed[*]}" | sed 's/,/, /g')" >&2
    exit 1
fi
echo "All tests and checks passed"
