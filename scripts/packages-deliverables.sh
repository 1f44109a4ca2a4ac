#!/usr/bin/env bash
# Installs, on top of what scripts/packages.sh brings, the Debian packages the deliverables need: the
# MinGW cross compilers and their zlib for the Windows builds, Wine (64 and 32 bit) to run them, and the
# multilib compiler with the i386 -dev packages for the 32-bit Linux builds. Adds the i386 architecture
# when it is missing (Wine's 32-bit half needs it too).
#
# Usage: scripts/packages-deliverables.sh [--only LIST]
#   --only LIST  the deliverables to install for, as scripts/deliverables.sh takes them (default: all)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"

only="linux64,linux32,win64,win32"
if [ $# -eq 2 ] && [ "$1" = "--only" ]; then
    only="$2"
elif [ $# -ne 0 ]; then
    echo "usage: $0 [--only LIST]" >&2
    exit 2
fi
wanted() { [[ ",$only," == *",$1,"* ]]; }

"$root/scripts/packages.sh"

packages=(xvfb xauth x11-utils)
if wanted win64 || wanted win32; then
    packages+=(g++-mingw-w64-x86-64-posix g++-mingw-w64-i686-posix libz-mingw-w64-dev wine wine64 wine32:i386)
fi
if wanted linux32; then
    packages+=(
        g++-multilib
        libfreetype-dev:i386 libfontconfig1-dev:i386 libasound2-dev:i386
        libx11-dev:i386 libxrandr-dev:i386 libxinerama-dev:i386 libxcursor-dev:i386 libxext-dev:i386
        libxcomposite-dev:i386 libgl-dev:i386
        libpng-dev:i386 libjpeg-dev:i386 zlib1g-dev:i386
        libgtest-dev:i386
    )
fi

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
    sudo_cmd=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive

need_update=0
if [[ " ${packages[*]}" == *":i386"* ]] && ! dpkg --print-foreign-architectures | grep -qx i386; then
    echo "Adding the i386 architecture"
    "${sudo_cmd[@]}" dpkg --add-architecture i386
    need_update=1
fi

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$package")
    fi
done

if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

echo "Installing: ${missing[*]}"
if [ "$need_update" -eq 1 ] || [ ${#missing[@]} -gt 0 ]; then
    "${sudo_cmd[@]}" apt-get update -q < /dev/null
fi
"${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}" < /dev/null
