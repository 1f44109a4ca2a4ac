/*
 * Sorts the host that JUCE detects into a HostKind and derives start alignment and octave
 * numbering from it. An override is consulted ahead of the detected kind, and the note tables get
 * their offset through the same path.
 */
#include "HostKind.h"

#include "engine/SharedTable.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace
{
// -1 means no override; the enum's values start at 0.
std::atomic<int> overrideKind { -1 };

HostKind detectHostKind()
{
    const juce::PluginHostType host;

    if (host.isCubase() || host.isCubaseBridged() || host.isNuendo() || host.isWavelab() || host.isSteinbergTestHost()
        || host.isSteinberg())
        return HostKind::steinberg;
    if (host.isLogic())
        return HostKind::logic;
    if (host.isFruityLoops())
        return HostKind::flStudio;
    if (host.isProTools())
        return HostKind::proTools;
    if (host.isSonar())
        return HostKind::sonar;
    if (host.isReaper())
        return HostKind::reaper;
    if (host.type == juce::PluginHostType::UnknownHost)
        return HostKind::unrecognised;
    return HostKind::otherKnown;
}

// The note tables sit below the plug-in layer and cannot ask the host themselves; they take its
// numbering from here, in every program that has this layer.
const bool octaveOffsetSourceInstalled = []
{
    // The kind is looked up on each call, so an override set later still reaches the tables.
    SharedTable::setOctaveOffsetSource ([] { return hostNoteOctaveOffset (currentHostKind()); });
    return true;
}();
} // namespace

HostKind currentHostKind()
{
    const auto forced = overrideKind.load();
    // Zero counts as forced, so unrecognised can be injected too.
    if (forced >= 0)
        return static_cast<HostKind> (forced);

    // Detection runs once, on the first call without an override.
    static const HostKind detected = detectHostKind();
    return detected;
}

void setHostKindOverride (std::optional<HostKind> kind)
{
    overrideKind = kind.has_value() ? static_cast<int> (*kind) : -1;
}

bool hostAlignsStart (HostKind kind)
{
    return kind == HostKind::steinberg || kind == HostKind::logic || kind == HostKind::unrecognised;
}

int hostNoteOctaveOffset (HostKind kind)
{
    switch (kind)
    {
        case HostKind::flStudio:
            return 0;
        case HostKind::proTools:
        case HostKind::sonar:
        case HostKind::reaper:
            return 1;
        case HostKind::unrecognised:
        case HostKind::steinberg:
        case HostKind::logic:
        case HostKind::otherKnown:
            break;
    }
    // Note 60 lies in octave 60 / 12 = 5, and 5 - 2 names it C3.
    return 2;
}
