/*
 * Builds on the static drawing functions of KvCLAF_ChordNoteMenu and adds a small down triangle at
 * the right. The box is painted first, then the triangle whose corners come from a separate
 * function that depends only on its arguments. Font and label text follow the other style exactly,
 * and the label still covers the full width.
 */
#include "KvCLAF_ChordNoteMenu2.h"

#include "KvCLAF_ChordNoteMenu.h"
#include "KvComponentProps.h"
#include "KvStylePaint.h"

KvCLAF_ChordNoteMenu2::KvCLAF_ChordNoteMenu2() = default;

KvCLAF_ChordNoteMenu2::~KvCLAF_ChordNoteMenu2() = default;

std::array<juce::Point<float>, 3> KvCLAF_ChordNoteMenu2::arrowCorners (int width, int height, double arrowSize) noexcept
{
    // Works in the same rectangle as the box outline, one pixel smaller than the box and offset by
    // 0.5. For 101 by 21 at 0.11, w1 = 100, h1 = 20, margin = 2, rest = 98 and aw = 10.78, so the
    // left corner is at x = 87.72.
    const auto w1 = (float) width - 1.0f;
    const auto h1 = (float) height - 1.0f;
    const auto margin = juce::jmin (w1, 0.1f * h1);
    const auto rest = w1 - margin;
    const auto aw = juce::jmin (rest, (float) arrowSize * rest);
    const auto x0 = 0.5f + rest - aw;
    // Two pixels come off the right end only, since x0 is already fixed. In the same example the
    // top edge ends at 96.5.
    const auto aw2 = juce::jmax (aw - juce::jmin (aw, 2.0f), 0.0f);
    // 0.39 of the height stays free above and below, which centres the triangle: y0 = 8.3 and ah =
    // 4.4 for h1 = 20. The jmax keeps the apex from rising above the top edge at zero height.
    const auto y0 = 0.5f + 0.39f * h1;
    const auto ah = juce::jmax (h1 - 0.78f * h1, 0.0f);

    return { juce::Point<float> (x0, y0),
             juce::Point<float> (x0 + aw2, y0),
             juce::Point<float> (x0 + aw2 / 2.0f, y0 + ah) };
}

void KvCLAF_ChordNoteMenu2::drawComboBox (juce::Graphics& g,
                                          int width,
                                          int height,
                                          bool,
                                          int,
                                          int,
                                          int,
                                          int,
                                          juce::ComboBox& box)
{
    // Has to come first, because its fill would cover the triangle.
    KvCLAF_ChordNoteMenu::drawChordNoteBox (g, width, height, box);

    const auto corners = arrowCorners (width, height, KvComponentProps::getNumber (box, "arrowsize", 0.11));
    juce::Path arrow;
    arrow.addTriangle (corners[0], corners[1], corners[2]);

    g.setColour (KvStylePaint::comboArrowColour (box));
    g.fillPath (arrow);
}

juce::Font KvCLAF_ChordNoteMenu2::getComboBoxFont (juce::ComboBox& box)
{
    return KvCLAF_ChordNoteMenu::chordNoteFont (box.getHeight(), KvComponentProps::getNumber (box, "fontsize", 0.65));
}

void KvCLAF_ChordNoteMenu2::positionComboBoxText (juce::ComboBox& box, juce::Label& label)
{
    // The label includes the arrow strip, so the text is centred on the box and not on the space
    // left of the triangle.
    KvStylePaint::placeComboText (label,
                                  { 0, 0, box.getWidth(), box.getHeight() },
                                  getComboBoxFont (box),
                                  juce::Justification::centred);
}

void KvCLAF_ChordNoteMenu2::drawLabel (juce::Graphics& g, juce::Label& label)
{
    KvCLAF_ChordNoteMenu::drawChordNoteLabel (g, label);
}
