/*
 * Lets the user pick one of four CC lanes and the controller number of each, and keeps the visible
 * widgets in step with that choice. The constructor fills the number menus, then setAttachment
 * binds selector and boxes to the parameters, which needs the items to be in place. From then on
 * the lane selector calls updateLaneButtons, which switches the boxes here and, if a sequencer
 * area was given, the CC strips in its block columns.
 */
#include "CcCtrlPanel.h"

#include "lookandfeel/KvStyleTools.h"
#include "sequencer_ui/Mslider.h"
#include "sequencer_ui/OrvexoSeqMasterPanel.h"

// The default constructor has finished building the panel before the pointer is set, so nothing in
// it may rely on sequencerArea.
CcCtrlPanel::CcCtrlPanel (OrvexoSeqMasterPanel& sequencerAreaToUse) : CcCtrlPanel()
{
    sequencerArea = &sequencerAreaToUse;
}

CcCtrlPanel::CcCtrlPanel()
{
    addAndMakeVisible (captionPath);
    captionPath.setFill (juce::Colour (0xffd0d0d0));
    addAndMakeVisible (framePath);
    framePath.setFill (juce::Colour (0xff393939));
    addAndMakeVisible (laneSelector);

    const auto background = theme->baseColours[6];

    for (auto& box : ccNumberBoxes)
    {
        addAndMakeVisible (box);
        box.setTooltip ("Selects the CC number.");
        box.getProperties().set ("fontsize", 0.78);
        box.getProperties().set ("arrowsize", 0.2);
        box.setLookAndFeel (menuStyle);
        box.setColour (juce::ComboBox::backgroundColourId, background);
        box.setColour (juce::ComboBox::outlineColourId, juce::Colour (0xff383838));
        box.setColour (juce::ComboBox::textColourId, juce::Colour (0xffc0c0c0));
        box.setColour (juce::ComboBox::arrowColourId, juce::Colour (0x99c0c0c0));
        box.baseColour = background;
        box.brighten = 0.09f;

        // Item position = choice index: "--" is 0, controller k is k + 1 (id k + 2).
        auto* root = box.getRootMenu();
        // Ids start at 1 because a ComboBox takes id 0 to mean that nothing is selected.
        root->addItem (1, "--");

        for (int first = 0; first < 128; first += 16)
        {
            juce::PopupMenu group;

            // Controller 0 lands at position 1 and controller 127 at position 128. The attachment
            // spreads the parameter's range over the item positions, so adding, removing or
            // reordering items changes which controller a stored value selects.
            for (int k = first; k < first + 16; ++k)
                group.addItem (k + 2, juce::String (k));

            root->addSubMenu (juce::String (first + 1) + "-" + juce::String (first + 16), group);
        }
    }
}

CcCtrlPanel::~CcCtrlPanel()
{
    // Each attachment listens to its box and its parameter, so it is dropped while both still
    // exist.
    for (auto& attachment : attachments)
        attachment.reset();

    // The menu look is declared before the boxes and outlives them: no box builds its label again while
    // the panel closes.
}

void CcCtrlPanel::setAttachment (juce::AudioProcessorValueTreeState& state)
{
    laneSelector.setAttachment (state, "Z_c");

    const char* ids[numLanes] = { "Z_d", "Z_e", "Z_f", "Z_g" };

    // Lane and id share the index, so lane 2 binds to "Z_f". A parameter the state does not know
    // leaves its box unattached but usable.
    for (int lane = 0; lane < numLanes; ++lane)
        if (auto* parameter = state.getParameter (ids[lane]))
            attachments[(size_t) lane] =
                std::make_unique<juce::ComboBoxParameterAttachment> (*parameter,
                                                                     ccNumberBoxes[(size_t) lane],
                                                                     state.undoManager);

    // Applies the lane once more after 300 ms. The panel may have been deleted by then, hence the
    // SafePointer instead of a bare this.
    juce::Timer::callAfterDelay (300,
                                 [safe = juce::Component::SafePointer<CcCtrlPanel> (this)]
                                 {
                                     if (safe != nullptr)
                                         safe->updateLaneButtons();
                                 });
}

void CcCtrlPanel::updateLaneButtons()
{
    // A lane outside the four shows none of them.
    const auto lane = laneSelector.currentLane;

    for (int i = 0; i < numLanes; ++i)
        ccNumberBoxes[(size_t) i].setVisible (i == lane);

    // The panel's own boxes are already switched at this point, so a panel without a sequencer
    // area still follows the lane.
    if (sequencerArea == nullptr)
        return;

    for (int b = 0; b < OrvexoSeqMainPanel::numColumns; ++b)
    {
        auto& column = sequencerArea->column (b);
        for (int i = 0; i < numLanes; ++i)
            column.ccStrips[(size_t) i]->setVisible (i == lane);
        // Comes after the loop, when the column's strips already have their new visibility.
        column.refreshPlayhead();
    }
}

void CcCtrlPanel::resized()
{
    const auto w = juce::jmax (juce::jmax (getWidth(), 0) - 3, 0);
    const auto h = juce::jmax (getHeight() - 8, 0);
    // The height is split into selector above and box below. A panel of 60 by 68 gives w = 57, h =
    // 60 and half = 30: the selector takes y 9 to 29, the boxes y 38 to 58.
    const auto half = (int) ((float) h * 0.5f);

    for (auto& box : ccNumberBoxes)
        box.setBounds (6, h - half + 8, juce::jmax (w - 10, 0), juce::jmax (half - 10, 0));

    const auto l = juce::jmin (w, 52);
    const auto x = w - l;
    const auto selectorHeight = juce::jmax (h - half - 10, 0);
    laneSelector.setBounds (x, 9, l, selectorHeight);

    juce::Path frame;
    frame.addRectangle ((float) x, 9.0f, (float) l, (float) selectorHeight);

    for (int i = 1; i <= 3; ++i)
    {
        // The selector's buttons are 13 wide at its full width of 52, so the short ticks at the
        // top and bottom edges mark the borders between them.
        const auto tickX = (float) (x + 13 * i);
        frame.startNewSubPath (tickX, 9.5f);
        frame.lineTo (tickX, 15.0f);
        frame.startNewSubPath (tickX, (float) selectorHeight + 8.5f);
        frame.lineTo (tickX, (float) selectorHeight + 3.0f);
    }

    // framePath has only a fill colour set, so the lines are turned into a fillable outline one
    // pixel wide.
    juce::Path stroked;
    juce::PathStrokeType (1.0f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt)
        .createStrokedPath (stroked, frame);
    framePath.setPath (stroked);

    // The caption gets what is left of the selector; at a panel width of 55 or less x is 0 and the
    // area is empty.
    const juce::Rectangle<float> captionArea (0.0f,
                                              12.0f,
                                              (float) juce::jmax (x, 0),
                                              (float) juce::jmax (h - half - 16, 0));
    // No room, no caption.
    captionPath.setPath (captionArea.isEmpty() ? juce::Path()
                                               : KvStyleTools::textPath ("CC",
                                                                         "Medium",
                                                                         captionArea,
                                                                         12.5f * theme->uiScale,
                                                                         juce::Justification::centred,
                                                                         0.9f));
}
