#!/usr/bin/env python3
"""Fails when a file includes a folder of ours above its own layer.

Usage: check-layers.py [--self-test] [ROOT]
  ROOT         the source tree (default: the folder above this script)
  --self-test  copies the tree to a temporary folder, plants one forbidden include of each kind in it and
               shows that the check fails on every one (and passes on the untouched copy)

The build gives each layer only its own folders on the include path (cmake/Layers.cmake); this check reads
the include lines themselves, so relative paths ("../editor/...") and headers that are never compiled are
caught too.
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile

# The one table of the layers: each folder (or test folder) and the folders of ours it may include.
ENGINE = {"engine"}
PROCESSOR = ENGINE | {"processor"}
KIT = {"lookandfeel"}
# The editor floors, lowest first: each may include the ones before it.
UI_COMMON = PROCESSOR | KIT | {"ui_common"}
CHORD_SCALE_UI = UI_COMMON | {"chord_scale_ui"}
SEQUENCER_UI = CHORD_SCALE_UI | {"sequencer_ui"}
MIDIFX_UI = SEQUENCER_UI | {"midifx_ui"}
UI = MIDIFX_UI | {"editor"}
ALLOWED = {
    "engine": ENGINE,
    "processor": PROCESSOR,
    "lookandfeel": KIT,
    "ui_common": UI_COMMON,
    "chord_scale_ui": CHORD_SCALE_UI,
    "sequencer_ui": SEQUENCER_UI,
    "midifx_ui": MIDIFX_UI,
    "editor": UI,
    "tests/engine": ENGINE | {"support"},
    "tests/processor": PROCESSOR | {"support"},
    "tests/kit": KIT | {"support"},
    "tests/editor": UI | {"support"},
    "bench": PROCESSOR,
    "bench/editor": UI | {"support"},
    # Loads the built plug-in as a host does: none of its code.
    "bench/host": {"support"},
}

# JUCE's GUI modules stay out of the processor's headers (its code only holds GUI objects for the editor).
FORBIDDEN_MODULES = {"processor": ({"juce_gui_basics", "juce_gui_extra"}, (".h",))}

OURS = sorted({folder for allowed in ALLOWED.values() for folder in allowed} - {"support"})
INCLUDE = re.compile(r'^\s*#\s*include\s*[<"]([^">]+)[">]')


def included_folder(source, path):
    """The folder of ours an include path names, relative to the tree, or None."""
    if path.startswith("../") or path.startswith("./"):
        path = os.path.normpath(os.path.join(os.path.dirname(source), path))
        if path.startswith("tests/support/"):
            return "support"
    first = path.split("/")[0]
    return first if first in OURS or first == "support" else None


def layer_of(source):
    for prefix in sorted(ALLOWED, key=len, reverse=True):
        if source.startswith(prefix + "/"):
            return prefix
    return None


def check(root):
    problems = []
    for prefix in ALLOWED:
        top = os.path.join(root, prefix)
        for folder, _, files in os.walk(top):
            for name in sorted(files):
                if not name.endswith((".h", ".cpp")):
                    continue
                source = os.path.relpath(os.path.join(folder, name), root)
                if layer_of(source) != prefix:
                    continue
                with open(os.path.join(root, source), encoding="utf-8", errors="replace") as f:
                    for number, line in enumerate(f, 1):
                        match = INCLUDE.match(line)
                        if not match:
                            continue
                        path = match.group(1)
                        target = included_folder(source, path)
                        if target is not None and target not in ALLOWED[prefix]:
                            problems.append(f"{source}:{number}: {prefix}/ may not include {target}/ ({path})")
                        modules, suffixes = FORBIDDEN_MODULES.get(prefix, (set(), ()))
                        if source.endswith(suffixes) and path.split("/")[0] in modules:
                            problems.append(f"{source}:{number}: {prefix}/ headers may not include {path}")
    return problems


def self_test(root):
    """Each planted include must make the check fail; the copy without them must pass."""
    plants = [
        ("engine/StepClock.h", '#include "processor/OrvexoAudioProcessor.h"'),
        ("engine/StepClock.cpp", '#include "../lookandfeel/Orvexo_ColorTheme.h"'),
        ("processor/KvParamBase.h", '#include "lookandfeel/Orvexo_ColorTheme.h"'),
        ("processor/OrvexoAudioProcessor.h", '#include "ui_common/KvParamAttacher.h"'),
        ("processor/OrvexoAudioProcessor.cpp", '#include "sequencer_ui/KvParamAttacher.h"'),
        ("processor/OrvexoAudioProcessor.cpp", '#include "editor/OrvexoAudioProcessorEditor.h"'),
        ("processor/PluginSettingState.h", "#include <juce_gui_basics/juce_gui_basics.h>"),
        ("lookandfeel/ddButtonBase.cpp", '#include "editor/OrvexoAudioProcessorEditor.h"'),
        ("lookandfeel/AniButton.h", '#include "processor/HostKind.h"'),
        ("lookandfeel/KvGuiBase.cpp", '#include "engine/SharedTable.h"'),
        ("tests/engine/StepClockTest.cpp", '#include "processor/HostKind.h"'),
        # The editor floors: the shared floor includes no panel folder, a panel folder includes neither
        # the window nor a panel folder above it.
        ("ui_common/PanelHelpers.cpp", '#include "chord_scale_ui/ScalePanel.h"'),
        ("ui_common/EditorContext.h", '#include "editor/OrvexoAudioProcessorEditor.h"'),
        ("chord_scale_ui/ScalePanel.cpp", '#include "editor/OrvexoMainPanel.h"'),
        ("chord_scale_ui/ChordEditPanel.h", '#include "sequencer_ui/OrvexoSeqUnitPanel.h"'),
        ("chord_scale_ui/ScalePanel.h", '#include "midifx_ui/MidiFX_Content.h"'),
        ("sequencer_ui/OrvexoSeqUnitPanel.cpp", '#include "editor/OrvexoAudioProcessorEditor.h"'),
        ("sequencer_ui/PatternButton.h", '#include "midifx_ui/MidiFX_Content.h"'),
        ("midifx_ui/MidiFX_Content.cpp", '#include "../editor/OrvexoMainPanel.h"'),
        ("tests/processor/StateDocumentTest.cpp", '#include "ui_common/KvParamAttacher.h"'),
        ("tests/kit/ColorThemeTest.cpp", '#include "editor/OrvexoAudioProcessorEditor.h"'),
    ]
    failures = 0
    with tempfile.TemporaryDirectory() as temp:
        copy = os.path.join(temp, "tree")
        shutil.copytree(root, copy, ignore=shutil.ignore_patterns("build*", "out", ".git", ".cache"))
        if check(copy):
            print("the untouched copy fails:", *check(copy), sep="\n  ")
            return 1
        for source, line in plants:
            path = os.path.join(copy, source)
            with open(path, encoding="utf-8") as f:
                original = f.read()
            with open(path, "w", encoding="utf-8") as f:
                f.write(line + "\n" + original)
            found = check(copy)
            with open(path, "w", encoding="utf-8") as f:
                f.write(original)
            if found:
                print(f"caught: {source}: {line}")
            else:
                print(f"MISSED: {source}: {line}")
                failures += 1
        # And through the command line, as CTest runs it: a planted include gives a non-zero exit.
        with open(os.path.join(copy, plants[0][0]), "a", encoding="utf-8") as f:
            f.write(plants[0][1] + "\n")
        if subprocess.run([sys.executable, __file__, copy], capture_output=True).returncode == 0:
            print("MISSED: the command exits 0 on a bad include")
            failures += 1
    print(f"{len(plants) - failures} of {len(plants)} planted includes caught")
    return 1 if failures else 0


def main(argv):
    args = [a for a in argv if not a.startswith("--")]
    root = os.path.abspath(args[0] if args else os.path.join(os.path.dirname(__file__), ".."))
    if "--self-test" in argv:
        return self_test(root)
    problems = check(root)
    for problem in problems:
        print(problem)
    print(f"layer check: {len(problems)} forbidden include(s)")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
