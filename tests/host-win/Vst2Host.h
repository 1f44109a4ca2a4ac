#pragma once

#include <pluginterfaces/fst/fst.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class PluginLibrary;

/** A VST2 host of our own, as a DAW sees the plug-in: one effect instance from the binary's entry
    point, driven only through the dispatcher, the process call and the host callback. Everything runs
    on the thread that created it.

    The variable-length structures (event lists, speaker arrangements) are declared here with room for
    what is passed, rather than with fst's open arrays, and bypass, which fst has no number for, uses
    the number real hosts send (see cmake/Vst2KnownOpcodes.cmake), so the plug-in is tested as real
    hosts talk to it.
*/
class Vst2Host
{
public:
    static constexpr int opSetBypass = 44;

    struct MidiMessage
    {
        int frame = 0;
        std::uint8_t bytes[3] {};
    };

    /** Transport the host reports through audioMasterGetTime; the position advances with each block. */
    struct Transport
    {
        bool playing = false;
        double bpm = 120.0;
        double ppqPosition = 0.0;
        int numerator = 4, denominator = 4;
    };

    explicit Vst2Host (const std::string& pluginPath);
    ~Vst2Host();

    bool isLoaded() const { return effect != nullptr; }
    const std::string& loadError() const { return error; }

    AEffect* effect = nullptr;

    t_fstPtrInt dispatch (int opcode, int index = 0, t_fstPtrInt value = 0, void* ptr = nullptr, float opt = 0.0f);
    std::string text (int opcode, int index = 0);
    bool canDo (const char* what);

    /** Sample rate, block size, a stereo output with no input, resumed and started. */
    void prepare (double sampleRate, int blockSize);
    void release();

    /** Sends the events, processes one block into outputs[0..1] and returns the MIDI the plug-in gave
        back during it. Advances the transport when it plays. */
    std::vector<MidiMessage> processBlock (const std::vector<MidiMessage>& input);

    Transport transport;
    std::vector<float> outputs[2];

    /** Lets the plug-in's message-thread work run (timers, async updates) for the given time. */
    static void runMessageLoop (int milliseconds);

private:
    static t_fstPtrInt hostCallback (AEffect*, int opcode, int index, t_fstPtrInt value, void* ptr, float opt);
    t_fstPtrInt handleHostCall (int opcode, int index, t_fstPtrInt value, void* ptr, float opt);
    void updateTimeInfo();

    std::shared_ptr<PluginLibrary> library;
    std::string error;
    double sampleRate = 48000.0;
    int blockSize = 512;
    double samplePosition = 0.0;
    t_fstTimeInfo timeInfo {};
    std::vector<MidiMessage> received;
    bool prepared = false;
};
