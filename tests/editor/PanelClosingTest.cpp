#include <gtest/gtest.h>

#include "midifx_ui/FxTpPanel.h"
#include "processor/OrvexoAudioProcessor.h"
#include "sequencer_ui/ArpTpPanel.h"
#include "sequencer_ui/DivVelPanel.h"
#include "sequencer_ui/Mbutton.h"
#include "sequencer_ui/Mslider.h"
#include "sequencer_ui/OrvexoBlkChnrGridUnitPnl.h"
#include "sequencer_ui/PtchMslider.h"
#include "support/EditorContextFixture.h"

#include <functional>
#include <iostream>
#include <sstream>

namespace
{
/** What is written to the error stream while it lasts: where a debug build of JUCE logs its assertions. */
class ErrorStreamCapture
{
public:
    ErrorStreamCapture() : previous (std::cerr.rdbuf (text.rdbuf())) {}
    ~ErrorStreamCapture() { std::cerr.rdbuf (previous); }

    std::string str() const { return text.str(); }

private:
    std::ostringstream text;
    std::streambuf* previous;
};
} // namespace

// These panels leave their controls' looks alone when they close: each look is declared before the
// controls that use it, so it outlives them. Closed as the last holder of its shared looks, a panel
// destroys them right after its controls; a look destroyed while a control still used it would be
// reported by JUCE.
TEST (PanelClosing, aPanelHoldingTheLastReferenceToItsLooksClosesWithNoLookDestroyedInUse)
{
#if ! JUCE_DEBUG
    GTEST_SKIP() << "JUCE reports a look destroyed in use only in a debug build";
#endif

    OrvexoAudioProcessor processor;
    EditorContextFixture fixture (processor);
    auto& context = fixture.context;

    const std::pair<const char*, std::function<std::unique_ptr<juce::Component>()>> panels[] = {
        { "DivVelPanel", [] { return std::make_unique<DivVelPanel> (2); } },
        { "ArpTpPanel", [] { return std::make_unique<ArpTpPanel> (2); } },
        { "Mslider", [] { return std::make_unique<Mslider> (2); } },
        { "Mbutton", [] { return std::make_unique<Mbutton> (2); } },
        { "PtchMslider", [&] { return std::make_unique<PtchMslider> (2, processor.getModel()); } },
        { "OrvexoBlkChnrGridUnitPnl", [&] { return std::make_unique<OrvexoBlkChnrGridUnitPnl> (context, 1); } },
        { "FxTpPanel", [&] { return std::make_unique<FxTpPanel> (context); } },
    };

    for (const auto& [name, make] : panels)
    {
        auto panel = make();
        const ErrorStreamCapture errors;
        panel.reset();
        EXPECT_EQ (errors.str().find ("juce_LookAndFeel.cpp"), std::string::npos) << name << ": " << errors.str();
    }
}
