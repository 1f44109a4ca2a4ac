#!/usr/bin/env bash
# Runs only the tests of a build that write screenshots (CTest label "shots") and copies the pictures
# they wrote to a folder of their own, so that two builds, or two runs of one, can be compared:
#   scripts/panel-shots.sh build/a /tmp/a; scripts/panel-shots.sh build/b /tmp/b
#   build/b/bench/ScreenshotCompare /tmp/a /tmp/b 0
# Uses the display in DISPLAY, or a virtual one when there is none. Fails when a test failed; the
# pictures are copied either way.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
# shellcheck source=scripts/xvfb.sh
source "$root/scripts/xvfb.sh"

if [ $# -ne 2 ]; then
    echo "usage: $0 <build-folder> <out-folder>" >&2
    exit 2
fi
build="$(cd "$1" && pwd)"
out="$2"
jobs="${CMAKE_BUILD_PARALLEL_LEVEL:-4}"

if [ -z "${DISPLAY:-}" ] && ! start_xvfb; then
    echo "Xvfb did not start" >&2
    exit 1
fi

# Only what this run writes is copied: the folder may hold older pictures of other tests.
shots="$build/screenshots"
mkdir -p "$shots"
marker="$(mktemp)"
trap 'rm -f "$marker"; stop_xvfb' EXIT
touch "$marker"

status=0
ctest --test-dir "$build" -L '^shots$' --output-on-failure -j "$jobs" --timeout 600 || status=$?

rm -rf "$out"
mkdir -p "$out"
find "$shots" -name '*.png' -newer "$marker" -exec cp {} "$out/" \;
echo "$(find "$out" -name '*.png' | wc -l) pictures in $out"
exit "$status"
