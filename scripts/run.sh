#!/usr/bin/env bash
# The main command. Installs the missing Debian packages, builds the Linux x86-64 plug-ins (VST3, VST2)
# and the stand-alone app into out/ and checks them in our test hosts (scripts/deliverables.sh), then
# installs the VST3 and VST2 from out/ for the current user and starts the stand-alone app when there is
# a display. Nothing is installed when a build or a check fails.
#
# Usage: scripts/run.sh [--all]
#   --all  builds and checks every deliverable first, as CI does and more: the Linux x86-64 and 32-bit
#          plug-ins, the Windows x64 and x86 ones under Wine, with Wine's heap checking and the editors
#          under a virtual display (an hour or so on 2 cores, against minutes without it)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"

only="linux64"
case "$*" in
    "") ;;
    --all) only="linux64,linux32,win64,win32" ;;
    *) echo "usage: $0 [--all]  (scripts/deliverables.sh has the developer options)" >&2
       exit 2 ;;
esac

out="$root/out"
if ! "$root/scripts/deliverables.sh" --out "$out" --only "$only"; then
    echo "Not installed: a deliverable failed to build or a check failed (logs in $out/test-output)" >&2
    exit 1
fi

linux="$out/linux-x86_64"
mkdir -p "$HOME/.vst3" "$HOME/.vst"
rm -rf "$HOME/.vst3/Orvexo.vst3"
cp -R "$linux/VST3/Orvexo.vst3" "$HOME/.vst3/"
cp "$linux/VST/Orvexo.so" "$HOME/.vst/"
echo "Installed $HOME/.vst3/Orvexo.vst3 and $HOME/.vst/Orvexo.so"

if [ -n "${DISPLAY:-}" ]; then
    exec "$linux/Standalone/Orvexo"
else
    echo "No display: the stand-alone app is at $linux/Standalone/Orvexo"
fi
