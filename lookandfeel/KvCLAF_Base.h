#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The base of every look-and-feel of the product.

    It maps typeface names to the embedded fonts (see OrvexoFonts), draws every text as filled glyph
    outlines through drawTextAsPath, and gives all styles the same popup menus, flat linear slider,
    title-bar buttons, call-out boxes and bubbles and an invisible resize corner. A shared instance of
    this class is the editor's default look-and-feel; each style class derives from it and overrides
    only the drawing of its own widgets.

    Styles keep no state between paints. Hover is asked through isComponentHovered(), so that tests can
    force the hover branches without a mouse.
*/
class KvCLAF_Base : public juce::LookAndFeel_V4
{
public:
    KvCLAF_Base();
    ~KvCLAF_Base() override;

    /** Draws text on one fitted line as filled glyph outlines.

        The font is picked by its weight word (see OrvexoFonts) and sized so that fontSize × textScale is
        its height in points. Empty text draws nothing; text too wide for the area is squeezed down to
        minimumHorizontalScale and then cut by JUCE's fitted-text rules.
    */
    void drawTextAsPath (juce::Graphics& g,
                         const juce::String& text,
                         const juce::String& fontName,
                         juce::Rectangle<float> area,
                         float fontSize,
                         juce::Colour colour,
                         juce::Justification justification,
                         float minimumHorizontalScale) const;

    /** Whether a style draws the component as hovered; the mouse decides unless a subclass says otherwise. */
    virtual bool isComponentHovered (const juce::Component& component) const;

    //==============================================================================
    juce::Typeface::Ptr getTypefaceForFont (const juce::Font& font) override;

    void drawBubble (juce::Graphics& g,
                     juce::BubbleComponent& bubble,
                     const juce::Point<float>& tip,
                     const juce::Rectangle<float>& body) override;

    void drawPopupMenuBackgroundWithOptions (juce::Graphics& g,
                                             int width,
                                             int height,
                                             const juce::PopupMenu::Options& options) override;
    void drawPopupMenuItem (juce::Graphics& g,
                            const juce::Rectangle<int>& area,
                            bool isSeparator,
                            bool isActive,
                            bool isHighlighted,
                            bool isTicked,
                            bool hasSubMenu,
                            const juce::String& text,
                            const juce::String& shortcutKeyText,
                            const juce::Drawable* icon,
                            const juce::Colour* textColour) override;
    void getIdealPopupMenuItemSize (const juce::String& text,
                                    bool isSeparator,
                                    int standardMenuItemHeight,
                                    int& idealWidth,
                                    int& idealHeight) override;
    juce::Component* getParentComponentForMenuOptions (const juce::PopupMenu::Options& options) override;

    juce::Label* createComboBoxTextBox (juce::ComboBox& box) override;

    void drawLabel (juce::Graphics& g, juce::Label& label) override;

    void drawLinearSlider (juce::Graphics& g,
                           int x,
                           int y,
                           int width,
                           int height,
                           float sliderPos,
                           float minSliderPos,
                           float maxSliderPos,
                           juce::Slider::SliderStyle style,
                           juce::Slider& slider) override;

    void drawCornerResizer (juce::Graphics& g, int w, int h, bool isMouseOver, bool isMouseDragging) override;

    juce::Button* createDocumentWindowButton (int buttonType) override;
    void positionDocumentWindowButtons (juce::DocumentWindow& window,
                                        int titleBarX,
                                        int titleBarY,
                                        int titleBarW,
                                        int titleBarH,
                                        juce::Button* minimiseButton,
                                        juce::Button* maximiseButton,
                                        juce::Button* closeButton,
                                        bool positionTitleBarButtonsOnLeft) override;

    void drawCallOutBoxBackground (juce::CallOutBox& box,
                                   juce::Graphics& g,
                                   const juce::Path& path,
                                   juce::Image& cachedImage) override;

    /** A KvSoftwareRenderer: a window whose look this is paints through it, so that opaque images it
        copies (see KvSoftwareRenderer::drawOpaqueImage) are copied by rows. */
    std::unique_ptr<juce::LowLevelGraphicsContext>
        createGraphicsContext (const juce::Image& imageToRenderOn,
                               juce::Point<int> origin,
                               const juce::RectangleList<int>& initialClip) override;

    /** Multiplied into every size that drawTextAsPath draws. */
    float textScale = 1.0f;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KvCLAF_Base)
};
