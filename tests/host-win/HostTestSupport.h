#pragma once

#include <string>
#include <vector>

/** One row of the catalogue dump the build writes from the plug-in's own tables (DumpCatalogue). */
struct CatalogueRow
{
    std::string id, name, defaultText;
};

std::vector<CatalogueRow> readCatalogue (const std::string& path);

/** The environment variable when set, else the built-in value: lets the same test program check the
    copies in the deliverables folder. */
std::string settingOrDefault (const char* variable, const char* fallback);

/** A display to open windows on (Wine takes X's DISPLAY over into the Windows environment). */
bool hasDisplay();

/** What a UTF-8 string keeps when copied into a buffer of the given size with its terminator, cut at a
    character boundary, as JUCE's String::copyToUTF8 does. */
std::string truncateUtf8 (const std::string& text, size_t bufferSize);

/** The first maxCharacters characters of a UTF-8 string. */
std::string firstCharacters (const std::string& text, size_t maxCharacters);
