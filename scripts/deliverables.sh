#!/usr/bin/env bash
# Builds every deliverable into one folder and checks each one in a host:
#   Linux x86-64: VST3, VST2 and the stand-alone app (native build)
#   Linux x86 (32-bit): VST3 and VST2 (g++ -m32)
#   Windows x64: Orvexo(x64).vst3 and Orvexo(x64).dll (MinGW-w64)
#   Windows x86: Orvexo.vst3 and Orvexo.dll (MinGW-w64)
# Output: out/ (or the folder given with --out). The checks run on the copies in that folder: the
# Windows ones under Wine (headless, once more with Wine's heap checking, and the editors under a
# display, whose screenshots land in out/test-output/screenshots), the 32-bit Linux ones natively.
#
# Usage: scripts/deliverables.sh [--out DIR] [--only LIST] [--no-tests] [--no-heapcheck] [--no-display]
#                                [--jobs N] [--check-build]
#   --only LIST     a comma-separated subset of linux64,linux32,win64,win32 (default: all four)
#   --no-heapcheck  skips the runs under Wine's heap checking (minutes each)
#   --no-display    skips the editor checks (they need Xvfb or a display)
#   --check-build   builds for the checks only, at -O1 and in build-<name>-check folders of their own, so
#                   the optimised builds that ship are never mixed with them (the test suite uses this)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
# shellcheck source=scripts/xvfb.sh
source "$root/scripts/xvfb.sh"

out="$root/out"
run_tests=1
run_heapcheck=1
run_display=1
only="linux64,linux32,win64,win32"
jobs="$(nproc)"
tree_suffix=""
release_flags=()
while [ $# -gt 0 ]; do
    case "$1" in
        --out) out="$(mkdir -p "$2" && cd "$2" && pwd)"; shift 2 ;;
        --no-tests) run_tests=0; shift ;;
        --no-heapcheck) run_heapcheck=0; shift ;;
        --no-display) run_display=0; shift ;;
        --only) only="$2"; shift 2 ;;
        --jobs) jobs="$2"; shift 2 ;;
        --check-build) tree_suffix="-check"
                       release_flags=(-DCMAKE_C_FLAGS_RELEASE="-O1 -DNDEBUG" -DCMAKE_CXX_FLAGS_RELEASE="-O1 -DNDEBUG")
                       shift ;;
        *) echo "usage: $0 [--out DIR] [--only LIST] [--no-tests] [--no-heapcheck] [--no-display] [--jobs N] [--check-build]" >&2
           exit 2 ;;
    esac
done

wanted() { [[ ",$only," == *",$1,"* ]]; }

"$root/scripts/packages-deliverables.sh" --only "$only"

# Only what this script writes is replaced: the folder may hold other files.
results="$out/test-output"
rm -rf "$results" "$out/linux-x86_64" "$out/linux-x86" "$out/windows-x64" "$out/windows-x86"
mkdir -p "$results/screenshots"
timings="$results/timings.txt"
: > "$timings"

timed() {
    local label="$1"
    shift
    local start end status=0
    start="$(date +%s)"
    "$@" || status=$?
    end="$(date +%s)"
    printf '%-40s %5ds%s\n' "$label" "$((end - start))" "$([ "$status" -eq 0 ] || echo "  FAILED")" | tee -a "$timings"
    return "$status"
}

configure() {
    local dir="$1"
    shift
    cmake -S "$root" -B "$root/$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DORVEXO_BUILD_BENCH=OFF \
        -DORVEXO_DELIVERABLE_TESTS=ON ${release_flags[@]+"${release_flags[@]}"} "$@" > "$results/configure-$dir.log"
}

build() {
    local dir="$1"
    shift
    cmake --build "$root/$dir" -j "$jobs" --target "$@"
}

#-----------------------------------------------------------------------------------------------------------
# Builds. Each tree has its own folder; the test programs are built with the plug-ins.
host_targets=(Vst2DeliverableTest Vst3DeliverableTest)
win_targets=(Orvexo_VST3 Orvexo_VST "${host_targets[@]}" ComInterfaceIdTest ImageCodecStandInTest WindowsPlatformTest
    HeapOverflowProbe)

