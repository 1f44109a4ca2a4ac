/*
 * Gives a rack unit its common frame and header behaviour: a coloured background, a header with
 * power button and title, and the mouse handling for menu, folding and drag and drop. The panel
 * changes only its own look and fold flag; for moving, deleting or storing it looks up the
 * enclosing row or main panel, and does nothing when there is none. Drags carry the unit id as
 * text, which the target panel parses again before it asks the row to move the unit. The empty
 * virtual methods are defaults for units that need no such step.
 */
#include "MidiFxPanelBase.h"

#include "midifx_ui/MidiFX_Content.h"
#include "midifx_ui/MidiFX_MainPanel.h"
#include "ui_common/EditorServices.h"
#include "ui_common/PanelHelpers.h"

namespace
{
juce::Colour themeColour (const Orvexo_ColorTheme& theme, size_t index) { return theme.baseColours[index]; }

juce::Colour dimmed (juce::Colour c)
{
    // Divides each channel by 1.1 and truncates, so 255 becomes 231; alpha is kept.
    const auto scale = [] (juce::uint8 v) { return (juce::uint8) (int) ((float) v * (1.0f / 1.1f)); };
    return juce::Colour (scale (c.getRed()), scale (c.getGreen()), scale (c.getBlue()), c.getAlpha());
}

juce::Path outlineOf (const juce::Path& shape)
{
    // The highlight is drawn with a fill, so the line has to be turned into a shape of its own;
    // filling the original path would cover the panel.
    juce::Path outline;
    juce::PathStrokeType (1.0f).createStrokedPath (outline, shape);
    return outline;
}
} // namespace

MidiFxPanelBase::MidiFxPanelBase (MidiFxId id, juce::String unitTitle, EditorContext& contextToUse)
    : midiFxId (id), title (std::move (unitTitle)), context (contextToUse), masterData (contextToUse.model)
{
    unitColour = themeColour (*theme, 10);
    // The list starts at 0, the value a failed parse gives, but isInterestedInDragSource still
    // turns 0 down through isValidMidiFxId.
    for (int i = 0; i <= lastMidiFxId; ++i)
        acceptedIds.add (i);

    backgroundShape.setFill (themeColour (*theme, 7));
    headerShape.setFill (themeColour (*theme, 8));
    separatorShape.setFill (themeColour (*theme, 11));
    dropHighlight.setFill (dimmed (themeColour (*theme, 10)));
    for (auto* shape : { &backgroundShape, &headerShape, &separatorShape, &dropHighlight })
    {
        // Clicks have to fall through to the panel, whose mouse methods test headerBounds
        // themselves. The same holds for the title label below.
        shape->setInterceptsMouseClicks (false, false);
        addAndMakeVisible (*shape);
    }
    dropHighlight.setVisible (false);

    titleLabel.setText (title, juce::dontSendNotification);
    titleLabel.setColour (juce::Label::textColourId, themeColour (*theme, 9));
    titleLabel.getProperties().set ("fontsize", 1.2);
    titleLabel.getProperties().set ("fontface", "Medium");
    titleLabel.setJustificationType (juce::Justification::centred);
    titleLabel.setEditable (false, false, false);
    titleLabel.setLookAndFeel (&titleStyle.get());
    titleLabel.setTooltip (titleTooltip);
    titleLabel.setInterceptsMouseClicks (false, false);
    addAndMakeVisible (titleLabel);

    setUpTextButton (powerButton,
                     "Power",
                     true,
                     0.7f,
                     1.0f,
                     themeColour (*theme, 10),
                     themeColour (*theme, 11),
                     themeColour (*theme, 11),
                     themeColour (*theme, 10),
                     *this);
    powerButton.setLookAndFeel (&powerButtonStyle.get());
    // The virtual call is made at click time, so it reaches the override of the finished unit.
    powerButton.onClick = [this] { updatePowerState(); };
}

MidiFxPanelBase::~MidiFxPanelBase()
{
    // The attachment holds a reference to powerButton and listens to it, so it is released while
    // the button still exists.
    powerAttachment.reset();
    powerButton.setLookAndFeel (nullptr);
    titleLabel.setLookAndFeel (nullptr);
}

