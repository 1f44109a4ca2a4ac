#!/usr/bin/env bash
# Builds every deliverable into one folder and checks each one in a host:
#   Linux x86-64: VST3, VST2 and the stand-alone app (native build)
#   Linux x86 (32-bit): VST3 and VST2 (g++ -m32)
#   Windows x64: Orvexo(x64).vst3 and Orvexo(x64).dll (MinGW-w64)
#   Windows x86: Orvexo.vst3 and Orvexo.dll (MinGW-w64)
# Output: out/ (or the folder given with --out). The checks run on the copies in that folder: the
# Windows ones under Wine (headless, once more with Wine's heap checking, and the editors under a
# display, whose screenshots land in out/test-output/screenshots), the 32-bit Linux ones natively. Every
# deliverable is also checked without running it (scripts/static-check.sh).
#
# On a machine that runs no 32-bit program (a kernel that refuses them; found out once by a probe, see
# scripts/probe-32bit.sh) the 32-bit builds are made and checked statically only, nothing of theirs runs
# while building, and one line says which checks were skipped. A failing build does not stop the others;
# the script fails at the end when anything failed.
#
# Usage: scripts/deliverables.sh [--out DIR] [--only LIST] [--no-tests] [--no-heapcheck] [--no-display]
#                                [--jobs N] [--check-build]
#   --only LIST     a comma-separated subset of linux64,linux32,win64,win32 (default: all four)
#   --no-heapcheck  skips the runs under Wine's heap checking (minutes each)
#   --no-display    skips the editor checks (they need Xvfb or a display)
#   --check-build   builds for the checks only, at -O1 and in build-<name>-check folders of their own, so
#                   the optimised builds that ship are never mixed with them (the test suite uses this)
#   --jobs N        parallel build and test jobs (default: CMAKE_BUILD_PARALLEL_LEVEL, else all cores)
# ORVEXO_ASSUME_NO_32BIT=1 (developers): behave as on a machine that runs no 32-bit program.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
# shellcheck source=scripts/xvfb.sh
source "$root/scripts/xvfb.sh"
# shellcheck source=scripts/probe-32bit.sh
source "$root/scripts/probe-32bit.sh"

out="$root/out"
run_tests=1
run_heapcheck=1
run_display=1
only="linux64,linux32,win64,win32"
jobs="${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"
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

run32=1
if wanted linux32 || wanted win32; then
    probe_32bit "$only" || exit 1
fi
# Where 32-bit programs cannot run, the 32-bit builds run none of theirs while building: no catalogue
# dump, and no test discovery (the Linux test host programs, which are only of use when run, are left
# out of that build).
run32_flags=(-DORVEXO_RUN_TARGET_PROGRAMS="$([ "$run32" -eq 1 ] && echo ON || echo OFF)")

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
    local tests=ON targets=(Vst2HostTest Vst3HostViewTest)
    if [ "$run32" -eq 0 ]; then
        tests=OFF targets=()
    fi
    configure build-linux32${tree_suffix} -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchains/Linux-i386.cmake" \
        -DORVEXO_BUILD_TESTS="$tests" "${run32_flags[@]}" &&
        build build-linux32${tree_suffix} Orvexo_VST3 Orvexo_VST "${host_targets[@]}" "${targets[@]}"
}
build_win64() {
    configure build-win64${tree_suffix} -DORVEXO_BUILD_TESTS=OFF -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchains/MinGW-x86_64.cmake" &&
        build build-win64${tree_suffix} "${win_targets[@]}"
}
build_win32() {
    configure build-win32${tree_suffix} -DORVEXO_BUILD_TESTS=OFF -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchains/MinGW-i686.cmake" \
        "${run32_flags[@]}" &&
        build build-win32${tree_suffix} "${win_targets[@]}"
}

failures=0
built=","
build_one() {
    local name="$1" label="$2"
    wanted "$name" || return 0
    if timed "$label" "build_$name"; then
        built+="$name,"
    else
        echo "FAILED: $label (its deliverables and checks are left out)" >&2
        failures=$((failures + 1))
    fi
}
was_built() { [[ "$built" == *",$1,"* ]]; }

