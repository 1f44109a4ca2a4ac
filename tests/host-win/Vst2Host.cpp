/*
 * Runs one VST2 effect in-process for tests. The constructor gets the library for a path from a
 * process-wide cache, calls its entry point and opens the effect; prepare() then starts it,
 * processBlock() feeds it MIDI and collects what it sends back, and release() and the destructor
 * undo this in reverse. Calls to the plug-in go through the effect record, while its calls to the
 * host arrive in hostCallback(), which finds the Vst2Host and passes them to handleHostCall(). The
 * two directions share timeInfo and received, filled on one side and read on the other within a
 * block.
 */
#include "Vst2Host.h"

#include "PluginLibrary.h"

#include <chrono>
#include <cstddef>
#include <cstring>
#include <map>
#include <thread>

#ifdef _WIN32
    #include <windows.h>
#endif

namespace
{
using EntryPoint = AEffect* (*) (audioMasterCallback);

// VstEvents with room for the events a block carries.
constexpr int maxEventsPerBlock = 256;
// Starts like t_fstEvents, so a pointer to it can be passed to effProcessEvents; the assert below
// stops the build if the array offset differs.
struct EventList
{
    int numEvents;
    t_fstPtrInt reserved;
    t_fstEvent* events[maxEventsPerBlock];
};
static_assert (offsetof (EventList, events) == offsetof (t_fstEvents, events));

// VstSpeakerArrangement as the ABI has it: eight speakers inline.
struct SpeakerArrangement
{
    int type;
    int numChannels;
    t_fstSpeakerProperties speakers[8];
};
static_assert (offsetof (SpeakerArrangement, speakers) == offsetof (t_fstSpeakerArrangement, speakers));
static_assert (sizeof (t_fstSpeakerProperties) == 112);
static_assert (sizeof (t_fstMidiEvent) == 32);

// The effect record as hosts read it.
static_assert (offsetof (AEffect, uniqueID) == (sizeof (void*) == 8 ? 112 : 72));
// These offsets depend on pointer size, so both the 32-bit and the 64-bit build check their own
// layout.
static_assert (offsetof (AEffect, processReplacing) == (sizeof (void*) == 8 ? 120 : 80));
static_assert (offsetof (t_fstTimeInfo, flags) == 84);

// The plug-in may call back before the entry point has returned its effect.
Vst2Host* hostBeingCreated = nullptr;
// The map holds a shared_ptr to each library until the process exits, so destroying the last host
// on a path does not drop the library, and the next host on it reuses the same object.
std::map<std::string, std::shared_ptr<PluginLibrary>>& openLibraries()
{
    static std::map<std::string, std::shared_ptr<PluginLibrary>> libraries;
    return libraries;
}
} // namespace

Vst2Host::Vst2Host (const std::string& pluginPath)
{
    auto& libraries = openLibraries();
    auto found = libraries.find (pluginPath);
    if (found == libraries.end())
        found = libraries.emplace (pluginPath, std::make_shared<PluginLibrary> (pluginPath)).first;
    library = found->second;

    if (! library->isOpen())
    {
        error = library->error();
        return;
    }

    auto entry = reinterpret_cast<EntryPoint> (library->symbol ("VSTPluginMain"));
    if (entry == nullptr)
    {
        error = "no VSTPluginMain in " + pluginPath;
        return;
    }

    // Until effect->user is set below, hostCallback() has no other way to find this host. The
    // pointer is cleared straight after the call so that a later callback cannot land on the wrong
    // host.
    hostBeingCreated = this;
    effect = entry (&Vst2Host::hostCallback);
    hostBeingCreated = nullptr;

    if (effect == nullptr)
    {
        error = "VSTPluginMain returned no effect";
        return;
    }

    // Set before effOpen, because the plug-in may call the host while it opens and
    // hostBeingCreated is already null again.
    effect->user = this;
    dispatch (effOpen);
}

// release() comes first so that processing is stopped before effClose. The library member is
// destroyed after this body, so the plug-in's code is still loaded during both calls.
Vst2Host::~Vst2Host()
{
    if (effect == nullptr)
        return;

    release();
    dispatch (effClose);
}