void MidiFxPanelBase::attachPower (juce::AudioProcessorValueTreeState& state, const juce::String& parameterId)
{
    // The old attachment goes first, so that the button never drives two parameters. With an
    // unknown parameter id the button stays unattached.
    powerAttachment.reset();
    if (auto* parameter = state.getParameter (parameterId))
        powerAttachment =
            std::make_unique<juce::ButtonParameterAttachment> (*parameter, powerButton, state.undoManager);
}

//==============================================================================
void MidiFxPanelBase::valueTreeHook (juce::ValueTree) {}
void MidiFxPanelBase::loadState (juce::ValueTree) {}
void MidiFxPanelBase::initialize() {}
void MidiFxPanelBase::setUnitColour (juce::uint32) {}
void MidiFxPanelBase::updateMidiTransposeNote() {}
void MidiFxPanelBase::updateMainMode() {}
void MidiFxPanelBase::updatePowerState() {}
void MidiFxPanelBase::writePendingEdits (bool) {}
void MidiFxPanelBase::enablementChanged() {}

void MidiFxPanelBase::applyUnitColour (juce::uint32 argb)
{
    powerButton.setColour (juce::TextButton::textColourOnId, juce::Colour (argb));
    powerButton.setColour (juce::TextButton::buttonOnColourId, juce::Colour (argb));
    setUnitColour (argb);
}

//==============================================================================
void MidiFxPanelBase::layoutFrame()
{
    const auto W = getWidth(), H = getHeight();
    auto fw = std::max (W - 2, 0);
    const auto fh = std::max (H - 2, 0);
    const auto ih = std::max (fh - 12, 0);

    // A folded unit is all header: the background and separator paths are emptied, and
    // contentBounds equals the header, so there is no separate content area.
    if (folded)
    {
        backgroundShape.setPath ({});
        separatorShape.setPath ({});
        headerBounds = { 1, 1, fw, fh };
        juce::Path header;
        header.addRectangle (headerBounds.toFloat());
        headerShape.setPath (header);
        dropHighlight.setPath (outlineOf (header));
        contentBounds = headerBounds;
        placePowerAndTitle (fw, ih);
        return;
    }

    if (hasSideStrip)
    {
        // The strip is taken off the right side before anything else is measured. A panel 300 wide
        // has fw 298; the strip takes 30 and starts at x 269, leaving 268 for background, header
        // and content.
        const auto s = std::min (fw, 30);
        fw -= s;
        sideStripBounds = { fw + 1, 1, s, fh };
    }

    juce::Path background;
    // The right corners are rounded only without a side strip; with one they stay square so that
    // the two join in a straight edge.
    background.addRoundedRectangle (1.0f,
                                    1.0f,
                                    (float) fw,
                                    (float) fh,
                                    2.0f,
                                    2.0f,
                                    true,
                                    ! hasSideStrip,
                                    true,
                                    ! hasSideStrip);
    backgroundShape.setPath (background);
    dropHighlight.setPath (outlineOf (background));

    // The header width follows the height, not the width, so units of equal height get equal
    // headers unless they are too narrow. For a 300 by 202 panel without strip, fh is 200 and hw
    // 36; the separator covers the last header column at x 36, and the content runs from 37 to
    // 299.
    const auto hw = std::min ((int) ((float) fh * 0.18f), fw);
    headerBounds = { 1, 1, hw, fh };
    juce::Path header;
    header.addRectangle (headerBounds.toFloat());
    headerShape.setPath (header);

    juce::Path separator;
    separator.addRectangle ((float) hw, 1.0f, 1.0f, (float) fh);
    separatorShape.setPath (separator);

    contentBounds = { hw + 1, 1, fw - hw, fh };
    placePowerAndTitle (hw, ih);
}

