/*
 * Checks what a host sees of a loaded plug-in instance and explains why two saved states differ.
 * The identity and parameter checks record their own gtest failures; for parameters a test can
 * also assert on the returned count. The state helpers go from a host's binary block to the XML
 * document stored inside it, then walk two such documents side by side. They return text for a
 * failure message and fail no test themselves, so the caller still has to compare the bytes.
 */
#pragma once

#include "CatalogueDump.h"
#include "OrvexoVersion.h"

#include <gtest/gtest.h>

#include <juce_audio_processors/juce_audio_processors.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>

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
    /* The shorter list ends the loop, so the caller has to check both sizes itself: with 1703 rows
       and 1704 parameters, the parameter at index 1703 is not compared. */
    for (size_t i = 0; i < catalogue.size() && (int) i < params.size(); ++i)
    {
        auto* param = params[(int) i];
        const auto name = param->getName (1024).toStdString();
        const auto text = param->getText (param->getDefaultValue(), 1024).toStdString();

        /* The count goes on after the messages stop: mismatches 1 to 9 are printed, later ones
           just raise the returned number. */
        if (name != catalogue[i].name || text != catalogue[i].defaultText)
            if (++mismatches < 10)
                ADD_FAILURE() << "index " << i << " (" << catalogue[i].id << "): host sees \"" << name << "\" = \""
                              << text << "\", catalogue has \"" << catalogue[i].name << "\" = \""
                              << catalogue[i].defaultText << "\"";
    }
    return mismatches;
}

/** The plug-in's own document inside a VST3 host's state: the component's data, from its "VC2!" header. */
inline std::unique_ptr<juce::XmlElement> pluginDocumentInHostState (const juce::MemoryBlock& hostState)
{
    const auto head = juce::AudioProcessor::getXmlFromBinary (hostState.getData(), (int) hostState.getSize());
    if (head == nullptr)
        return {};

    const auto* component = head->getChildByName ("IComponent");
    juce::MemoryBlock data;
    /* Text that is not in JUCE's own base64 form, which starts with the byte count, fails here and
       counts as unreadable. */
    if (component == nullptr || ! data.fromBase64Encoding (component->getAllSubText()))
        return {};

    const auto* bytes = static_cast<const char*> (data.getData());
    /* Eight bytes must remain: the four compared and the four of length that follow them in JUCE's
       XML block. Adding to i, instead of subtracting from the unsigned size, keeps a 7-byte block
       from wrapping round to a huge limit. */
    for (size_t i = 0; i + 8 <= data.getSize(); ++i)
        if (std::memcmp (bytes + i, "VC2!", 4) == 0)
            return juce::AudioProcessor::getXmlFromBinary (bytes + i, (int) (data.getSize() - i));

    return {};
}

/** Where two host states differ, element by element and attribute by attribute: the first few
    differences, or what could not be read. */
inline std::string describeStateDifference (const juce::MemoryBlock& expected, const juce::MemoryBlock& actual)
{
    const auto a = pluginDocumentInHostState (expected);
    const auto b = pluginDocumentInHostState (actual);
    if (a == nullptr || b == nullptr)
        return "the plug-in's document could not be read from a state";

    juce::StringArray found;
    std::function<void (const juce::XmlElement&, const juce::XmlElement&, const juce::String&)> compare;
    compare = [&] (const juce::XmlElement& x, const juce::XmlElement& y, const juce::String& path)
    {
        /* Checked on entry, not at each add, so one element can pass the limit: with 11 found,
           three differing attributes make 14. */
        if (found.size() >= 12)
            return;

        const auto here = path + "/" + x.getTagName()
                          + (x.hasAttribute ("id") ? "[" + x.getStringAttribute ("id") + "]" : juce::String());
        if (x.getTagName() != y.getTagName())
        {
            found.add (here + ": element " + y.getTagName() + " instead");
            return;
        }

        for (int i = 0; i < x.getNumAttributes(); ++i)
            if (y.getStringAttribute (x.getAttributeName (i), "(missing)") != x.getAttributeValue (i))
                found.add (here + " " + x.getAttributeName (i) + ": " + x.getAttributeValue (i) + " -> "
                           + y.getStringAttribute (x.getAttributeName (i), "(missing)"));
        /* The loop above misses attributes that y alone has; this one reports just those, so a
           changed value is not listed twice. */
        for (int i = 0; i < y.getNumAttributes(); ++i)
            if (! x.hasAttribute (y.getAttributeName (i)))
                found.add (here + " " + y.getAttributeName (i) + ": (missing) -> " + y.getAttributeValue (i));

        if (x.getNumChildElements() != y.getNumChildElements())
            found.add (here + ": " + juce::String (x.getNumChildElements()) + " -> "
                       + juce::String (y.getNumChildElements()) + " children");

        /* Children are paired by position, so one inserted early can make the later pairs differ
           too. */
        for (int i = 0; i < juce::jmin (x.getNumChildElements(), y.getNumChildElements()); ++i)
            compare (*x.getChildElement (i), *y.getChildElement (i), here);
    };
    compare (*a, *b, {});

    if (found.isEmpty())
        return "the documents read the same; the bytes around them differ";
    return found.joinIntoString ("\n").toStdString();
}