// Needs a loaded effect: there is no null check, so callers look at isLoaded() first.
t_fstPtrInt Vst2Host::dispatch (int opcode, int index, t_fstPtrInt value, void* ptr, float opt)
{
    return effect->dispatcher (effect, opcode, index, value, ptr, opt);
}

std::string Vst2Host::text (int opcode, int index)
{
    // Zero-filled, so an opcode the plug-in leaves unanswered gives an empty string.
    char buffer[512] = {};
    dispatch (opcode, index, 0, buffer);
    return buffer;
}

bool Vst2Host::canDo (const char* what)
{
    // The dispatcher takes a non-const pointer, so the plug-in gets a copy. Only an answer of 1
    // counts as yes; 0 and negative answers are both no.
    std::string copy (what);
    return dispatch (effCanDo, 0, 0, copy.data()) == 1;
}

void Vst2Host::prepare (double newSampleRate, int newBlockSize)
{
    sampleRate = newSampleRate;
    blockSize = newBlockSize;

    // Rate, block size and speakers are set while the effect is still suspended; only then is it
    // resumed and started.
    dispatch (effSetSampleRate, 0, 0, nullptr, (float) sampleRate);
    dispatch (effSetBlockSize, 0, blockSize);

    SpeakerArrangement input {};
    input.type = kSpeakerArrEmpty;
    input.numChannels = 0;

    SpeakerArrangement output {};
    output.type = kSpeakerArrStereo;
    output.numChannels = 2;
    output.speakers[0].type = kSpeakerL;
    output.speakers[1].type = kSpeakerR;
    // The input arrangement travels as an integer in value and the output one in ptr. Both are
    // locals, valid only during this call.
    dispatch (effSetSpeakerArrangement, 0, reinterpret_cast<t_fstPtrInt> (&input), &output);

    dispatch (effMainsChanged, 0, 1);
    dispatch (effStartProcess);

    // processBlock() hands these buffers to the plug-in with blockSize as the length, so prepare()
    // has to run before it.
    for (auto& channel : outputs)
        channel.assign ((size_t) blockSize, 0.0f);

    prepared = true;
}

void Vst2Host::release()
{
    // Lets the destructor call this whether or not prepare() ran, and makes a second call
    // harmless.
    if (! prepared)
        return;

    dispatch (effStopProcess);
    dispatch (effMainsChanged, 0, 0);
    prepared = false;
}

std::vector<Vst2Host::MidiMessage> Vst2Host::processBlock (const std::vector<MidiMessage>& input)
{
    // Sized once and not grown afterwards, since list.events points into it until effProcessEvents
    // returns.
    std::vector<t_fstMidiEvent> events (input.size());
    EventList list {};
    // With 300 input events the first 256 are sent and the other 44 are left out.
    list.numEvents = (int) std::min (input.size(), (size_t) maxEventsPerBlock);

    for (int i = 0; i < list.numEvents; ++i)
    {
        auto& event = events[(size_t) i];
        event.type = kVstMidiType;
        event.byteSize = (int) sizeof (t_fstMidiEvent);
        event.deltaFrames = input[(size_t) i].frame;
        std::memcpy (event.midiData, input[(size_t) i].bytes, 3);
        list.events[i] = reinterpret_cast<t_fstEvent*> (&event);
    }

    // Both steps precede the first call into the plug-in: it may ask for the time or send MIDI as
    // early as effProcessEvents.
    updateTimeInfo();
    received.clear();

    if (list.numEvents > 0)
        dispatch (effProcessEvents, 0, 0, &list);

    for (auto& channel : outputs)
        std::fill (channel.begin(), channel.end(), 1.0f); // the plug-in must overwrite it

    float* outputPointers[] = { outputs[0].data(), outputs[1].data() };
    effect->processReplacing (effect, nullptr, outputPointers, blockSize);

    // The sample count runs on even when stopped; the musical position moves only while playing.
    // At 48000 Hz and 120 bpm a block of 512 adds 512 / 48000 * 120 / 60, about 0.0213 quarter
    // notes.
    samplePosition += blockSize;
    if (transport.playing)
        transport.ppqPosition += blockSize / sampleRate * transport.bpm / 60.0;

    return received;
}

