/*
 * Ties the latch power button to the "Z_r" parameter, with undo, and lays it out with its title
 * through ModePanelLayout.
 */
#include "OrvexoLatchPanel.h"

#include "ModePanelLayout.h"

OrvexoLatchPanel::OrvexoLatchPanel (EditorContext& context) : model (context.model)
{
    auto& state = context.parameters;

    addAndMakeVisible (titlePath);
    titlePath.setFill (theme->extraColours[0]);

    setUpModePowerButton (powerButton, *powerStyle, *this);
    powerButton.setTooltip ({});

    if (auto* parameter = state.getParameter ("Z_r"))
        attachment = std::make_unique<juce::ButtonParameterAttachment> (*parameter, powerButton, state.undoManager);
}

OrvexoLatchPanel::~OrvexoLatchPanel()
{
    // The attachment listens to the button, so it is dropped before the button is changed. Without
    // a "Z_r" parameter it is null and this does nothing.
    attachment.reset();
    powerButton.setLookAndFeel (nullptr);
}

void OrvexoLatchPanel::resized()
{
    const ModePanelLayout layout (getWidth(), getHeight(), titleFactor);
    titlePath.setPath (layout.titlePath ("LATCH", theme->uiScale));
    powerButton.setBounds (layout.powerButtonBounds());
}
