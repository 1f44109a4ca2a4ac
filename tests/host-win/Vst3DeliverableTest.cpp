// Loads a VST3 deliverable through JUCE's VST3 hosting, as a host would, and checks what the host
// sees: identity, buses, the parameters against the catalogue with JUCE's bypass last, processing with
// a playing transport, bypass, and the state in a fresh instance. On Windows the editor is shown in a
// window of ours and a screenshot is saved.
#include <gtest/gtest.h>

#include <juce_audio_processors/juce_audio_processors.h>

#include "../host/Vst3HostChecks.h"
#include "HostTestSupport.h"
#include "ScreenCapture.h"

#include <limits>

#if JUCE_LINUX
    #include <sys/utsname.h>
#endif

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;

// The host's transport: it plays from the start and moves on with each block.
class TestPlayHead : public juce::AudioPlayHead
{
public:
    // Each call builds the position from the current counters, so within one block the plug-in
    // reads the same values however often it asks.
    juce::Optional<PositionInfo> getPosition() const override
    {
        PositionInfo info;
        info.setIsPlaying (playing);
        info.setBpm (bpm);
        info.setTimeSignature (TimeSignature { 4, 4 });
        info.setPpqPosition (ppq);
        // Four quarter notes to a bar: at ppq 9.5 the last bar started at 4 * floor (2.375) = 8.
        info.setPpqPositionOfLastBarStart (4.0 * std::floor (ppq / 4.0));
        info.setTimeInSamples (samples);
        info.setTimeInSeconds ((double) samples / sampleRate);
        return info;
    }

    // Time in samples moves on even when stopped, but ppq only while playing. 512 samples at 120
    // bpm add about 0.0213 quarter notes.
    void advance (int numSamples)
    {
        samples += numSamples;
        if (playing)
            ppq += numSamples / sampleRate * bpm / 60.0;
    }

    // Stopped until a test sets it, so a test that needs the transport running must do so itself.
    bool playing = false;
    double bpm = 120.0, ppq = 0.0;
    juce::int64 samples = 0;
};

// Where a shadow bundle was made, if one was; removed when the tests are done.
juce::File& shadowRoot()
{
    // A default File stands for no shadow bundle; TearDownTestSuite() compares against it before
    // deleting anything.
    static juce::File root;
    return root;
}

#if JUCE_LINUX
// JUCE 7.0.5 looks for the module in Contents/<uname machine>-linux, and a 32-bit process on a 64-bit
// kernel is told "x86_64" (or "i686" under linux32), never the VST3 format's "i386". Such a bundle is
// hosted through a shadow bundle whose folder for this machine links to the deliverable's own module.
std::string hostablePath (const std::string& bundlePath)
{
    const juce::File bundle (bundlePath);
    utsname machine {};
    if (uname (&machine) != 0)
        return bundlePath;

    const auto name = bundle.getFileNameWithoutExtension() + ".so";
    const auto contents = bundle.getChildFile ("Contents");
    // The bundle already has a module where JUCE will look, so it is hosted directly and no shadow
    // is made.
    if (contents.getChildFile (juce::String (machine.machine) + "-linux").getChildFile (name).existsAsFile())
        return bundlePath;

    const auto module =
        contents.getChildFile (juce::String (JUCE_TARGET_ARCHITECTURE_NAME) + "-linux").getChildFile (name);
    // Takes a name not yet in use, so a folder left by another run is not picked up.
    shadowRoot() = juce::File::getSpecialLocation (juce::File::tempDirectory)
                       .getNonexistentChildFile ("orvexo-vst3-shadow", {}, false);
    // The bundle keeps its own file name, because the module's name inside it is derived from
    // that.
    const auto shadow = shadowRoot().getChildFile (bundle.getFileName());
    const auto folder = shadow.getChildFile ("Contents").getChildFile (juce::String (machine.machine) + "-linux");
    folder.createDirectory();
    // A link rather than a copy, so what gets loaded is the deliverable's own binary.
    module.createSymbolicLink (folder.getChildFile (name), true);
    return shadow.getFullPathName().toStdString();
}
#else
std::string hostablePath (const std::string& path) { return path; }
#endif