build_linux64() {
    configure build-linux64${tree_suffix} -DORVEXO_BUILD_TESTS=OFF &&
        build build-linux64${tree_suffix} Orvexo_VST3 Orvexo_VST Orvexo_Standalone "${host_targets[@]}"
}
build_linux32() {
    configure build-linux32${tree_suffix} -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchains/Linux-i386.cmake" &&
        build build-linux32${tree_suffix} Orvexo_VST3 Orvexo_VST "${host_targets[@]}" Vst2HostTest Vst3HostViewTest
}
build_win64() {
    configure build-win64${tree_suffix} -DORVEXO_BUILD_TESTS=OFF -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchains/MinGW-x86_64.cmake" &&
        build build-win64${tree_suffix} "${win_targets[@]}"
}
build_win32() {
    configure build-win32${tree_suffix} -DORVEXO_BUILD_TESTS=OFF -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchains/MinGW-i686.cmake" &&
        build build-win32${tree_suffix} "${win_targets[@]}"
}

if wanted linux64; then timed "configure + build Linux x86-64" build_linux64; fi
if wanted linux32; then timed "configure + build Linux x86 (32-bit)" build_linux32; fi
if wanted win64; then timed "configure + build Windows x64" build_win64; fi
if wanted win32; then timed "configure + build Windows x86" build_win32; fi

#-----------------------------------------------------------------------------------------------------------
# The deliverables folder: VST3 bundles in the format's layout, the module named as its bundle.
copy_bundle() {
    local from="$1" to="$2"
    mkdir -p "$(dirname "$to")"
    cp -R "$from" "$to"
}
check_module() {
    [ -f "$1" ] || { echo "missing VST3 module: $1" >&2; exit 1; }
}

if wanted linux64; then
    artefacts="$root/build-linux64${tree_suffix}/Orvexo_artefacts/Release"
    copy_bundle "$artefacts/VST3/Orvexo.vst3" "$out/linux-x86_64/VST3/Orvexo.vst3"
    install -D "$artefacts/VST/Orvexo.so" "$out/linux-x86_64/VST/Orvexo.so"
    install -D "$artefacts/Standalone/Orvexo" "$out/linux-x86_64/Standalone/Orvexo"
    check_module "$out/linux-x86_64/VST3/Orvexo.vst3/Contents/x86_64-linux/Orvexo.so"
fi
if wanted linux32; then
    artefacts="$root/build-linux32${tree_suffix}/Orvexo_artefacts/Release"
    copy_bundle "$artefacts/VST3/Orvexo.vst3" "$out/linux-x86/VST3/Orvexo.vst3"
    install -D "$artefacts/VST/Orvexo.so" "$out/linux-x86/VST/Orvexo.so"
    check_module "$out/linux-x86/VST3/Orvexo.vst3/Contents/i386-linux/Orvexo.so"
fi
if wanted win64; then
    artefacts="$root/build-win64${tree_suffix}/Orvexo_artefacts/Release"
    copy_bundle "$artefacts/VST3/Orvexo(x64).vst3" "$out/windows-x64/VST3/Orvexo(x64).vst3"
    install -D "$artefacts/VST/Orvexo(x64).dll" "$out/windows-x64/VST/Orvexo(x64).dll"
    check_module "$out/windows-x64/VST3/Orvexo(x64).vst3/Contents/x86_64-win/Orvexo(x64).vst3"
fi
if wanted win32; then
    artefacts="$root/build-win32${tree_suffix}/Orvexo_artefacts/Release"
    copy_bundle "$artefacts/VST3/Orvexo.vst3" "$out/windows-x86/VST3/Orvexo.vst3"
    install -D "$artefacts/VST/Orvexo.dll" "$out/windows-x86/VST/Orvexo.dll"
    check_module "$out/windows-x86/VST3/Orvexo.vst3/Contents/x86-win/Orvexo.vst3"
fi

if [ "$run_tests" -eq 0 ]; then
    echo "Deliverables in $out (not tested)"
    exit 0
fi

#-----------------------------------------------------------------------------------------------------------
# Checks, on the copies in the deliverables folder.
failures=0
windows_path() { echo "Z:$(echo "$1" | tr '/' '\\')"; }

