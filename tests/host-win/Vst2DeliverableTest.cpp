// Loads a VST2 deliverable with our own host, as a DAW would, and checks what a host sees: identity,
// the parameters against the catalogue, processing with a playing transport, bypass, and the state in
// a fresh instance. On Windows the editor is opened in a window of ours and a screenshot is saved.
#include <gtest/gtest.h>

#include "HostTestSupport.h"
#include "OrvexoVersion.h"
#include "ScreenCapture.h"
#include "Vst2Host.h"

#include <cstdint>
#include <memory>

#ifdef _WIN32
    #include <windows.h>
#endif

namespace
{
std::string pluginPath() { return settingOrDefault ("ORVEXO_VST2_PATH", ORVEXO_VST2_PATH); }

// gtest's fatal checks need a function returning void, so a failed load is only recorded here. The
// returned pointer is never null, but callers must check isLoaded() before they use the effect.
std::unique_ptr<Vst2Host> loadPlugin()
{
    auto host = std::make_unique<Vst2Host> (pluginPath());
    EXPECT_TRUE (host->isLoaded()) << host->loadError();
    return host;
}

Vst2Host::MidiMessage message (int frame, std::uint8_t status, std::uint8_t data1, std::uint8_t data2)
{
    Vst2Host::MidiMessage m;
    m.frame = frame;
    m.bytes[0] = status;
    m.bytes[1] = data1;
    m.bytes[2] = data2;
    return m;
}

// The frame counts too, so a message that comes back at another position in the block is not the
// same one.
bool sameMessage (const Vst2Host::MidiMessage& a, const Vst2Host::MidiMessage& b)
{
    return a.frame == b.frame && a.bytes[0] == b.bytes[0] && a.bytes[1] == b.bytes[1] && a.bytes[2] == b.bytes[2];
}

bool isNoteOn (const Vst2Host::MidiMessage& m) { return (m.bytes[0] & 0xf0) == 0x90 && m.bytes[2] > 0; }
// A note-on with velocity 0 counts as a note-off, as MIDI defines it.
bool isNoteOff (const Vst2Host::MidiMessage& m)
{
    return (m.bytes[0] & 0xf0) == 0x80 || ((m.bytes[0] & 0xf0) == 0x90 && m.bytes[2] == 0);
}

class Vst2Deliverable : public testing::Test
{
protected:
    // A fatal failure here keeps gtest from running the test body, so the tests can use the host
    // without checking it again.
    void SetUp() override
    {
        host = loadPlugin();
        ASSERT_TRUE (host->isLoaded());
    }

    // gtest builds a new fixture for each test, so parameters or bypass set through one host
    // object do not carry over to the next test's.
    std::unique_ptr<Vst2Host> host;
};

constexpr int sampleRate = 48000;
constexpr int blockSize = 512;
} // namespace

TEST_F (Vst2Deliverable, identity)
{
    auto* effect = host->effect;
    EXPECT_EQ (effect->magic, 0x56737450);
    // The four characters are packed with the first in the highest byte.
    EXPECT_EQ (effect->uniqueID, ('O' << 24) | ('r' << 16) | ('v' << 8) | 'x');
    EXPECT_EQ (effect->version, ORVEXO_VERSION_HEX);
    EXPECT_EQ (effect->numPrograms, 1);
    // The catalogue and state tests below repeat this count as their loop bound, so a change in
    // the number of parameters has to reach them as well.
    EXPECT_EQ (effect->numParams, 1703);
    EXPECT_EQ (effect->numInputs, 0);
    EXPECT_EQ (effect->numOutputs, 2);

    EXPECT_TRUE (effect->flags & effFlagsIsSynth);
    EXPECT_TRUE (effect->flags & effFlagsHasEditor);
    EXPECT_TRUE (effect->flags & effFlagsProgramChunks);
    EXPECT_TRUE (effect->flags & effFlagsCanReplacing);

    EXPECT_EQ (host->text (effGetEffectName), "Orvexo");
    EXPECT_EQ (host->text (effGetProductString), "Orvexo");
    EXPECT_EQ (host->text (effGetVendorString), "Korvalis");
    EXPECT_EQ (host->dispatch (effGetVendorVersion), 0x010021);
    EXPECT_EQ (host->dispatch (effGetPlugCategory), kPlugCategSynth);

    EXPECT_TRUE (host->canDo ("receiveVstMidiEvent"));
    EXPECT_TRUE (host->canDo ("sendVstMidiEvent"));
    EXPECT_TRUE (host->canDo ("receiveVstTimeInfo"));
    EXPECT_TRUE (host->canDo ("bypass"));

    // The stereo output as two pins, and no third.
    // A host gives the pin record 48 bytes more than fst declares; the wrapper writes the short label
    // with its terminator, 9 bytes, into the 8 that fst names.
    struct
    {
        t_fstPinProperties pin {};
        // This lies directly behind the pin, so bytes written past the declared record land here
        // and not in other variables.
        char future[48] {};
    } room;
    auto& pin = room.pin;
    ASSERT_EQ (host->dispatch (effGetOutputProperties, 0, 0, &pin), 1);
    EXPECT_STREQ (pin.label, "Output L");
    ASSERT_EQ (host->dispatch (effGetOutputProperties, 1, 0, &pin), 1);
    EXPECT_STREQ (pin.label, "Output R");
    EXPECT_EQ (host->dispatch (effGetOutputProperties, 2, 0, &pin), 0);
    EXPECT_EQ (host->dispatch (effGetInputProperties, 0, 0, &pin), 0);
}

