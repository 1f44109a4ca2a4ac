#pragma once

#include "CatalogueDump.h"
#include "OrvexoVersion.h"

#include <gtest/gtest.h>

#include <juce_audio_processors/juce_audio_processors.h>

/** What a host sees of the plug-in's identity: its description and its MIDI in and out. */
inline void expectPluginIdentity (const juce::PluginDescription& description, const juce::AudioPluginInstance& instance)
{
    EXPECT_EQ (description.name, "Orvexo");
    EXPECT_EQ (description.manufacturerName, "Korvalis");
    EXPECT_EQ (description.version, ORVEXO_VERSION_TEXT);
    EXPECT_TRUE (description.isInstrument);
    EXPECT_TRUE (description.category.contains ("Instrument")) << description.category;
    EXPECT_EQ (description.numInputChannels, 0);
    EXPECT_EQ (description.numOutputChannels, 2);

    EXPECT_TRUE (instance.acceptsMidi());
    EXPECT_TRUE (instance.producesMidi());
    EXPECT_FALSE (instance.isMidiEffect());
}

/** Compares the host's parameter names and default texts with the catalogue, index by index; reports the
    first few that differ and returns how many do. */
inline int countCatalogueMismatches (const juce::Array<juce::AudioProcessorParameter*>& params,
                                     const std::vector<CatalogueRow>& catalogue)
{
    int mismatches = 0;
    for (size_t i = 0; i < catalogue.size() && (int) i < params.size(); ++i)
    {
        auto* param = params[(int) i];
        const auto name = param->getName (1024).toStdString();
        const auto text = param->getText (param->getDefaultValue(), 1024).toStdString();

        if (name != catalogue[i].name || text != catalogue[i].defaultText)
            if (++mismatches < 10)
                ADD_FAILURE() << "index " << i << " (" << catalogue[i].id << "): host sees \"" << name << "\" = \""
                              << text << "\", catalogue has \"" << catalogue[i].name << "\" = \""
                              << catalogue[i].defaultText << "\"";
    }
    return mismatches;
}
