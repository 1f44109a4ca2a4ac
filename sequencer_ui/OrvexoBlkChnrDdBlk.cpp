/*
 * Builds a row of ten coloured drag buttons and lays them out in equal cells over one outline
 * path. The theme colours all ten at construction; a later push recolours the first eight. Both
 * routes tint through colourBlock and also write the eight colours into the properties of button
 * 8, which has to be kept in step with its neighbours.
 */
#include "OrvexoBlkChnrDdBlk.h"

#include "lookandfeel/KvStyleTools.h"
#include "ui_common/PanelHelpers.h"

OrvexoBlkChnrDdBlk::OrvexoBlkChnrDdBlk()
{
    outline.setFill (juce::FillType (juce::Colour (0xff505050)));
    outline.setInterceptsMouseClicks (false, false);
    addAndMakeVisible (outline);

    for (int i = 0; i < numBlocks; ++i)
    {
        auto* b = blocks.add (new ddButtonBase (i));
        setUpTextButton (*b,
                         juce::String (i),
                         false,
                         0.7f,
                         4.0f,
                         juce::Colour (0xffe5e5e5),
                         juce::Colour (0xffd0d0d0),
                         juce::Colour (0xffe5e5e5),
                         juce::Colour (0xff404040),
                         *this);
        b->getProperties().set ("scale", 0.99);
        b->onBrighten = 0.5f;
        b->offBrighten = 0.5f;
        b->baseOnColour = juce::Colour (0xff606060);
        b->baseOffColour = juce::Colour (0xff606060);
        b->setTooltip ("This represents corresponding seq block. You can drag&drop it onto a BLOCK step to assign.");
        b->setLookAndFeel (style);
    }

    // Coloured at once: the first frame shows them so, and the stored colours the editor pushes a moment
    // later are never painted over by these.
    applyThemeColours();
}

OrvexoBlkChnrDdBlk::~OrvexoBlkChnrDdBlk()
{
    for (auto* b : blocks)
        b->setLookAndFeel (nullptr);
}

void OrvexoBlkChnrDdBlk::resized()
{
    const auto W = getWidth(), H = getHeight();
    const auto b = W - 2;
    // At a width of 402, b is 400 and a cell 40 wide, so button 3 starts at x 122 and is 38 wide.
    // With no width the cell turns negative, and the jmax below keeps the sizes at zero.
    const auto cell = juce::jmin (b, (int) (0.1 * b));

    juce::Path cells;
    for (int i = 0; i < numBlocks; ++i)
    {
        blocks[i]->setBounds (2 + i * cell, 2, juce::jmax (0, cell - 2), juce::jmax (0, H - 4));
        cells.addRectangle ((float) (1 + i * cell), 1.0f, (float) cell, (float) (H - 2));
    }

    juce::Path stroked;
    juce::PathStrokeType (1.0f).createStrokedPath (stroked, cells);
    outline.setPath (stroked);
}

void OrvexoBlkChnrDdBlk::colourBlock (ddButtonBase& block, juce::Colour c)
{
    const auto dimmed = KvStyleTools::scaled (c, 5.0f / 6.0f);
    block.setColour (juce::TextButton::buttonColourId, dimmed);
    block.setColour (juce::TextButton::buttonOnColourId, dimmed);
    block.setColour (juce::TextButton::textColourOnId, c);
    block.setColour (juce::TextButton::textColourOffId, c);
    block.baseOnColour = dimmed;
    block.baseOffColour = dimmed;
    block.repaint();
}

void OrvexoBlkChnrDdBlk::applyThemeColours()
{
    for (int i = 0; i < numBlocks; ++i)
        colourBlock (*blocks[i], theme->blockColours[(size_t) juce::jmin (i, 8)]);

    // No repaint is needed after this loop: colourBlock has already asked for one, and painting
    // happens after this method returns.
    auto& random = *blocks[randomBlock];
    for (int i = 0; i < 8; ++i)
        random.getProperties().set ("col" + juce::String (i),
                                    juce::String::toHexString ((int) theme->blockColours[(size_t) i].getARGB()));
}

// Entry 8 of the array is not read, so buttons 8 and 9 keep their own colours. Setting a property
// repaints nothing by itself, hence the explicit repaint at the end.
void OrvexoBlkChnrDdBlk::updateColours (const std::array<juce::uint32, 9>& colours)
{
    auto& random = *blocks[randomBlock];
    for (int i = 0; i < 8; ++i)
    {
        colourBlock (*blocks[i], juce::Colour (colours[(size_t) i]));
        random.getProperties().set ("col" + juce::String (i), juce::String::toHexString ((int) colours[(size_t) i]));
    }
    random.repaint();
}
