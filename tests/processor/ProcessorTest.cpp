/*
 * Exercises the audio processor the way a host would and looks at its inner state through
 * OrvexoProcessorTestSeam where public calls do not reach. Two builders supply bus layouts and
 * host MIDI, and the fixture gives each test a newly built processor. The tests run from identity
 * and bus layouts over blocks, preparation and parameters to undo, version parsing and the state
 * document. Order counts within a test, since later checks rest on what earlier calls left behind,
 * and one test leaves out prepareToPlay on purpose.
 */
#include <gtest/gtest.h>

#include "processor/OrvexoAudioProcessor.h"
#include "processor/OrvexoProcessorTestSeam.h"

namespace
{
using Set = juce::AudioChannelSet;

// An empty vector gives a layout without any bus on that side, which is not the same as one bus
// holding Set::disabled(). The bus layout cases need both forms.
juce::AudioProcessor::BusesLayout layout (std::vector<Set> inputs, std::vector<Set> outputs)
{
    juce::AudioProcessor::BusesLayout result;
    for (auto& set : inputs)
        result.inputBuses.add (set);
    for (auto& set : outputs)
        result.outputBuses.add (set);
    return result;
}

// Three events with recognisable values at samples 0, 5 and 9, so that a test can tell the host's
// own events from those the processor makes itself.
juce::MidiBuffer hostMidi()
{
    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100), 0);
    midi.addEvent (juce::MidiMessage::controllerEvent (1, 7, 90), 5);
    midi.addEvent (juce::MidiMessage::pitchWheel (2, 4000), 9);
    return midi;
}

// GoogleTest builds the fixture anew for each test, so no parameter, tree edit or prepared size
// carries over from one test to the next.
struct ProcessorTest : testing::Test
{
    OrvexoAudioProcessor processor;
};
} // namespace

TEST_F (ProcessorTest, identity)
{
    EXPECT_EQ (processor.getName(), "Orvexo");
    EXPECT_TRUE (processor.acceptsMidi());
    EXPECT_TRUE (processor.producesMidi());
    EXPECT_FALSE (processor.isMidiEffect());
    // Only an infinite value passes here; a tail that is merely very long would fail.
    EXPECT_TRUE (std::isinf (processor.getTailLengthSeconds()));
    EXPECT_EQ (processor.getNumPrograms(), 1);
    EXPECT_EQ (processor.getProgramName (0), "Default");
    EXPECT_EQ (processor.getTotalNumInputChannels(), 0);
    EXPECT_EQ (processor.getTotalNumOutputChannels(), 2);
    EXPECT_EQ (processor.getBus (false, 0)->getName(), "Output");
}

// This program installs no editor: a host would find no editor to open, and asking for one gives none.
TEST_F (ProcessorTest, withoutAnInstalledEditorThereIsNone)
{
    EXPECT_FALSE (processor.hasEditor());
    EXPECT_EQ (processor.createEditorIfNeeded(), nullptr);
    EXPECT_EQ (processor.getActiveEditor(), nullptr);
}

TEST_F (ProcessorTest, busLayouts)
{
    struct Case
    {
        const char* what;
        juce::AudioProcessor::BusesLayout layout;
        bool supported;
    };

    // Two output channels are required, but they need not be named left and right:
    // discreteChannels (2) is a different set from stereo() and is still accepted. An input bus
    // may exist only if it is disabled.
    const Case cases[] = {
        { "stereo out", layout ({}, { Set::stereo() }), true },
        { "disabled input, stereo out", layout ({ Set::disabled() }, { Set::stereo() }), true },
        { "two discrete channels", layout ({}, { Set::discreteChannels (2) }), true },
        { "mono out", layout ({}, { Set::mono() }), false },
        { "six-channel out", layout ({}, { Set::create5point1() }), false },
        { "stereo in", layout ({ Set::stereo() }, { Set::stereo() }), false },
        { "no outputs", layout ({}, {}), false },
    };

    for (const auto& c : cases)
        EXPECT_EQ (processor.isBusesLayoutSupported (c.layout), c.supported) << c.what;
}

