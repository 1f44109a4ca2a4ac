// Writes the catalogue as the host should see it (id, name, text of the default), one line per index.
#include <juce_core/juce_core.h>

#include "processor/Orvexo_PrmProf.h"

int main (int argc, char** argv)
{
    if (argc != 2)
        return 2;

    Orvexo_PrmProf catalogue;
    juce::String out;

    for (int i = 0; i < catalogue.ids.size(); ++i)
        out << catalogue.getId (i) << "\t" << catalogue.getName (i) << "\t"
            << catalogue.textFunctions[(size_t) i](catalogue.getDefault (i), 1024) << "\n";

    return juce::File (argv[1]).replaceWithText (out) ? 0 : 1;
}