// The bundle is scanned once for the suite, and its description is then used to give each test a
// new instance. Tests send blocks through process(), which keeps the audio for outputIsSilent()
// and returns the plug-in's MIDI.
class Vst3Deliverable : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        const auto path = hostablePath (settingOrDefault ("ORVEXO_VST3_PATH", ORVEXO_VST3_PATH));
        juce::OwnedArray<juce::PluginDescription> types;
        format.findAllTypesForFile (types, path);
        // Exactly one plug-in must be found; the assertion also guards the access to types[0]
        // below.
        ASSERT_EQ (types.size(), 1) << path;
        // Copied, since types deletes its descriptions when this function ends.
        description = *types[0];
    }

    static void TearDownTestSuite()
    {
        if (shadowRoot() != juce::File())
            shadowRoot().deleteRecursively();
    }

    void SetUp() override
    {
        instance = create();
        ASSERT_NE (instance, nullptr);
    }

    std::unique_ptr<juce::AudioPluginInstance> create()
    {
        juce::String error;
        auto created = format.createInstanceFromDescription (description, sampleRate, blockSize, error);
        // ASSERT_NE cannot be used in a function that returns a value, so a failure is only
        // recorded here and callers must check for null themselves.
        EXPECT_NE (created, nullptr) << error;
        return created;
    }

    // Takes the buffer by value because processBlock() reads the input from it and writes the
    // output into it; what is returned is the plug-in's MIDI. The play head advances afterwards,
    // so the plug-in sees the position at the start of the block.
    juce::MidiBuffer process (juce::MidiBuffer midi)
    {
        audio.setSize (2, blockSize, false, false, true);
        // Filled with ones so that silence afterwards proves the plug-in wrote it, and did not
        // merely leave an empty buffer alone.
        for (int channel = 0; channel < 2; ++channel)
            juce::FloatVectorOperations::fill (audio.getWritePointer (channel), 1.0f, blockSize);

        instance->processBlock (audio, midi);
        playHead.advance (blockSize);
        return midi;
    }

    // The peak must be exactly zero; there is no tolerance for very quiet output.
    bool outputIsSilent() const
    {
        for (int channel = 0; channel < audio.getNumChannels(); ++channel)
            if (audio.getMagnitude (channel, 0, audio.getNumSamples()) != 0.0f)
                return false;
        return true;
    }

    static inline juce::VST3PluginFormat format;
    static inline juce::PluginDescription description;
    std::unique_ptr<juce::AudioPluginInstance> instance;
    TestPlayHead playHead;
    juce::AudioBuffer<float> audio;
};

// Compares the raw bytes only, so a message counts as found at any position in the block.
bool containsMessage (const juce::MidiBuffer& midi, const juce::MidiMessage& wanted)
{
    for (const auto metadata : midi)
    {
        const auto m = metadata.getMessage();
        // The sizes are compared first, which keeps memcmp within both messages.
        if (m.getRawDataSize() == wanted.getRawDataSize()
            && std::memcmp (m.getRawData(), wanted.getRawData(), (size_t) m.getRawDataSize()) == 0)
            return true;
    }
    return false;
}
} // namespace

TEST_F (Vst3Deliverable, identity)
{
    expectPluginIdentity (description, *instance);

    EXPECT_EQ (instance->getBusCount (true), 0);
    ASSERT_EQ (instance->getBusCount (false), 1);
    EXPECT_EQ (instance->getBus (false, 0)->getName(), "Output");
    EXPECT_EQ (instance->getBus (false, 0)->getCurrentLayout(), juce::AudioChannelSet::stereo());

    instance->prepareToPlay (sampleRate, blockSize);
    // An infinite tail tells a host not to stop processing the plug-in because its input has
    // ended.
    EXPECT_EQ (instance->getTailLengthSeconds(), std::numeric_limits<double>::infinity());
    instance->releaseResources();
}

TEST_F (Vst3Deliverable, parametersMatchTheCatalogueWithTheBypassLast)
{
    const auto catalogue = readCatalogue (ORVEXO_CATALOGUE_DUMP);
    ASSERT_EQ (catalogue.size(), 1703u) << ORVEXO_CATALOGUE_DUMP;

    const auto& params = instance->getParameters();
    // The 1703 catalogue rows plus JUCE's bypass make 1704, which puts the bypass at index 1703.
    // Both sizes are asserted so that the indexing below stays in range.
    ASSERT_EQ (params.size(), 1704);

    const auto mismatches = countCatalogueMismatches (params, catalogue);
    EXPECT_EQ (mismatches, 0);

    EXPECT_TRUE (params[0]->isAutomatable());
    EXPECT_FALSE (params[1]->isAutomatable());
    EXPECT_EQ (instance->getBypassParameter(), params[1703]);
    EXPECT_TRUE (params[1703]->getName (100).containsIgnoreCase ("bypass"));
}