TEST_F (Vst2Deliverable, parametersMatchTheCatalogue)
{
    const auto catalogue = readCatalogue (ORVEXO_CATALOGUE_DUMP);
    // These checks are fatal because the loop indexes the catalogue up to 1702.
    ASSERT_EQ (catalogue.size(), 1703u) << ORVEXO_CATALOGUE_DUMP;
    ASSERT_EQ (host->effect->numParams, 1703);

    // JUCE's VST2 wrapper gives names of up to 32 characters and texts of up to 24 bytes.
    int mismatches = 0;
    for (int i = 0; i < 1703; ++i)
    {
        const auto& row = catalogue[(size_t) i];
        const auto name = host->text (effGetParamName, i);
        const auto text = host->text (effGetParamDisplay, i);
        const auto expectedName = firstCharacters (row.name, 32);
        // The size includes the terminator: a 24-byte text stays whole, and a longer one is cut to
        // 24 bytes or slightly fewer at a character boundary.
        const auto expectedText = truncateUtf8 (row.defaultText, 25);

        if (name != expectedName || text != expectedText)
            if (++mismatches < 10)
                ADD_FAILURE() << "index " << i << " (" << row.id << "): host sees \"" << name << "\" = \"" << text
                              << "\", catalogue has \"" << expectedName << "\" = \"" << expectedText << "\"";
    }
    // The loop counts the mismatches to the end but prints only the first nine; this check reports
    // the total.
    EXPECT_EQ (mismatches, 0);

    EXPECT_EQ (host->dispatch (effCanBeAutomated, 0), 1);
    EXPECT_EQ (host->dispatch (effCanBeAutomated, 1), 0);
}

TEST_F (Vst2Deliverable, playingTransportKeepsTheOutputSilentAndReplacesIncomingMidi)
{
    host->prepare (sampleRate, blockSize);
    host->transport.playing = true;
    host->transport.bpm = 120.0;

    // More than two bars at 120 BPM, with controller and pitch-bend input in every block.
    const std::vector<Vst2Host::MidiMessage> input { message (3, 0xb0, 7, 100), message (10, 0xe0, 0, 0x50) };
    // The count runs on across blocks, since a note may start in one block and end in a later one.
    // It does not tell pitches apart.
    int heldNotes = 0;
    std::vector<Vst2Host::MidiMessage> everything;

    for (int block = 0; block < 400; ++block)
    {
        const auto output = host->processBlock (input);

        for (const auto& m : output)
        {
            EXPECT_GE (m.frame, 0);
            EXPECT_LT (m.frame, blockSize);
            // The input is the same in every block, so a message handed through would show up with
            // the same bytes at frame 3 or 10.
            EXPECT_FALSE (sameMessage (m, input[0]) || sameMessage (m, input[1])) << "block " << block;

            if (isNoteOn (m))
                ++heldNotes;
            else if (isNoteOff (m))
            {
                // The decrement is part of the check: a note-off that comes while nothing is held
                // takes the count to -1 and fails.
                EXPECT_GE (--heldNotes, 0) << "a note-off without its note-on in block " << block;
            }
        }

        everything.insert (everything.end(), output.begin(), output.end());

        // Silence means exact zeros. The check is fatal, so the first other sample ends the test
        // instead of giving a failure per sample.
        for (const auto& channel : host->outputs)
            for (const auto sample : channel)
                ASSERT_EQ (sample, 0.0f) << "block " << block;
    }

    // 400 blocks of 512 are 204800 samples, or about 8.53 beats of 24000 samples. The check shows
    // that the transport really moved, without which the loop would have proved little.
    EXPECT_GT (host->transport.ppqPosition, 8.0);
    host->release();
}

