#include "editor/OrvexoAudioProcessorEditor.h"
#include "lookandfeel/Orvexo_ColorTheme.h"
#include "processor/EditorFactory.h"
#include "processor/OrvexoAudioProcessor.h"

namespace
{
juce::AudioProcessorEditor* createOrvexoEditor (OrvexoAudioProcessor& processor)
{
    return new OrvexoAudioProcessorEditor (processor,
                                           juce::Value (processor.getSettings().presetName),
                                           processor.getModel(),
                                           processor.getUndoManager(),
                                           false);
}

// Each processor keeps the theme its windows share, so opening a window again builds none.
std::shared_ptr<void> holdTheme() { return std::make_shared<juce::SharedResourcePointer<Orvexo_ColorTheme>>(); }

// The theme's eight block colours, then its MIDI FX accent (not the chainer grey).
PluginSettingState::UserColours themeUserColours()
{
    const juce::SharedResourcePointer<Orvexo_ColorTheme> theme;
    PluginSettingState::UserColours colours;
    for (size_t i = 0; i < 8; ++i)
        colours[i] = theme->blockColours[i];

    colours[8] = theme->baseColours[10];
    return colours;
}
} // namespace

void installOrvexoEditor()
{
    PluginSettingState::setDefaultColourSource (themeUserColours);
    EditorFactory::install (createOrvexoEditor, holdTheme);
}