TEST_F (Vst3Deliverable, playingTransportKeepsTheOutputSilentAndReplacesIncomingMidi)
{
    instance->setPlayHead (&playHead);
    instance->prepareToPlay (sampleRate, blockSize);
    playHead.playing = true;

    const auto controller = juce::MidiMessage::controllerEvent (1, 7, 100);
    // Carried across blocks, as a note may start in one block and end in a later one. It may be
    // above zero at the end, since the test stops in mid-pattern.
    int heldNotes = 0;

    for (int block = 0; block < 400; ++block)
    {
        juce::MidiBuffer input;
        // Both messages go in again with each block, so the plug-in has to drop them throughout
        // the run and not just at its start.
        input.addEvent (controller, 3);
        input.addEvent (juce::MidiMessage::pitchWheel (1, 1000), 10);
        const auto output = process (input);

        ASSERT_TRUE (outputIsSilent()) << "block " << block;
        EXPECT_FALSE (containsMessage (output, controller)) << "block " << block;

        for (const auto metadata : output)
        {
            const auto m = metadata.getMessage();
            EXPECT_GE (metadata.samplePosition, 0);
            EXPECT_LT (metadata.samplePosition, blockSize);
            EXPECT_FALSE (m.isPitchWheel()) << "block " << block;

            // JUCE treats a note-on with velocity 0 as a note-off, so such a message lowers the
            // count.
            if (m.isNoteOn())
                ++heldNotes;
            else if (m.isNoteOff())
            {
                EXPECT_GE (--heldNotes, 0) << "a note-off without its note-on in block " << block;
            }
        }
    }

    // 400 blocks of 512 samples are 204800 samples, or about 4.27 seconds and 8.53 quarter notes
    // at 120 bpm: the transport really ran for more than two bars.
    EXPECT_GT (playHead.ppq, 8.0);
    instance->releaseResources();
    // playHead is declared after instance and so destroyed before it; the plug-in must not be left
    // holding its address.
    instance->setPlayHead (nullptr);
}

TEST_F (Vst3Deliverable, bypassHandsIncomingMidiThrough)
{
    instance->setPlayHead (&playHead);
    instance->prepareToPlay (sampleRate, blockSize);
    playHead.playing = true;

    // A note far from the trigger and transpose keys.
    const auto note = juce::MidiMessage::noteOn (1, 120, (juce::uint8) 90);
    // Builds a new buffer for each block, because process() gives back the plug-in's output in
    // place of the input.
    auto withNote = [&note]
    {
        juce::MidiBuffer midi;
        midi.addEvent (note, 7);
        return midi;
    };

    auto* bypass = instance->getBypassParameter();
    ASSERT_NE (bypass, nullptr);

    // Checked without bypass first; otherwise a plug-in that lets the note through all the time
    // would pass the next check.
    EXPECT_FALSE (containsMessage (process (withNote()), note));

    bypass->setValueNotifyingHost (1.0f);
    EXPECT_TRUE (containsMessage (process (withNote()), note));
    EXPECT_TRUE (outputIsSilent());

    bypass->setValueNotifyingHost (0.0f);
    // The empty block lets the plug-in see that bypass is off before the note is sent again.
    process ({}); // the note-off for the held note may come here
    EXPECT_FALSE (containsMessage (process (withNote()), note));

    instance->releaseResources();
    instance->setPlayHead (nullptr);
}

TEST_F (Vst3Deliverable, stateRestoresInAFreshInstance)
{
    auto& params = instance->getParameters();
    params[0]->setValueNotifyingHost (1.0f); // "Main Mode" ARP
    params[1640]->setValueNotifyingHost (5.0f / 7.0f);
    // Gives work queued on the message thread time to run before the state is read.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (300);

    juce::MemoryBlock saved;
    instance->getStateInformation (saved);
    ASSERT_GT (saved.getSize(), 0u);

    auto second = create();
    ASSERT_NE (second, nullptr);
    // The fresh instance must start with a different value from the one saved, or the comparison
    // below could pass without anything being restored.
    ASSERT_FLOAT_EQ (second->getParameters()[0]->getValue(), 0.0f);

    second->setStateInformation (saved.getData(), (int) saved.getSize());
    juce::MessageManager::getInstance()->runDispatchLoopUntil (300);

    int differences = 0;
    // Stops before index 1703, so the bypass parameter is left out of the comparison.
    for (int i = 0; i < 1703; ++i)
    {
        const auto a = params[i]->getValue(), b = second->getParameters()[i]->getValue();
        // Only the first nine differences are printed, but the rest are still counted for the
        // check after the loop.
        if (a != b && ++differences < 10)
            ADD_FAILURE() << "parameter " << i << ": saved " << a << ", restored " << b;
    }
    EXPECT_EQ (differences, 0);
    EXPECT_EQ (second->getParameters()[1640]->getCurrentValueAsText(), params[1640]->getCurrentValueAsText());

    juce::MemoryBlock again;
    second->getStateInformation (again);
    // Saving the restored instance must give the same bytes, which also covers state that is not a
    // parameter.
    EXPECT_TRUE (again == saved);
}