void MidiFxPanelBase::placePowerAndTitle (int headerWidth, int ih)
{
    // The power button is a square as wide as the header allows, with the title below it. With a
    // header of 36 and ih of 188, the button is 26 by 26 at y 7 and the title starts at y 37 with
    // height 154. The min calls keep every size from going negative: with ih 10 the button is 10
    // high and the title has no height.
    const auto c = std::max (headerWidth - 10, 0);
    const auto d = std::min (ih, c);
    powerButton.setBounds (6, 7, c, d);
    const auto gap = std::min (ih - d, 4);
    const auto rest = ih - d - gap;
    titleLabel.setBounds (6, d + gap + 7, c, rest - std::min (rest, 4));
}

void MidiFxPanelBase::requestRelayout()
{
    if (auto* rack = findParentComponentOfClass<MidiFX_MainPanel>())
    {
        // The row must be laid out with the new width first, since scrollToUnit reads the unit's
        // edges from that layout.
        rack->resized();
        rack->scrollToUnit (midiFxId);
    }
    // The fold state is part of the chain text, so a change of it has to be written back.
    if (auto* row = findParentComponentOfClass<MidiFX_Content>())
        row->scheduleChainWrite();
}

//==============================================================================
void MidiFxPanelBase::mouseMove (const juce::MouseEvent& event)
{
    setTooltip (headerBounds.contains (event.getPosition()) ? headerTooltip : "");
}

void MidiFxPanelBase::mouseDown (const juce::MouseEvent& event)
{
    if (event.mods.isRightButtonDown() && headerBounds.contains (event.getPosition()))
        openMenu();
}

void MidiFxPanelBase::mouseDoubleClick (const juce::MouseEvent& event)
{
    if (! headerBounds.contains (event.getPosition()))
        return;

    folded = ! folded;
    requestRelayout();
}

void MidiFxPanelBase::mouseDrag (const juce::MouseEvent& event)
{
    // This limits drags to the part above the title's lower edge; startUnitDrag then also requires
    // the header and a long enough press.
    if (event.y < titleLabel.getBottom())
        startUnitDrag (event);
}

void MidiFxPanelBase::startUnitDrag (const juce::MouseEvent& event)
{
    if (event.getLengthOfMousePress() <= dragDelayMs || ! headerBounds.contains (event.getPosition()))
        return;

    auto* container = juce::DragAndDropContainer::findParentDragContainerFor (this);
    // Drag events keep arriving while a drag is under way, so a running one must not be started
    // again.
    if (container == nullptr || container->isDragAndDropActive())
        return;

    auto image = createComponentSnapshot (getLocalBounds()).convertedToFormat (juce::Image::ARGB);
    image.multiplyAllAlphas (0.7f);
    // A ScaledImage is shown at its size divided by its scale: at window scale 2 the factor is
    // 0.5, and a snapshot 300 wide appears 600 wide. The lower limit prevents a division by zero.
    const auto windowScale = std::max (context.editor.getWindowScale(), 0.01f);
    const juce::Point<int> imageOffset (-(int) ((float) getWidth() * 0.2f), -(int) ((float) getHeight() * 0.5f));

    container->startDragging (dragDescription (midiFxId),
                              this,
                              juce::ScaledImage (image, (double) (1.0f / windowScale)),
                              true,
                              &imageOffset,
                              &event.source);
    // Repeats drag events every 2 ms even while the mouse rests.
    juce::Desktop::getInstance().beginDragAutoRepeat (2);
}

//==============================================================================
juce::String MidiFxPanelBase::dragDescription (int id) { return juce::String (id) + "_panel"; }

int MidiFxPanelBase::unitIdFromDescription (const juce::var& description)
{
    const auto text = description.toString();
    if (! text.endsWith ("_panel"))
        return 0;
    const auto number = text.dropLastCharacters (6);
    // Returns 0 for text that is no unit: "3_panel" gives 3, while "_panel" and "x3_panel" give 0.
    // The limit of two digits rules out overflow but lets "12_panel" through as 12, so callers
    // still check the range.
    if (number.isEmpty() || ! number.containsOnly ("0123456789") || number.length() > 2)
        return 0;
    return number.getIntValue();
}

