#!/usr/bin/env bash
# Builds the plug-ins and the stand-alone app, installs the plug-ins for the current user and starts the
# stand-alone app when there is a display.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"

"$root/scripts/packages.sh"

build="$root/build/release"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DORVEXO_BUILD_TESTS=OFF -DORVEXO_BUILD_BENCH=OFF
cmake --build "$build" --target Orvexo_VST3 Orvexo_VST Orvexo_Standalone

artefacts="$build/Orvexo_artefacts/Release"
mkdir -p "$HOME/.vst3" "$HOME/.vst"
rm -rf "$HOME/.vst3/Orvexo.vst3"
cp -R "$artefacts/VST3/Orvexo.vst3" "$HOME/.vst3/"
cp "$artefacts/VST/Orvexo.so" "$HOME/.vst/"
echo "Installed $HOME/.vst3/Orvexo.vst3 and $HOME/.vst/Orvexo.so"

if [ -n "${DISPLAY:-}" ]; then
    exec "$artefacts/Standalone/Orvexo"
else
    echo "No display: the stand-alone app is at $artefacts/Standalone/Orvexo"
fi
