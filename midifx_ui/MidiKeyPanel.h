#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include "lookandfeel/KvGuiBase.h"

#include <array>
#include <memory>

/** One octave of keys for the CHANCE unit's target pitch classes: seven white keys, then the five black
    ones on top; each key switches its "J_F_g" + semitone parameter on and off. */
class MidiKeyPanel : public KvGuiBase
{
public:
    class keyButton : public juce::TextButton
    {
    public:
        keyButton() = default;

        /** 0 the off colour, 1 the on colour, 2 the background round the key. */
        void setColourByIndex (int index, juce::uint32 argb);

        void paint (juce::Graphics& g) override;

        bool isWhite = true;
        int semitone = 0;
        juce::uint32 offColour = 0xff202020;
        juce::uint32 onColour = 0xffdddddd;
        juce::uint32 keyBackgroundColour = 0xff000000;

    private:
        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (keyButton)
    };

    MidiKeyPanel();
    ~MidiKeyPanel() override;

    void resized() override;

    void setAttachment (juce::AudioProcessorValueTreeState& parameters);
    void setOnColour (juce::uint32 argb);
    void setAllKeysOn();

    static constexpr int numWhiteKeys = 7;
    static constexpr int numBlackKeys = 5;
    static constexpr int numKeys = numWhiteKeys + numBlackKeys;

    /** Semitones in key order: the white keys, then the black ones. */
    static constexpr std::array<int, numKeys> semitones { 0, 2, 4, 5, 7, 9, 11, 1, 3, 6, 8, 10 };

    /** Key k in key order (white keys 0..6, black keys 7..11). */
    keyButton& key (int k) { return k < numWhiteKeys ? whiteKeys[(size_t) k] : blackKeys[(size_t) (k - numWhiteKeys)]; }

    std::array<keyButton, numWhiteKeys> whiteKeys;
    std::array<keyButton, numBlackKeys> blackKeys;
    std::array<std::unique_ptr<juce::AudioProcessorValueTreeState::ButtonAttachment>, numKeys> attachments;
    std::array<juce::Rectangle<int>, numWhiteKeys> whiteBounds;
    std::array<juce::Rectangle<int>, numBlackKeys> blackBounds;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MidiKeyPanel)
};