TEST_F (ProcessorTest, blocksClearAudioAndDropIncomingMidi)
{
    processor.prepareToPlay (48000.0, 512);

    // Filled with 0.5 first, so that a block the processor leaves untouched shows up as a
    // magnitude of 0.5 instead of 0.
    juce::AudioBuffer<float> audio (2, 512);
    for (int ch = 0; ch < 2; ++ch)
        juce::FloatVectorOperations::fill (audio.getWritePointer (ch), 0.5f, 512);

    auto midi = hostMidi();
    processor.processBlock (audio, midi);

    // This form of getMagnitude takes the largest level over both channels, so one check covers
    // the whole buffer.
    EXPECT_EQ (audio.getMagnitude (0, 512), 0.0f);
    // The buffer need not be empty, because the processor may add MIDI of its own. Only the host's
    // events are ruled out, and the note is matched by both number and velocity, so a generated
    // note 60 at another velocity would be allowed.
    for (const auto metadata : midi)
    {
        const auto message = metadata.getMessage();
        EXPECT_FALSE (message.isPitchWheel()) << message.getDescription();
        EXPECT_FALSE (message.isController() && message.getControllerNumber() == 7) << message.getDescription();
        EXPECT_FALSE (message.isNoteOn() && message.getNoteNumber() == 60 && message.getVelocity() == 100);
    }
}

TEST_F (ProcessorTest, emptyBlockAndBlockBeforePrepare)
{
    // A host that never prepared, then a block of zero samples: neither may pass MIDI through.
    juce::AudioBuffer<float> none (2, 0);
    // No prepareToPlay comes before this call or the next one, so the fixture's processor is still
    // as it was constructed.
    auto midi = hostMidi();
    processor.processBlock (none, midi);
    EXPECT_TRUE (midi.isEmpty());

    // Before prepare the block plays nothing and prepares nothing: the audio thread may not allocate.
    juce::AudioBuffer<float> audio (2, 256);
    // Filled again because the call above emptied it; otherwise the next check would pass without
    // testing anything.
    midi = hostMidi();
    processor.processBlock (audio, midi);
    EXPECT_TRUE (midi.isEmpty());
    // Together with the engine check below, this shows that processBlock did not make up for the
    // missing prepareToPlay.
    EXPECT_EQ (OrvexoProcessorTestSeam::preparedBlockSize (processor), 0);
    EXPECT_FALSE (OrvexoProcessorTestSeam::mainEngine (processor).isPrepared());
}

TEST_F (ProcessorTest, prepareOnlyWhenTheBlockGrowsOrTheRateChanges)
{
    processor.prepareToPlay (48000.0, 1024);
    // Same rate and a smaller block: the 1024 samples already prepared are enough, so the size
    // stays and nothing shrinks.
    processor.prepareToPlay (48000.0, 512);
    EXPECT_EQ (OrvexoProcessorTestSeam::preparedBlockSize (processor), 1024);

    // A new rate prepares again with the size given now, so the size may fall, here from 1024 to
    // 512.
    processor.prepareToPlay (44100.0, 512);
    EXPECT_EQ (OrvexoProcessorTestSeam::preparedBlockSize (processor), 512);
    EXPECT_EQ (OrvexoProcessorTestSeam::currentSampleRate (processor), 44100.0);

    // A larger block than announced plays in prepared-size pieces.
    juce::AudioBuffer<float> big (2, 2048);
    juce::MidiBuffer midi;
    // With 512 samples prepared, 2048 samples make four pieces. The checks below show that the
    // oversized block changes neither the prepared size nor the rate.
    processor.processBlock (big, midi);
    EXPECT_EQ (OrvexoProcessorTestSeam::preparedBlockSize (processor), 512);
    EXPECT_EQ (OrvexoProcessorTestSeam::mainEngine (processor).getBlockSize(), 512);
    EXPECT_EQ (OrvexoProcessorTestSeam::currentSampleRate (processor), 44100.0);
}

