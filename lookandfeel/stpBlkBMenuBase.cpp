#include "stpBlkBMenuBase.h"

stpBlkBMenuBase::stpBlkBMenuBase() = default;

stpBlkBMenuBase::~stpBlkBMenuBase() = default;

bool stpBlkBMenuBase::isInterestedInDragSource (const SourceDetails& details)
{
    const auto description = details.description.toString();
    return description.dropLastCharacters (1) == "blk";
}

void stpBlkBMenuBase::itemDropped (const SourceDetails& details)
{
    // blk0 to blk9 name the item positions; any other last character reads as 0.
    const auto position = juce::jlimit (0, 9, details.description.toString().getLastCharacters (1).getIntValue());
    setSelectedId (getItemId (position), juce::sendNotificationAsync);
}
