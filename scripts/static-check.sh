#!/usr/bin/env bash
# Checks one deliverables folder without running anything in it: the bundle layout, each binary's file
# type and architecture, the entry points a host looks up, and the libraries it imports (all present on
# a plain machine of its kind: on Windows only the system's own DLLs, since the MinGW runtime is linked
# in). What a host would find before loading them; the host checks proper need to run the binaries.
#
# Usage: scripts/static-check.sh linux64|linux32|win64|win32 FOLDER
#   FOLDER  the deliverables of that build (out/linux-x86_64, out/linux-x86, out/windows-x64, out/windows-x86)
set -euo pipefail

if [ $# -ne 2 ]; then
    echo "usage: $0 linux64|linux32|win64|win32 FOLDER" >&2
    exit 2
fi
kind="$1"
folder="$2"
failures=0
fail() {
    echo "static check ($kind): $*" >&2
    failures=$((failures + 1))
}

# The only file in the bundle's architecture folder must be the module.
check_bundle() {
    local bundle="$1" arch_dir="$2" module="$3"
    local contents="$bundle/Contents/$arch_dir"
    if [ ! -f "$contents/$module" ]; then
        fail "missing VST3 module $contents/$module"
        return 1
    fi
    local others
    others="$(find "$bundle/Contents" -mindepth 1 -maxdepth 1 -type d ! -name "$arch_dir" ! -name Resources)"
    [ -z "$others" ] || fail "unexpected folders in $bundle/Contents: $others"
}

# ELF: class and machine, a shared object (or a program), each needed library found among the
# architecture's system libraries, the entry points defined and exported.
check_elf() {
    local file="$1" class="$2" machine="$3" libdir="$4" type="$5"
    shift 5
    local header
    [ -f "$file" ] || { fail "missing $file"; return; }
    if ! header="$(readelf -h "$file" 2> /dev/null)"; then
        fail "$file is not an ELF file"
        return
    fi
    grep -q "Class:[[:space:]]*$class\$" <<< "$header" || fail "$file is not $class"
    grep -q "Machine:[[:space:]]*$machine\$" <<< "$header" || fail "$file is not built for $machine"
    grep -q "Type:[[:space:]]*$type" <<< "$header" || fail "$file is not of type $type"

    local lib
    while read -r lib; do
        [ -e "/lib/$libdir/$lib" ] || [ -e "/usr/lib/$libdir/$lib" ] || fail "$file needs $lib, not found in $libdir"
    done < <(readelf -dW "$file" | sed -n 's/.*(NEEDED).*Shared library: \[\(.*\)\]/\1/p')

    local exported symbol
    exported="$(readelf --dyn-syms -W "$file" | awk '$5 == "GLOBAL" && $7 != "UND" { print $8 }' | sed 's/@.*//')"
    for symbol in "$@"; do
        grep -qx "$symbol" <<< "$exported" || fail "$file does not export $symbol"
    done
}

# PE: format (MinGW's objdump names it), a DLL, imports only of DLLs the system has (Wine's set of them
# stands for Windows'), the entry points exported under their plain names.
check_pe() {
    local file="$1" objdump="$2" format="$3" windows_dlls="$4"
    shift 4
    local header
    [ -f "$file" ] || { fail "missing $file"; return; }
    if ! header="$("$objdump" -p "$file" 2> /dev/null)"; then
        fail "$file is not a PE file"
        return
    fi
    grep -q "file format $format\$" <<< "$header" || fail "$file is not of format $format"
    grep -q "^Characteristics .*" <<< "$header" && {
        sed -n '/^Characteristics/,/^$/p' <<< "$header" | grep -q "DLL" || fail "$file is not a DLL"
    }

    local dll
    while read -r dll; do
        case "${dll,,}" in
            libstdc++*|libgcc*|libwinpthread*|zlib*|libz*) fail "$file imports the runtime DLL $dll (not linked in)" ;;
            *) [ -e "$windows_dlls/${dll,,}" ] || fail "$file imports $dll, which is not a system DLL" ;;
        esac
    done < <(sed -n 's/^[[:space:]]*DLL Name: //p' <<< "$header")

    local exported symbol
    exported="$(sed -n '/^\[Ordinal\/Name Pointer\] Table/,/^$/p' <<< "$header" | sed -n 's/^[[:space:]]*\[[[:space:]]*[0-9]*\] //p')"
    for symbol in "$@"; do
        grep -qx "$symbol" <<< "$exported" || fail "$file does not export $symbol"
    done
}

vst3_linux=(GetPluginFactory ModuleEntry ModuleExit)
vst3_windows=(GetPluginFactory InitDll ExitDll)

case "$kind" in
    linux64|linux32)
        if [ "$kind" = linux64 ]; then
            class=ELF64 machine="Advanced Micro Devices X86-64" libdir=x86_64-linux-gnu arch=x86_64-linux
        else
            class=ELF32 machine="Intel 80386" libdir=i386-linux-gnu arch=i386-linux
        fi
        if check_bundle "$folder/VST3/Orvexo.vst3" "$arch" Orvexo.so; then
            check_elf "$folder/VST3/Orvexo.vst3/Contents/$arch/Orvexo.so" "$class" "$machine" "$libdir" DYN \
                "${vst3_linux[@]}"
        fi
        check_elf "$folder/VST/Orvexo.so" "$class" "$machine" "$libdir" DYN VSTPluginMain main
        if [ "$kind" = linux64 ]; then
            # A position-independent program is of type DYN too.
            check_elf "$folder/Standalone/Orvexo" "$class" "$machine" "$libdir" "\(DYN\|EXEC\)"
        fi
        ;;
    win64|win32)
        if [ "$kind" = win64 ]; then
            name="Orvexo(x64)" objdump=x86_64-w64-mingw32-objdump format=pei-x86-64 arch=x86_64-win
            windows_dlls=/usr/lib/x86_64-linux-gnu/wine/x86_64-windows
        else
            name="Orvexo" objdump=i686-w64-mingw32-objdump format=pei-i386 arch=x86-win
            windows_dlls=/usr/lib/i386-linux-gnu/wine/i386-windows
        fi
        [ -d "$windows_dlls" ] || { echo "static check ($kind): $windows_dlls missing (Wine not installed?)" >&2; exit 1; }
        if check_bundle "$folder/VST3/$name.vst3" "$arch" "$name.vst3"; then
            check_pe "$folder/VST3/$name.vst3/Contents/$arch/$name.vst3" "$objdump" "$format" "$windows_dlls" \
                "${vst3_windows[@]}"
        fi
        check_pe "$folder/VST/$name.dll" "$objdump" "$format" "$windows_dlls" VSTPluginMain
        ;;
    *)
        echo "usage: $0 linux64|linux32|win64|win32 FOLDER" >&2
        exit 2
        ;;
esac

if [ "$failures" -ne 0 ]; then
    echo "static check ($kind): $failures problem(s) in $folder" >&2
    exit 1
fi
echo "static check ($kind): $folder passed"