TEST_F (ProcessorTest, constructionState)
{
    EXPECT_EQ (processor.getSettings().presetName.toString(), "Preset");
    // Real indices start at 0, so -1 in these fields cannot be mistaken for a block or snapshot
    // that was copied.
    EXPECT_EQ (OrvexoProcessorTestSeam::snapshotClipboard (processor).srcBlock, -1);
    EXPECT_EQ (OrvexoProcessorTestSeam::snapshotClipboard (processor).srcSnap, -1);
    EXPECT_EQ (OrvexoProcessorTestSeam::snapshotClipboard (processor).chainerSnap, -1);
    EXPECT_FALSE (OrvexoProcessorTestSeam::restoring (processor));

    const auto& tree = processor.getMasterTree();
    ASSERT_TRUE (tree.hasType ("mastertree"));
    // One snaptree node followed by the four snapshot nodes. The loop below finds them by
    // position, so a wrong count stops the test here.
    ASSERT_EQ (tree.getNumChildren(), 5);
    EXPECT_TRUE (tree.getChild (0).hasType ("snaptree"));

    for (int s = 0; s < 4; ++s)
    {
        // Child 0 is the snaptree, so snapshot s sits one place further on: snp0 is child 1 and
        // snp3 is child 4.
        const auto snapshot = tree.getChild (s + 1);
        EXPECT_TRUE (snapshot.hasType ("snp" + juce::String (s)));
        EXPECT_EQ (snapshot.getNumProperties(), 12);
        for (int p = 0; p < snapshot.getNumProperties(); ++p)
            EXPECT_EQ ((int) snapshot[snapshot.getPropertyName (p)], 1);
    }
}

TEST_F (ProcessorTest, parametersByIndex)
{
    // Valid indices run from 0 to 1702. The tests address parameters by number, so adding,
    // removing or moving one shifts what those numbers mean.
    EXPECT_EQ (processor.getParameters().size(), 1703);
    EXPECT_EQ (processor.getParamIds().size(), 1703);
    EXPECT_EQ (processor.getParamIds()[0], "Z_a");
    EXPECT_EQ (processor.getParamIds()[1702], "Z_n");

    processor.setParameterValue (0, 1.0f);
    // The read writes through a reference, and -1 is a start value that cannot pass for the
    // expected result if nothing is written.
    float mode = -1.0f;
    processor.getParameterValue (mode, 0);
    EXPECT_EQ (mode, 1.0f);
    // The mode must follow the parameter at once, without a block being processed in between.
    EXPECT_EQ (processor.getMainMode(), 1);

    processor.setParameterValue (1640, 3.0f);
    float snapshot = -1.0f;
    processor.getParameterValue (snapshot, 1640);
    EXPECT_EQ (snapshot, 3.0f);

    // Values outside the range are limited to it; values that are not numbers change nothing.
    processor.setParameterValue (1640, 1.0e9f);
    processor.getParameterValue (snapshot, 1640);
    EXPECT_EQ (snapshot, 7.0f);
    processor.setParameterValue (1640, std::numeric_limits<float>::quiet_NaN());
    processor.getParameterValue (snapshot, 1640);
    EXPECT_EQ (snapshot, 7.0f);

    // Indices outside the catalogue are ignored, and a read leaves its target alone.
    processor.setParameterValue (-1, 1.0f);
    // 1703 equals the number of parameters and is therefore the first index past the end.
    processor.setParameterValue (1703, 1.0f);
    float untouched = 42.0f;
    processor.getParameterValue (untouched, 1703);
    processor.getParameterValue (untouched, -5);
    EXPECT_EQ (untouched, 42.0f);
}

TEST_F (ProcessorTest, undoAndRedoOfATreeEdit)
{
    // A transaction of its own lets the single undo() below take back exactly this edit.
    processor.getUndoManager().beginNewTransaction();
    processor.setTreeProperty (processor.getMasterTree(), juce::String ("Z_h"), 3);
    // The edit alone is not relied on to refresh the flags that canUndo reads. After undo() no
    // such call follows, so undo() has to bring the redo flag up to date itself.
    processor.updateUndoRedoState();
    EXPECT_TRUE (OrvexoProcessorTestSeam::canUndo (processor));

    processor.undo();
    // The property did not exist before the edit, so undoing removes it and does not leave a zero
    // behind.
    EXPECT_FALSE (processor.getMasterTree().hasProperty ("Z_h"));
    EXPECT_TRUE (OrvexoProcessorTestSeam::canRedo (processor));

    processor.redo();
    EXPECT_EQ ((int) processor.getMasterTree()["Z_h"], 3);

    // Nothing left to redo: the flags stay as they are.
    processor.redo();
    EXPECT_FALSE (OrvexoProcessorTestSeam::canRedo (processor));
}

