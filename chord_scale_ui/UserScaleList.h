#pragma once

#include <juce_core/juce_core.h>

#include <vector>

/** The user's scale files as the scale editor lists them: entry n of names, files and scales describes
    one and the same file, so the three always have the same length. */
struct UserScaleList
{
    juce::StringArray names; // file name without folder and extension
    juce::StringArray files; // full path
    std::vector<std::vector<int>> scales; // ascending intervals above the root

    int size() const noexcept { return names.size(); }

    void add (const juce::String& name, const juce::String& path, std::vector<int> intervals)
    {
        names.add (name);
        files.add (path);
        scales.push_back (std::move (intervals));
    }

    void clear()
    {
        names.clear();
        files.clear();
        scales.clear();
    }
};