build_one linux64 "configure + build Linux x86-64"
build_one linux32 "configure + build Linux x86 (32-bit)"
build_one win64 "configure + build Windows x64"
build_one win32 "configure + build Windows x86"

#-----------------------------------------------------------------------------------------------------------
# The deliverables folder: VST3 bundles in the format's layout, the module named as its bundle.
copy_bundle() {
    local from="$1" to="$2"
    mkdir -p "$(dirname "$to")"
    cp -R "$from" "$to"
}

if was_built linux64; then
    artefacts="$root/build-linux64${tree_suffix}/Orvexo_artefacts/Release"
    copy_bundle "$artefacts/VST3/Orvexo.vst3" "$out/linux-x86_64/VST3/Orvexo.vst3"
    install -D "$artefacts/VST/Orvexo.so" "$out/linux-x86_64/VST/Orvexo.so"
    install -D "$artefacts/Standalone/Orvexo" "$out/linux-x86_64/Standalone/Orvexo"
fi
if was_built linux32; then
    artefacts="$root/build-linux32${tree_suffix}/Orvexo_artefacts/Release"
    copy_bundle "$artefacts/VST3/Orvexo.vst3" "$out/linux-x86/VST3/Orvexo.vst3"
    install -D "$artefacts/VST/Orvexo.so" "$out/linux-x86/VST/Orvexo.so"
fi
if was_built win64; then
    artefacts="$root/build-win64${tree_suffix}/Orvexo_artefacts/Release"
    copy_bundle "$artefacts/VST3/Orvexo(x64).vst3" "$out/windows-x64/VST3/Orvexo(x64).vst3"
    install -D "$artefacts/VST/Orvexo(x64).dll" "$out/windows-x64/VST/Orvexo(x64).dll"
fi
if was_built win32; then
    artefacts="$root/build-win32${tree_suffix}/Orvexo_artefacts/Release"
    copy_bundle "$artefacts/VST3/Orvexo.vst3" "$out/windows-x86/VST3/Orvexo.vst3"
    install -D "$artefacts/VST/Orvexo.dll" "$out/windows-x86/VST/Orvexo.dll"
fi

if [ "$run_tests" -eq 0 ]; then
    echo "Deliverables in $out (not tested)"
    [ "$failures" -eq 0 ] || { echo "$failures build(s) failed" >&2; exit 1; }
    exit 0
fi

#-----------------------------------------------------------------------------------------------------------
# Checks, on the copies in the deliverables folder. First those that run nothing, on every build.
declare -A folders=([linux64]=linux-x86_64 [linux32]=linux-x86 [win64]=windows-x64 [win32]=windows-x86)
for name in linux64 linux32 win64 win32; do
    was_built "$name" || continue
    if ! timed "static check ${folders[$name]}" "$root/scripts/static-check.sh" "$name" "$out/${folders[$name]}"; then
        echo "FAILED: static check of $out/${folders[$name]}" >&2
        failures=$((failures + 1))
    fi
done

# The host checks run the binaries: the 32-bit ones only where this machine can.
runs() {
    was_built "$1" || return 1
    case "$1" in linux32|win32) [ "$run32" -eq 1 ] ;; esac
}
skipped=()
if [ "$run32" -eq 0 ]; then
    if was_built linux32; then
        skipped+=("Linux x86 host checks" "Linux x86 test host")
        ! was_built linux64 || skipped+=("Linux x86 catalogue comparison")
    fi
    if was_built win32; then
        skipped+=("Windows x86 host checks under Wine")
        [ "$run_heapcheck" -eq 0 ] || skipped+=("Windows x86 heap check")
        [ "$run_display" -eq 0 ] || skipped+=("Windows x86 editors")
        ! was_built linux64 || skipped+=("Windows x86 catalogue comparison")
    fi
fi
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
if runs linux64; then
    for build in linux32 win64 win32; do
        runs "$build" || continue
        if ! cmp -s "$root/build-linux64${tree_suffix}/tests/host-win/catalogue.tsv" "$root/build-$build${tree_suffix}/tests/host-win/catalogue.tsv"; then
            echo "FAILED: the parameter catalogue of build-$build differs from the x86-64 Linux one" >&2
            failures=$((failures + 1))
        fi
    done