TEST (ParseVersion, examples)
{
    // The middle part counts in tenths: "2.10.0" gives 2 + 10/10 = 3.0. The last part's digits
    // follow a zero after the point, so 33 adds 0.033 and 5 adds 0.05; "1.2.5" is thus 1 + 0.2 +
    // 0.05 = 1.25, and "1.5", having no middle part, gives 1.05. Text with one part or four gives
    // 1.0.
    const std::pair<const char*, double> cases[] = {
        { "1.0.33", 1.033 }, { "1.2.5", 1.25 }, { "2.10.0", 3.0 },  { "7", 1.0 },
        { "1.5", 1.05 },     { "", 1.0 },       { "1.2.3.4", 1.0 },
    };

    // The results are sums of decimal fractions that have no exact binary form, so a tiny
    // tolerance replaces exact equality.
    for (const auto& [text, expected] : cases)
        EXPECT_NEAR (KvParamBase::parseVersion (text), expected, 1.0e-12) << text;
}

TEST_F (ProcessorTest, stateDocumentLayoutAndRoundTrip)
{
    processor.setParameterValue (0, 1.0f);
    processor.getSettings().presetName = "Groove";
    // Passing nullptr as the undo manager writes the property without recording an undo step.
    processor.getMasterTree().setProperty ("I_f5", 9, nullptr);

    juce::MemoryBlock block;
    processor.getStateInformation (block);

    const auto xml = juce::AudioProcessor::getXmlFromBinary (block.getData(), (int) block.getSize());
    ASSERT_NE (xml, nullptr);
    EXPECT_TRUE (xml->hasTagName ("Orvexo"));
    EXPECT_EQ (xml->getStringAttribute ("pluginVersion"), "1.033");
    EXPECT_EQ (xml->getStringAttribute ("pname"), "Groove");
    ASSERT_EQ (xml->getNumChildElements(), 2);
    EXPECT_TRUE (xml->getChildElement (0)->hasTagName ("mainparams"));
    EXPECT_EQ (xml->getChildElement (0)->getNumChildElements(), 1703);
    EXPECT_TRUE (xml->getChildElement (1)->hasTagName ("mastertree"));

    OrvexoAudioProcessor second;
    second.setStateInformation (block.getData(), (int) block.getSize());

    // Starts at 0 so that the 1 expected below has to come from the second processor.
    float mode = 0.0f;
    second.getParameterValue (mode, 0);
    EXPECT_EQ (mode, 1.0f);
    EXPECT_EQ (second.getSettings().presetName.toString(), "Groove");
    EXPECT_TRUE (second.getMasterTree().isEquivalentTo (processor.getMasterTree()));
    EXPECT_FALSE (OrvexoProcessorTestSeam::firstRestorePending (second));
    // Restoring leaves no undo step, so a user cannot step back into a half-replaced state.
    EXPECT_FALSE (second.getUndoManager().canUndo());
}

TEST_F (ProcessorTest, refusedDocumentsChangeNothing)
{
    juce::XmlElement wrongTag ("Other");
    juce::XmlElement tooOld ("Orvexo");
    tooOld.setAttribute ("pluginVersion", 0.9);
    tooOld.setAttribute ("pname", "Old");

    // Three separate grounds for refusal: no document, a wrong tag and a version that is too low.
    // Neither the name passed in nor the document's own "Old" may reach the settings.
    EXPECT_FALSE (processor.restoreStateFromXml (nullptr, 0, "X"));
    EXPECT_FALSE (processor.restoreStateFromXml (&wrongTag, 0, "X"));
    EXPECT_FALSE (processor.restoreStateFromXml (&tooOld, 0, "X"));
    EXPECT_EQ (processor.getSettings().presetName.toString(), "Preset");
    // Although the documents were refused, the end step of restoreStateFromXml has run and the
    // first restore counts as used. The wrapped-data case below ends the other way.
    EXPECT_FALSE (OrvexoProcessorTestSeam::firstRestorePending (processor));

    // Data that is not a wrapped document is ignored without any end step.
    OrvexoAudioProcessor fresh;
    // sizeof counts the closing zero too, so 12 bytes are passed for 11 characters.
    const char junk[] = "not a state";
    fresh.setStateInformation (junk, (int) sizeof (junk));
    EXPECT_TRUE (OrvexoProcessorTestSeam::firstRestorePending (fresh));
}