bool MidiFxPanelBase::isInterestedInDragSource (const SourceDetails& details)
{
    const auto text = details.description.toString();
    if (! text.endsWith ("_panel"))
        return false;
    const auto id = unitIdFromDescription (details.description);
    // A unit refuses its own id, so dropping it on itself does nothing.
    return acceptedIds.contains (id) && id != (int) midiFxId && isValidMidiFxId (id);
}

void MidiFxPanelBase::itemDragEnter (const SourceDetails&)
{
    dragHover = true;
    dropHighlight.setVisible (true);
}

void MidiFxPanelBase::itemDragExit (const SourceDetails&)
{
    dragHover = false;
    dropHighlight.setVisible (false);
}

void MidiFxPanelBase::itemDropped (const SourceDetails& details)
{
    // A drop is not followed by itemDragExit, so the hover state has to be cleared here, even when
    // the id turns out to be invalid.
    dragHover = false;
    dropHighlight.setVisible (false);

    const auto moved = unitIdFromDescription (details.description);
    if (! isValidMidiFxId (moved))
        return;
    if (auto* row = findParentComponentOfClass<MidiFX_Content>())
        row->moveUnit ((MidiFxId) moved, midiFxId);
}

bool MidiFxPanelBase::shouldDrawDragImageWhenOver() { return true; }

//==============================================================================
void MidiFxPanelBase::openMenu()
{
    // Only a unit inside the window opens anything over it.
    auto* window = &context.editor.getWindowComponent();
    if (! window->isParentOf (this))
        return;

    juce::PopupMenu menu;
    menu.addItem (1, "Delete");
    menu.addItem (2, "Initialize");

    // Sizes follow the window: at a width of 1610 the menu is at least 120 wide with items 32
    // high.
    const auto options = juce::PopupMenu::Options()
                             .withParentComponent (window)
                             .withMinimumWidth ((int) (0.075f * (float) window->getWidth()))
                             .withStandardItemHeight ((int) (0.02f * (float) window->getWidth()))
                             .withTargetComponent (&titleLabel);

    menu.showMenuAsync (options,
                        [safe = juce::Component::SafePointer<MidiFxPanelBase> (this)] (int result)
                        {
                            if (safe == nullptr)
                                return;
                            if (result == 1)
                            {
                                // Nothing may use the panel after this call. A dismissed menu
                                // returns 0 and matches neither case.
                                if (auto* row = safe->findParentComponentOfClass<MidiFX_Content>())
                                    row->removeUnit (safe->midiFxId); // deletes the unit
                            }
                            else if (result == 2)
                            {
                                // Switching on with a notification also updates an attached power
                                // parameter, before the unit resets the rest.
                                safe->powerButton.setToggleState (true, juce::sendNotification);
                                safe->initialize();
                            }
                        });
}

//==============================================================================
void setupFxKnob (juce::Slider& slider,
                  const juce::String& name,
                  juce::Colour textColour,
                  juce::Colour thumbColour,
                  juce::Colour textBoxOutlineColour,
                  double fontSize,
                  juce::Component& parent)
{
    parent.addAndMakeVisible (slider);
    slider.setName (name);
    slider.setMouseCursor (juce::MouseCursor::UpDownResizeCursor);
    slider.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    slider.getProperties().set ("fontface", "Medium");
    slider.getProperties().set ("fontsize", fontSize);
    slider.setTextBoxStyle (juce::Slider::TextBoxBelow, true, 40, 20);
    // The knob turns 270 degrees, from 225 to 495 clockwise from the top, so the middle value 0.5
    // points straight up. The last argument stops the pointer at the ends instead of letting it
    // wrap round.
    slider.setRotaryParameters (juce::MathConstants<float>::pi * 1.25f, juce::MathConstants<float>::pi * 2.75f, true);
    slider.setRange (0.0, 1.0);
    slider.setColour (juce::Slider::textBoxOutlineColourId, textBoxOutlineColour);
    slider.setColour (juce::Slider::textBoxTextColourId, textColour);
    slider.setColour (juce::Slider::thumbColourId, thumbColour);
}