TEST_F (Vst2Deliverable, bypassHandsIncomingMidiThrough)
{
    host->prepare (sampleRate, blockSize);
    host->transport.playing = true;
    const std::vector<Vst2Host::MidiMessage> input { message (5, 0xb0, 1, 64) };

    auto contains = [] (const std::vector<Vst2Host::MidiMessage>& messages, const Vst2Host::MidiMessage& m)
    {
        for (const auto& candidate : messages)
            if (sameMessage (candidate, m))
                return true;
        return false;
    };

    // The same input goes in before, during and after bypass. Only the middle block may return it,
    // which shows that the switch works in both directions.
    EXPECT_FALSE (contains (host->processBlock (input), input[0]));

    EXPECT_EQ (host->dispatch (Vst2Host::opSetBypass, 0, 1), 1);
    EXPECT_TRUE (contains (host->processBlock (input), input[0]));
    for (const auto& channel : host->outputs)
        EXPECT_EQ (channel[100], 0.0f);

    EXPECT_EQ (host->dispatch (Vst2Host::opSetBypass, 0, 0), 1);
    EXPECT_FALSE (contains (host->processBlock (input), input[0]));

    host->release();
}

TEST_F (Vst2Deliverable, stateRestoresInAFreshInstance)
{
    host->effect->setParameter (host->effect, 0, 1.0f); // "Main Mode" to ARP
    host->effect->setParameter (host->effect, 1640, 3.0f / 7.0f);
    // The message loop gets time to deal with the two changes before the state is taken.
    Vst2Host::runMessageLoop (300);

    void* chunk = nullptr;
    const auto size = host->dispatch (effGetChunk, 0, 0, &chunk);
    ASSERT_GT (size, 0);
    ASSERT_NE (chunk, nullptr);
    // The chunk pointer leads to memory the plug-in owns, so the bytes are copied before anything
    // else is called.
    std::vector<char> saved (static_cast<char*> (chunk), static_cast<char*> (chunk) + size);

    auto second = loadPlugin();
    ASSERT_TRUE (second->isLoaded());
    // The fresh instance must start with another value than the saved 1.0, or the check after the
    // restore would pass without any restoring.
    ASSERT_FLOAT_EQ (second->effect->getParameter (second->effect, 0), 0.0f);

    // The plug-in gets a writable pointer, so it is given a copy; the saved bytes stay untouched
    // for the comparison at the end.
    std::vector<char> copy = saved;
    second->dispatch (effSetChunk, 0, (t_fstPtrInt) copy.size(), copy.data());
    Vst2Host::runMessageLoop (300);

    int differences = 0;
    for (int i = 0; i < 1703; ++i)
    {
        const auto a = host->effect->getParameter (host->effect, i);
        const auto b = second->effect->getParameter (second->effect, i);
        // Both values come from the plug-in, so they are compared exactly. Only the first nine
        // differences are printed.
        if (a != b && ++differences < 10)
            ADD_FAILURE() << "parameter " << i << ": saved " << a << ", restored " << b;
    }
    EXPECT_EQ (differences, 0);
    EXPECT_FLOAT_EQ (second->effect->getParameter (second->effect, 0), 1.0f);
    // 3/7 has no exact float value, hence the tolerance here.
    EXPECT_NEAR (second->effect->getParameter (second->effect, 1640), 3.0f / 7.0f, 1.0e-6f);

    // What the fresh instance saves again is what it was given.
    void* again = nullptr;
    const auto againSize = second->dispatch (effGetChunk, 0, 0, &again);
    ASSERT_GT (againSize, 0);
    // The strings are built with explicit lengths, so zero bytes inside the chunk are compared
    // like any others.
    EXPECT_EQ (std::string (static_cast<char*> (again), (size_t) againSize), std::string (saved.begin(), saved.end()));
}

