#pragma once

#include <juce_graphics/juce_graphics.h>

/** The vector icons of the interface, carried as juce::Path stream data.

    An icon is parsed each time it is asked for, straight from the embedded bytes; callers fit the path
    into their own rectangle (the outlines use their own units) and fill it. Only subMenuArrow is an
    open line, meant to be stroked.
*/
class OrvexoIcons
{
public:
    enum Id
    {
        tick, // check mark: ticked popup items
        subMenuArrow, // single chevron line, stroked: popup items with a sub-menu
        closeDisc, // disc with a cross cut out: title-bar close button
        plus, // MIDI FX rack insert slot
        musicFile, // page with a note: clip drag item
        backgroundTexture, // 304 x 304 tileable maze: window background, note picker
        moveArrowsLarge, // four-way arrows: chord pool drag handle
        cornerGrip, // six dots in the upper-right half of a square
        info, // "i" cut out of a disc
        pianoFramed, // keyboard inside a frame
        pianoPlain, // keyboard without a frame
        powerA, // power symbol, first variant
        powerB, // power symbol, second variant
        upDownChevrons, // dropdown marker
        chevronRight, // ">"
        chevronLeft, // "<"
        menuWide, // three bars, wide
        menuNarrow, // three bars, narrow
        pencil, // edit
        popOut, // box with an arrow leaving it
        trash, // trash can with a cross
        opposedArrows, // two arrows pointing opposite ways
        questionMark, // "?"
        hookArrow, // list bars with a turning arrow; shown turned a quarter turn
        turnArrow, // arrow down, then to the right: slur
        balanceScale, // scale
        padlockClosedOutline, // lock, on
        padlockOpenOutline, // lock, off
        padlockClosedFilled, // lock, solid
        musicNote, // single eighth note
        moveArrows, // four-way arrows: drag-block button
        dottedFrameBar, // bar along the left of a dotted frame: "left", and "top" turned a quarter
        loopArrow, // circle with an arrow head
        undoArrow,
        redoArrow,
        dice, // five
        eraseKey, // key cap with a cross
        threeCircles, // three overlapping rings: colours
        cross, // close
        sortArrow, // down arrow beside steps
        eraser,
        arrowRight, // "Flat"
        arrowUpRight, // "Up"
        arrowDownRight, // "Down"
        upTriangle, // combo-box arrow
        numIcons
    };

    /** The icon's resource name, e.g. "sub_menu_arrow". */
    static const char* getName (Id id) noexcept;

    /** The icon's stream bytes; size is set to their count (0 for an unknown id, with null returned). */
    static const char* getData (Id id, int& size) noexcept;

    /** A fresh path read from the icon's bytes; empty for an unknown id. */
    static juce::Path load (Id id);
};