// Four bars of the default pattern from the start of the song, then a stop with a note sounding.
TEST_F (Vst3Deliverable, defaultPatternPlaysItsNotes)
{
    instance->setPlayHead (&playHead);
    instance->prepareToPlay (sampleRate, blockSize);
    playHead.playing = true;

    std::vector<TimedMidi> messages;
    long sample = 0;
    // Runs blocks with no input and stores each message with its position from the start of the
    // run: offset 10 in the third block becomes 2 * 512 + 10 = 1034.
    auto play = [&] (int blocks)
    {
        for (int block = 0; block < blocks; ++block, sample += blockSize)
            for (const auto metadata : process ({}))
                if (metadata.numBytes >= 3) // notes; nothing shorter is one
                    messages.push_back (
                        { sample + metadata.samplePosition, metadata.data[0], metadata.data[1], metadata.data[2] });
    };

    // 16 * 0.5 * 48000 = 384000 samples make 750 blocks; the two extra ones bring the total to 752
    // blocks, or 385024 samples.
    play ((int) (16 * 0.5 * sampleRate) / blockSize + 2); // 16 beats and 1024 samples: the 65th note sounds
    // Taken before the stop, so the check can tell notes played by the pattern from what follows
    // the stop.
    const long playedSamples = sample;
    playHead.playing = false;
    // Eight more blocks, 4096 samples, to collect what the plug-in sends once the transport has
    // stopped.
    play (8);

    expectDefaultPatternNotes (messages, playedSamples);
    instance->releaseResources();
    instance->setPlayHead (nullptr);
}

#ifdef _WIN32
TEST_F (Vst3Deliverable, editorOpensInTheHostWindow)
{
    if (! hasDisplay())
        GTEST_SKIP() << "no display";

    // A strong magenta, so any part of the window the editor leaves uncovered can be counted in
    // the screenshot.
    const auto hostColour = juce::Colour (0xffff00ff);
    auto* editor = instance->createEditorIfNeeded();
    ASSERT_NE (editor, nullptr);
    ASSERT_GT (editor->getWidth(), 100);
    ASSERT_GT (editor->getHeight(), 100);

    {
        juce::DocumentWindow window ("Orvexo VST3", hostColour, 0, true);
        window.setUsingNativeTitleBar (false);
        window.setTitleBarHeight (0);
        // The window does not own the editor, which is deleted by hand below; the last argument
        // makes the window fit the editor's size.
        window.setContentNonOwned (editor, true);
        window.setTopLeftPosition (40, 40);
        window.setVisible (true);
        // Time for the window to appear and be painted before the screen is read.
        juce::MessageManager::getInstance()->runDispatchLoopUntil (1500);

        const auto area = editor->getScreenBounds();

        const auto image = captureScreen (area.getX(), area.getY(), area.getWidth(), area.getHeight());
        ASSERT_EQ (image.width, area.getWidth());

        const auto file = std::string (ORVEXO_SCREENSHOT_DIR) + "\\Orvexo-VST3-" + ORVEXO_ARCH_NAME + ".png";
        EXPECT_TRUE (writePng (image, file)) << file;
        // The editor covers the host window's colour; X leaves a window nothing has painted black, and the
        // editor's background is not.
        EXPECT_GT (image.countOtherThan (hostColour.getARGB() & 0xffffffu), image.pixels.size() * 9 / 10);
        // More than nine pixels in ten must differ: for 480000 pixels that means over 432000.
        EXPECT_GT (image.countOtherThan (0x000000), image.pixels.size() * 9 / 10);

        // Detaches the editor before the window goes, and the window's scope ends before the
        // editor is deleted.
        window.clearContentComponent();
    }

    // The caller owns what createEditorIfNeeded() returns, and it has to go before the instance
    // does.
    delete editor;
    juce::MessageManager::getInstance()->runDispatchLoopUntil (100);
}
#endif