run_ctest() {
    local label="$1" dir="$2"
    shift 2
    if ! timed "$label" ctest --test-dir "$root/$dir" --output-on-failure -j "$jobs" "$@" \
            > "$results/ctest-$(echo "$label" | tr ' /()' '____').log" 2>&1; then
        echo "FAILED: $label (see $results)" >&2
        failures=$((failures + 1))
    fi
}

# Every build's tables must give the host the same catalogue.
if wanted linux64; then
    for build in linux32 win64 win32; do
        wanted "$build" || continue
        if ! cmp -s "$root/build-linux64${tree_suffix}/tests/host-win/catalogue.tsv" "$root/build-$build${tree_suffix}/tests/host-win/catalogue.tsv"; then
            echo "FAILED: the parameter catalogue of build-$build differs from the x86-64 Linux one" >&2
            failures=$((failures + 1))
        fi
    done
fi

if wanted linux64; then
    ORVEXO_VST2_PATH="$out/linux-x86_64/VST/Orvexo.so" ORVEXO_VST3_PATH="$out/linux-x86_64/VST3/Orvexo.vst3" \
        run_ctest "checks Linux x86-64" build-linux64${tree_suffix} -L headless
fi
if wanted linux32; then
    ORVEXO_VST2_PATH="$out/linux-x86/VST/Orvexo.so" ORVEXO_VST3_PATH="$out/linux-x86/VST3/Orvexo.vst3" \
        run_ctest "checks Linux x86 (32-bit)" build-linux32${tree_suffix} -L headless
    run_ctest "Linux test host (32-bit build)" build-linux32${tree_suffix} -R '^(Vst2Host|Vst3HostView)\.'
fi

win64_vst2="$(windows_path "$out/windows-x64/VST/Orvexo(x64).dll")"
win64_vst3="$(windows_path "$out/windows-x64/VST3/Orvexo(x64).vst3/Contents/x86_64-win/Orvexo(x64).vst3")"
win32_vst2="$(windows_path "$out/windows-x86/VST/Orvexo.dll")"
win32_vst3="$(windows_path "$out/windows-x86/VST3/Orvexo.vst3/Contents/x86-win/Orvexo.vst3")"

if wanted win64; then
    ORVEXO_VST2_PATH="$win64_vst2" ORVEXO_VST3_PATH="$win64_vst3" run_ctest "checks Windows x64 (Wine)" build-win64${tree_suffix} -L headless
    if [ "$run_heapcheck" -eq 1 ]; then
        ORVEXO_VST2_PATH="$win64_vst2" run_ctest "heap check Windows x64 (Wine)" build-win64${tree_suffix} -L heapcheck
    fi
fi
if wanted win32; then
    ORVEXO_VST2_PATH="$win32_vst2" ORVEXO_VST3_PATH="$win32_vst3" run_ctest "checks Windows x86 (Wine)" build-win32${tree_suffix} -L headless
    if [ "$run_heapcheck" -eq 1 ]; then
        ORVEXO_VST2_PATH="$win32_vst2" run_ctest "heap check Windows x86 (Wine)" build-win32${tree_suffix} -L heapcheck
    fi
fi

# The editors, on a virtual display of their own (never the user's: other windows there could cover
# the screenshots).
if [ "$run_display" -eq 1 ] && { wanted win64 || wanted win32; }; then
    if ! start_xvfb; then
        echo "FAILED: Xvfb did not start" >&2
        exit 1
    fi
    if wanted win64; then
        ORVEXO_VST2_PATH="$win64_vst2" ORVEXO_VST3_PATH="$win64_vst3" \
            run_ctest "editors Windows x64 (Wine, display)" build-win64${tree_suffix} -L display
        cp "$root"/build-win64${tree_suffix}/tests/host-win/screenshots/*.png "$results/screenshots/" 2> /dev/null || true
    fi
    if wanted win32; then
        ORVEXO_VST2_PATH="$win32_vst2" ORVEXO_VST3_PATH="$win32_vst3" \
            run_ctest "editors Windows x86 (Wine, display)" build-win32${tree_suffix} -L display
        cp "$root"/build-win32${tree_suffix}/tests/host-win/screenshots/*.png "$results/screenshots/" 2> /dev/null || true
    fi
fi

echo
echo "Deliverables in $out; test logs, timings and editor screenshots in $results"
if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) failed" >&2
    exit 1
fi
echo "All deliverable checks passed"
