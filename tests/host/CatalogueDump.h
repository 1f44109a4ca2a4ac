#pragma once

#include <fstream>
#include <string>
#include <vector>

/** One row of the catalogue dump the build writes from the plug-in's own tables (DumpCatalogue). */
struct CatalogueRow
{
    std::string id, name, defaultText;
};

/** The rows of a catalogue dump: id, name and default text, tab-separated, one parameter index a line.
    Plain C++ only, so every host test build (the Windows cross builds too) reads it the same way. */
inline std::vector<CatalogueRow> readCatalogue (const std::string& path)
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
