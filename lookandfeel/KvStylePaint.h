#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class KvStrokeCache;

/** Small drawing steps that the style classes share: fitting icons, fonts by weight word, fade alphas,
    button frames, combo box text and arrows, JUCE-style popup items and the cells of the lane sliders.
    Stateless. */
class KvStylePaint
{
public:
    /** Scales the path into the box, keeping its proportions and centred. Returns false (and leaves
        the path alone) when the path is empty or the box has no area, so nothing gets drawn. */
    static bool fitIcon (juce::Path& icon, juce::Rectangle<float> box);

    /** Fits the icon into the box and fills it with the current colour. */
    static void fillIcon (juce::Graphics& g, juce::Path icon, juce::Rectangle<float> box);

    /** A font of the embedded face that the weight word picks, at a JUCE height (not points).

        The face comes from the word itself rather than from the default look-and-feel, so text looks
        the same whoever is the default. Style flags never change an embedded face, so a caption that
        is to be bold gets the same glyphs without the flag. */
    static juce::Font weightFont (const juce::String& weightWord, float height);

    /** The colour with its alpha replaced by the fade level: 0 at or below 0, 255 at or above 1, else
        the level × 255 rounded. */
    static juce::Colour withFadeAlpha (juce::Colour colour, double fade);

    /** A button counts as on while its toggle state is on or while it is held down. */
    static bool isOn (const juce::Button& button);

    /** A rounded-rectangle path whose corners touching a connected edge of the button stay square. */
    static juce::Path framePath (juce::Rectangle<float> frame, float cornerSize, const juce::Button& button);

    /** The framed look of a text button: the frame filled with the on colour (enabled and on) or the off
        colour, outlined 0.8 px in outlineColour, and ringed 1 px in the on colour brightened by 0.1
        while the enabled button is highlighted. */
    static void paintFrame (juce::Graphics& g,
                            const juce::Path& frame,
                            const juce::Button& button,
                            juce::Colour outlineColour,
                            bool highlighted);

    /** paintFrame outlined in the colour that the button's "outlinecolor" property names (none when
        unset). */
    static void
        paintOutlinedFrame (juce::Graphics& g, const juce::Path& frame, const juce::Button& button, bool highlighted);

    /** The outlined frame of a text button over its whole bounds, corners rounded by cornerSize where
        the button is not connected; nothing for a button without area. */
    static void paintButtonFrame (juce::Graphics& g, const juce::Button& button, float cornerSize, bool highlighted);

    /** A popup menu separator as JUCE draws it: a 1 px line in the colour across the area less 5 px at
        each side, halfway down. */
    static void paintPopupSeparator (juce::Graphics& g, juce::Rectangle<int> area, juce::Colour colour);

    /** All of JUCE's own popup menu item but its text and shortcut: the highlight, the icon or tick and
        the sub-menu arrow, in the style's colours. Leaves the text colour set and returns the area
        left for the text; font is set to the menu font capped to the item's height (not set on g). */
    static juce::Rectangle<int> paintPopupItemFrame (juce::Graphics& g,
                                                     juce::LookAndFeel_V4& style,
                                                     juce::Rectangle<int> area,
                                                     bool isActive,
                                                     bool isHighlighted,
                                                     bool isTicked,
                                                     bool hasSubMenu,
                                                     const juce::Drawable* icon,
                                                     const juce::Colour* textColour,
                                                     juce::Font& font);

    /** Places a combo box's text label: its bounds, font and justification, squeezed to a tenth of its
        width at the most. */
    static void placeComboText (juce::Label& label,
                                juce::Rectangle<int> bounds,
                                const juce::Font& font,
                                juce::Justification justification);

    /** The rounded body of a corner combo box inside a half-pixel margin: a side whose "corner_l",
        "corner_r", "corner_t" or "corner_b" flag is exactly 1 squares both of its corners. */
    static juce::Path cornerBoxPath (const juce::ComboBox& box, int width, int height);

    /** A combo box's arrow colour, at 40 % of its alpha while the box or a parent is disabled. */
    static juce::Colour comboArrowColour (const juce::ComboBox& box);

    /** The flat down triangle of a combo box in an arrow area at its right: its top edge runs at 0.39 of
        the height across all but the last 2 px of the area, its apex at 0.61 of the height. */
    static void fillDownArrow (juce::Graphics& g, const juce::ComboBox& box, juce::Rectangle<float> area);

    /** Fills the area of a lane step in the colour of its "bgc" property (none when unset). */
    static void fillStepBackground (juce::Graphics& g, const juce::Slider& slider, juce::Rectangle<float> area);

    /** The strip of a cell lane slider: the slider less 2 px at the sides and 3.5 px at top and bottom. */
    static juce::Rectangle<float> cellLaneArea (const juce::Slider& slider);

    /** The cell (or row) of a stacked lane slider that a value lights, counted from the top of count
        cells with value 0 at the bottom; values outside the range give the end cells. */
    static int cellFromTop (double value, int count) noexcept;

    /** Stacks numCells cells of cellHeight from the top of the area, each reduced by inset, fills them
        in the bar colour at alpha 31 and outlines them 1 px in dark grey. Returns the last cell (before
        the inset). With outlines (a 1 px mitred stroke cache), the outline is kept there. */
    static juce::Rectangle<float> paintCells (juce::Graphics& g,
                                              juce::Rectangle<float> area,
                                              int numCells,
                                              float cellHeight,
                                              float inset,
                                              juce::Colour barColour,
                                              KvStrokeCache* outlines = nullptr);

    /** The lit cell of a cell lane slider, rounded 1 px: the bar colour brightened and outlined while
        enabled, a flat dark grey while disabled. The outline is kept in the caller's 1 px stroke cache. */
    static void paintLitCell (juce::Graphics& g,
                              juce::Rectangle<float> cell,
                              juce::Colour barColour,
                              bool enabled,
                              KvStrokeCache& outlines);

    /** Where a MIDI FX knob draws: its circle above a name band at the bottom. */
    struct KnobLayout
    {
        int width = 0; // W: the slider's width less 2
        int height = 0; // Hh: the slider's height less 2
        int nameBand = 0; // B: the name band's height
        float radius = 0.0f; // R
        float centreX = 0.0f;
        float centreY = 0.0f;
        float textWidth = 0.0f; // G
        float angle = 0.0f; // the value's angle, clockwise from twelve o'clock
        bool active = false; // enabled and not named "----"
    };

    static KnobLayout knobLayout (const juce::Slider& slider, float position, float startAngle, float endAngle);

    /** The knob's track (its colour at half alpha when inactive) and, when active, its value arc, which
        starts at the track's left end or, with "iscent", at the top. */
    static void paintKnobArcs (juce::Graphics& g, const juce::Slider& slider, const KnobLayout& knob, float position);

    /** The caption colour of a text button: the on text colour while on, else the off text colour. */
    static juce::Colour captionColour (const juce::Button& button);
};
