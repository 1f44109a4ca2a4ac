#!/usr/bin/env bash
# The whole test suite. Builds everything with the tests and runs them with CTest, on a virtual display
# when there is none. Then builds the Windows x64 and x86 deliverables with MinGW and checks them under
# Wine without a display, built at a lower optimisation for the checks only (scripts/deliverables.sh
# --check-build; the heap-checked runs and the editors are run by
# scripts/run.sh). Fails when any test or check fails, after running them all.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
# shellcheck source=scripts/xvfb.sh
source "$root/scripts/xvfb.sh"

"$root/scripts/packages-deliverables.sh" --only win64,win32

build="$root/build/test"
jobs="$(nproc)"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug
cmake --build "$build" -j "$jobs"

# A virtual display when there is none.
if [ -z "${DISPLAY:-}" ] && ! start_xvfb; then
    echo "Xvfb did not start" >&2
    exit 1
fi

status=0
ctest --test-dir "$build" --output-on-failure -j "$jobs" --timeout 600 || status=$?

env -u DISPLAY "$root/scripts/deliverables.sh" --out "$build/deliverables" --only win64,win32 --no-heapcheck \
    --no-display --check-build --jobs "$jobs" || status=$?

exit "$status"