void Vst2Host::updateTimeInfo()
{
    timeInfo = {};
    timeInfo.samplePos = samplePosition;
    timeInfo.sampleRate = sampleRate;
    timeInfo.ppqPos = transport.ppqPosition;
    timeInfo.tempo = transport.bpm;
    const double barLength = transport.numerator * 4.0 / transport.denominator;
    // The cast drops the fraction, giving the last bar line for positions from zero up: in 4/4,
    // position 9.5 is 2.375 bars, so the bar starts at 8.
    timeInfo.barStartPos = barLength * (double) (long long) (transport.ppqPosition / barLength);
    timeInfo.timeSigNumerator = transport.numerator;
    timeInfo.timeSigDenominator = transport.denominator;
    timeInfo.flags = kVstPpqPosValid | kVstTempoValid | kVstBarsValid | kVstTimeSigValid
                     | (transport.playing ? kVstTransportPlaying : 0);
}

void Vst2Host::runMessageLoop (int milliseconds)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds (milliseconds);

    while (std::chrono::steady_clock::now() < end)
    {
#ifdef _WIN32
        MSG message;
        // Drains the whole queue of this thread before sleeping. The deadline is checked between
        // drains, so a slow handler can make the call last longer than asked.
        while (PeekMessageW (&message, nullptr, 0, 0, PM_REMOVE))
        {
            TranslateMessage (&message);
            DispatchMessageW (&message);
        }
#endif
        std::this_thread::sleep_for (std::chrono::milliseconds (5));
    }
}

t_fstPtrInt Vst2Host::hostCallback (AEffect* effect, int opcode, int index, t_fstPtrInt value, void* ptr, float opt)
{
    auto* host =
        effect != nullptr && effect->user != nullptr ? static_cast<Vst2Host*> (effect->user) : hostBeingCreated;

    // With no host to ask, only the version gets a real answer.
    if (host == nullptr)
        return opcode == audioMasterVersion ? kVstVersion : 0;

    return host->handleHostCall (opcode, index, value, ptr, opt);
}

t_fstPtrInt Vst2Host::handleHostCall (int opcode, int, t_fstPtrInt, void* ptr, float)
{
    switch (opcode)
    {
        case audioMasterVersion:
            return kVstVersion;
        case audioMasterGetTime:
            // Points at a member, so it stays valid after the call; its contents change at the
            // next processBlock().
            return reinterpret_cast<t_fstPtrInt> (&timeInfo);
        case audioMasterGetSampleRate:
            return (t_fstPtrInt) sampleRate;
        case audioMasterGetBlockSize:
            return blockSize;
        case audioMasterGetCurrentProcessLevel:
            return 2; // realtime
        case audioMasterGetProductString:
            std::strcpy (static_cast<char*> (ptr), "Deliverable Test Host");
            return 1;
        case audioMasterGetVendorString:
            std::strcpy (static_cast<char*> (ptr), "Orvexo Tests");
            return 1;
        case audioMasterSizeWindow:
            return 1;
        case audioMasterProcessEvents:
        {
            const auto* list = static_cast<const t_fstEvents*> (ptr);
            for (int i = 0; list != nullptr && i < list->numEvents; ++i)
            {
                const auto* event = list->events[i];
                // Only MIDI events have the layout the cast below relies on, so other types are
                // skipped before it.
                if (event == nullptr || event->type != kVstMidiType)
                    continue;

                const auto* midi = reinterpret_cast<const t_fstMidiEvent*> (event);
                MidiMessage message;
                message.frame = midi->deltaFrames;
                std::memcpy (message.bytes, midi->midiData, 3);
                received.push_back (message);
            }
            return 1;
        }
        default:
            return 0;
    }
}
