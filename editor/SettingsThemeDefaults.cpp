#include "lookandfeel/Orvexo_ColorTheme.h"
#include "processor/PluginSettingState.h"
#include "processor/SharedResourceHandleDefinition.h"

// The per-user settings hold the theme and take their default colours from it without seeing its class.
template class SharedResourceHandle<Orvexo_ColorTheme>;

std::array<juce::Colour, PluginSettingState::numUserColours>
    PluginSettingState::defaultUserColours (const Orvexo_ColorTheme& theme)
{
    std::array<juce::Colour, numUserColours> colours;
    for (size_t i = 0; i < 8; ++i)
        colours[i] = theme.blockColours[i];

    colours[8] = theme.baseColours[10];
    return colours;
}