fi

if runs linux64; then
    ORVEXO_VST2_PATH="$out/linux-x86_64/VST/Orvexo.so" ORVEXO_VST3_PATH="$out/linux-x86_64/VST3/Orvexo.vst3" \
        run_ctest "checks Linux x86-64" build-linux64${tree_suffix} -L headless
fi
if runs linux32; then
    ORVEXO_VST2_PATH="$out/linux-x86/VST/Orvexo.so" ORVEXO_VST3_PATH="$out/linux-x86/VST3/Orvexo.vst3" \
        run_ctest "checks Linux x86 (32-bit)" build-linux32${tree_suffix} -L headless
    run_ctest "Linux test host (32-bit build)" build-linux32${tree_suffix} -R '^(Vst2Host|Vst3HostView)\.'
fi

win64_vst2="$(windows_path "$out/windows-x64/VST/Orvexo(x64).dll")"
win64_vst3="$(windows_path "$out/windows-x64/VST3/Orvexo(x64).vst3/Contents/x86_64-win/Orvexo(x64).vst3")"
win32_vst2="$(windows_path "$out/windows-x86/VST/Orvexo.dll")"
win32_vst3="$(windows_path "$out/windows-x86/VST3/Orvexo.vst3/Contents/x86-win/Orvexo.vst3")"

if runs win64; then
    ORVEXO_VST2_PATH="$win64_vst2" ORVEXO_VST3_PATH="$win64_vst3" run_ctest "checks Windows x64 (Wine)" build-win64${tree_suffix} -L headless
    if [ "$run_heapcheck" -eq 1 ]; then
        ORVEXO_VST2_PATH="$win64_vst2" run_ctest "heap check Windows x64 (Wine)" build-win64${tree_suffix} -L heapcheck
    fi
fi
if runs win32; then
    ORVEXO_VST2_PATH="$win32_vst2" ORVEXO_VST3_PATH="$win32_vst3" run_ctest "checks Windows x86 (Wine)" build-win32${tree_suffix} -L headless
    if [ "$run_heapcheck" -eq 1 ]; then
        ORVEXO_VST2_PATH="$win32_vst2" run_ctest "heap check Windows x86 (Wine)" build-win32${tree_suffix} -L heapcheck
    fi
fi

# The editors, on a virtual display of their own (never the user's: other windows there could cover
# the screenshots).
if [ "$run_display" -eq 1 ] && { runs win64 || runs win32; }; then
    if ! start_xvfb; then
        echo "FAILED: Xvfb did not start" >&2
        exit 1
    fi
    if runs win64; then
        ORVEXO_VST2_PATH="$win64_vst2" ORVEXO_VST3_PATH="$win64_vst3" \
            run_ctest "editors Windows x64 (Wine, display)" build-win64${tree_suffix} -L display
        cp "$root"/build-win64${tree_suffix}/tests/host-win/screenshots/*.png "$results/screenshots/" 2> /dev/null || true
    fi
    if runs win32; then
        ORVEXO_VST2_PATH="$win32_vst2" ORVEXO_VST3_PATH="$win32_vst3" \
            run_ctest "editors Windows x86 (Wine, display)" build-win32${tree_suffix} -L display
        cp "$root"/build-win32${tree_suffix}/tests/host-win/screenshots/*.png "$results/screenshots/" 2> /dev/null || true
    fi
fi

echo
if [ ${#skipped[@]} -gt 0 ]; then
    line="SKIPPED, because $run32_reason: $(IFS=';'; echo "${skipped[*]}" | sed 's/;/, /g') (those builds were made and checked statically only)"
    echo "$line" | tee -a "$timings"
fi
echo "Deliverables in $out; test logs, timings and editor screenshots in $results"
if [ "$failures" -ne 0 ]; then
    echo "$failures build(s) or check(s) failed" >&2
    exit 1
fi
echo "All deliverable checks passed"
