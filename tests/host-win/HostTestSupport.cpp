#include "HostTestSupport.h"

#include <cstdlib>
#include <fstream>

std::vector<CatalogueRow> readCatalogue (const std::string& path)
{
    std::vector<CatalogueRow> rows;
    std::ifstream in (path, std::ios::binary);
    std::string line;

    while (std::getline (in, line))
    {
        if (! line.empty() && line.back() == '\r')
            line.pop_back();

        const auto firstTab = line.find ('\t');
        const auto secondTab = firstTab == std::string::npos ? std::string::npos : line.find ('\t', firstTab + 1);

        if (secondTab != std::string::npos)
            rows.push_back ({ line.substr (0, firstTab),
                              line.substr (firstTab + 1, secondTab - firstTab - 1),
                              line.substr (secondTab + 1) });
    }

    return rows;
}

std::string settingOrDefault (const char* variable, const char* fallback)
{
    const char* value = std::getenv (variable);
    return value != nullptr && *value != 0 ? std::string (value) : std::string (fallback);
}

bool hasDisplay()
{
    const char* display = std::getenv ("DISPLAY");
    return display != nullptr && *display != 0;
}

namespace
{
bool isContinuationByte (char c) { return ((unsigned char) c & 0xc0) == 0x80; }
} // namespace

std::string truncateUtf8 (const std::string& text, size_t bufferSize)
{
    if (bufferSize == 0)
        return {};

    if (text.size() < bufferSize)
        return text;

    auto cut = bufferSize - 1;
    while (cut > 0 && isContinuationByte (text[cut]))
        --cut;

    return text.substr (0, cut);
}

std::string firstCharacters (const std::string& text, size_t maxCharacters)
{
    size_t characters = 0;

    for (size_t i = 0; i < text.size(); ++i)
    {
        if (! isContinuationByte (text[i]) && characters++ == maxCharacters)
            return text.substr (0, i);
    }

    return text;
}