// Four bars of the default pattern from the start of the song, then a stop with a note sounding.
TEST_F (Vst2Deliverable, defaultPatternPlaysItsNotes)
{
    host->prepare (sampleRate, blockSize);
    host->transport.playing = true;
    host->transport.bpm = 120.0;

    std::vector<TimedMidi> messages;
    long sample = 0;
    // The sample counter moves on only after a block's messages are stored and keeps its value
    // between calls, so positions run through the stop. A message at frame 368 of the block
    // starting at 5632 is stored at 6000.
    auto play = [&] (int blocks)
    {
        for (int block = 0; block < blocks; ++block, sample += blockSize)
            for (const auto& m : host->processBlock ({}))
                messages.push_back ({ sample + m.frame, m.bytes[0], m.bytes[1], m.bytes[2] });
    };

    // 16 * 48000 / 2 / 512 is exactly 750 blocks, and two more make 385024 samples. The note from
    // 384000 would last until 386999, so the stop falls inside it. Another block size or rate
    // needs this worked out again.
    play (16 * sampleRate / 2 / blockSize + 2); // 16 beats and 1024 samples: the 65th note sounds
    // Taken before the blocks after the stop, which move the counter on by another 4096 samples.
    const long playedSamples = sample;
    host->transport.playing = false;
    play (8);

    expectDefaultPatternNotes (messages, playedSamples);
    host->release();
}

#ifdef _WIN32
namespace
{
// Magenta marks the parts of the host window that the editor leaves uncovered; the screenshot is
// searched for it.
constexpr COLORREF hostBackground = RGB (255, 0, 255);

HWND createHostWindow (int width, int height)
{
    static const wchar_t* className = L"OrvexoVst2TestHost";
    static bool registered = false;

    // A window class can be registered only once under its name, so the flag outlives the call.
    // After a failed registration the next call tries again.
    if (! registered)
    {
        WNDCLASSW windowClass {};
        windowClass.lpfnWndProc = DefWindowProcW;
        windowClass.hInstance = GetModuleHandleW (nullptr);
        windowClass.hbrBackground = CreateSolidBrush (hostBackground);
        windowClass.lpszClassName = className;
        registered = RegisterClassW (&windowClass) != 0;
    }

    // A popup without a border has a client area as large as the window, so the window's rectangle
    // can serve as the editor's. WS_CLIPCHILDREN keeps the host's background from being painted
    // over the editor's child window.
    return CreateWindowExW (0,
                            className,
                            L"Orvexo VST2",
                            WS_POPUP | WS_CLIPCHILDREN,
                            40,
                            40,
                            width,
                            height,
                            nullptr,
                            nullptr,
                            GetModuleHandleW (nullptr),
                            nullptr);
}
} // namespace

TEST_F (Vst2Deliverable, editorOpensInTheHostWindow)
{
    if (! hasDisplay())
        GTEST_SKIP() << "no display";

    t_fstRectangle* rect = nullptr;
    host->dispatch (effEditGetRect, 0, 0, &rect);
    ASSERT_NE (rect, nullptr);
    // The rectangle gives edges, not a size. The limits below stop the test before it makes a
    // window from an empty or tiny one.
    const int width = rect->right - rect->left, height = rect->bottom - rect->top;
    ASSERT_GT (width, 100);
    ASSERT_GT (height, 100);

    HWND window = createHostWindow (width, height);
    ASSERT_NE (window, nullptr);
    host->dispatch (effEditOpen, 0, 0, window);
    ShowWindow (window, SW_SHOW);
    UpdateWindow (window);

    // The editor paints while messages are handled, so idle calls and the message loop take turns
    // before the screen is copied.
    for (int i = 0; i < 60; ++i)
    {
        host->dispatch (effEditIdle);
        Vst2Host::runMessageLoop (25);
    }

    RECT bounds {};
    GetWindowRect (window, &bounds);
    const auto image = captureScreen (bounds.left, bounds.top, width, height);
    // A failed capture has width 0, and with no pixels the colour checks below would say nothing
    // useful.
    ASSERT_EQ (image.width, width);

    const auto file = std::string (ORVEXO_SCREENSHOT_DIR) + "\\Orvexo-VST2-" + ORVEXO_ARCH_NAME + ".png";
    EXPECT_TRUE (writePng (image, file)) << file;

    // The editor covers the host window's own colour; X leaves a window nothing has painted black, and
    // the editor's background is not.
    const auto hostColour = ((std::uint32_t) GetRValue (hostBackground) << 16)
                            | ((std::uint32_t) GetGValue (hostBackground) << 8) | GetBValue (hostBackground);
    // COLORREF keeps red in the lowest byte and the image keeps it in the highest, so the colour
    // was put together anew above. For 800 by 600 pixels, more than 432000 of the 480000 must
    // differ.
    EXPECT_GT (image.countOtherThan (hostColour), image.pixels.size() * 9 / 10);
    EXPECT_GT (image.countOtherThan (0x000000), image.pixels.size() * 9 / 10);

    // The editor is closed while its parent window still exists; the loop afterwards handles
    // messages left over from both.
    host->dispatch (effEditClose);
    DestroyWindow (window);
    Vst2Host::runMessageLoop (100);
}
#endif
