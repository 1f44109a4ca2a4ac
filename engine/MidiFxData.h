#pragma once

#include "engine/KvDataModelBase.h"
#include "engine/RelaxedAtomic.h"
#include "engine/ScaleData.h"
#include "engine/SeqLockValue.h"

#include <juce_events/juce_events.h>

#include <atomic>
#include <cstdint>

/** The rack order: engine indices (MidiFxId - 1, 0..8) of the units in rack order. */
struct MfxUnitOrder
{
    // The rack never lists a unit twice; a hand-edited text may, and is cut off here.
    static constexpr int capacity = 64;

    int count = 0;
    int units[capacity] = {};

    bool contains (int unit) const noexcept;
};

/** The two straight segments of the velocity curve: y = slope * x + offset below and above the
    middle point. */
struct CurveLines
{
    float slope1 = 1.0f, offset1 = 0.0f, slope2 = 1.0f, offset2 = 0.0f;
};

/** The MIDI FX part of the pattern model: the rack order, the settings of all nine unit types, the
    velocity-curve lines and the scale model.

    The rack order and the curve lines reach the audio thread through lock-free published copies
    (readUnitOrder, readCurveLines); each other setting stands on its own and is a RelaxedAtomic that
    the dispatcher writes while the audio thread reads it.
*/
class MidiFxData
    : public KvDataModelBase
    , public juce::MultiTimer
{
public:
    static constexpr int numUnitTypes = 9;
    static constexpr int curveTimer = 0;
    static constexpr int chainTimer = 1;

    // Engine indices of the unit types.
    enum Unit
    {
        octaveUnit = 0,
        transposeUnit,
        scaleUnit,
        harmonizerUnit,
        velocityUnit,
        chanceUnit,
        rangeUnit,
        notepadUnit,
        compressorUnit
    };

    /** What an empty or missing chain text stands for: the rack's starting units. */
    static constexpr const char* defaultChainText = "FX:10 20 30";

    MidiFxData();
    ~MidiFxData() override;

    /** A "J_" parameter or tree property ("J_B_b", "J_F_g11", "J_E_c1", "J_C_d3"). */
    void parameterChanged (const juce::String& id, float value) override;
    void apply (const ModelId& id, double value);

    /** Timer 0 computes the curve lines, timer 1 parses the chain text; each stops itself. */
    void timerCallback (int timerId) override;

    /** Stores the MIDI FX chain text and parses it delayMs later (several texts within the delay give
        one parse of the last). A delay of 0 parses at once. */
    void setChainText (const juce::String& text, int delayMs = 100);
    juce::String getChainText() const;

    /** The engine indices that a chain text lists, in order: "FX:" (or any three characters) followed by
        whitespace-separated tokens, each read as unit number * 10 (+1 when folded). An empty text reads
        as defaultChainText. */
    static MfxUnitOrder parseChainText (const juce::String& text);

    /** The latest rack order; false (result untouched) when a publish kept overlapping the read. */
    bool readUnitOrder (MfxUnitOrder& result) const noexcept { return unitOrder.tryRead (result); }

    /** Whether the rack holds a unit (engine index); one atomic read. */
    bool hasUnit (int unit) const noexcept;

    /** The latest velocity-curve lines; false (result untouched) when a publish kept overlapping. */
    bool readCurveLines (CurveLines& result) const noexcept { return curveLines.tryRead (result); }

    /** Recomputes the curve lines from curvePoints and publishes them (what timer 0 does). */
    void updateCurveLines();

    /** The lines through three points; a segment whose two points share their x is flat at the height
        of its later point. */
    static CurveLines computeCurveLines (const float x[3], const float y[3]) noexcept;

    /** Copies the unit settings, scale rows and curve into other, for keeping them across a preset
        load; not the chain text, rack order, flags or notepad power. */
    void copyTo (MidiFxData& other) const;

    struct HarmVoice
    {
        RelaxedAtomic<int> shift = 36; // interval + 36, 36 = off
        RelaxedAtomic<float> velocity = 1.0f; // 0..2
    };

    struct CurvePoint
    {
        RelaxedAtomic<float> x = 0.0f, y = 0.0f;
    };

    std::atomic<std::uint8_t> orderChanged { 0 };
    RelaxedAtomic<std::uint8_t> scaleUpdatesHeld = 0;

    RelaxedAtomic<std::uint8_t> octPower = 1;
    RelaxedAtomic<int> octShift = 2;

    RelaxedAtomic<std::uint8_t> tpPower = 1;
    RelaxedAtomic<int> tpAmount = 12;
    RelaxedAtomic<std::uint8_t> tpMidiTrig = 0;

    ScaleData scale { this };

    RelaxedAtomic<std::uint8_t> harmPower = 1;
    HarmVoice harmVoices[6];

    RelaxedAtomic<std::uint8_t> veloPower = 1;
    RelaxedAtomic<float> veloRandom = 0.0f;
    CurvePoint curvePoints[3] = { { 0.0f, 0.0f }, { 0.5f, 0.5f }, { 1.0f, 1.0f } };
    std::atomic<std::uint8_t> curveLinesReady { 1 };

    RelaxedAtomic<std::uint8_t> chancePower = 1;
    RelaxedAtomic<float> chanceKeep = 1.0f;
    RelaxedAtomic<int> chanceNoteLow = 0, chanceNoteHigh = 127;
    RelaxedAtomic<int> chanceVelLow = 0, chanceVelHigh = 127;
    RelaxedAtomic<int> chanceKeys[12] = { 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1 };

    RelaxedAtomic<std::uint8_t> compPower = 1;
    RelaxedAtomic<float> compThreshold = 1.0f;
    RelaxedAtomic<float> compRatio = 0.23f;
    RelaxedAtomic<float> compGain = 0.0f;

    RelaxedAtomic<std::uint8_t> rangePower = 1;
    RelaxedAtomic<int> rangeOutMode = 0;
    RelaxedAtomic<int> rangeNoteLow = 0, rangeNoteHigh = 127;
    RelaxedAtomic<int> rangeVelLow = 0, rangeVelHigh = 127;

    RelaxedAtomic<std::uint8_t> notepadPower = 1;

private:
    void applyScale (char setting, const ModelId& id, double value);
    void publishOrder (const MfxUnitOrder& order);

    juce::SpinLock chainTextLock;
    juce::String chainText;
    SeqLockValue<MfxUnitOrder> unitOrder;
    std::atomic<std::uint32_t> unitMask { 0 };
    SeqLockValue<CurveLines> curveLines;

    JUCE_DECLARE_NON_COPYABLE (MidiFxData)
};
