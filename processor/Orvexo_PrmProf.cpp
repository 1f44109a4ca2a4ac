/*
 * Builds the parameter catalogue as parallel tables in which one index selects the same parameter
 * everywhere. A catalogue object asks sharedTablesFor for the set that matches its host kind and
 * binds its public references to it; the set is built on first use and shared while somebody holds
 * it. Building sizes the tables first, then runs one define function per group, and they all write
 * through define. Master, block and chord pool entries give their index outright, while the
 * chainer and MIDI FX entries count up from a start index, so there the order of the calls decides
 * the index. Sorting the discrete list comes last.
 */
#include "processor/Orvexo_PrmProf.h"

#include <algorithm>
#include <map>
#include <mutex>

namespace
{
using TF = PrmTextFunctions;

// Position is the semitone above C, so a parameter value of 0 to 11 picks its label directly.
juce::StringArray noteNames() { return { "C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B" }; }

/** One step lane of a sequencer block; the lanes are listed in index order. */
struct Lane
{
    const char* letter;
    const char* nameWord; // sits between "BLKn" and the step number, spaces and hyphens included
    float start;
    float end;
    // Ignored when defaultIsKeyCycle is set.
    float defaultValue;
    bool defaultIsKeyCycle; // the arpeggiator key lane starts as Key1..Key4, Key1..Key4
    TF::TextFunction text;
};

// A row's position is its lane number in blockStepIndex, so moving or inserting a row shifts the
// host index of the lanes after it. The letter goes into the parameter id and must stay unique
// within a block, where the header already uses a, b and c.
std::vector<Lane> makeLanes()
{
    auto pitchNames = noteNames();
    // The pitch lane runs from 0 to 12 inclusive and so needs thirteen labels.
    pitchNames.add ("C"); // 12 is the C an octave up

    return {
        { "d", " Ptch", 0, 12, 0, false, TF::labelText (pitchNames) },
        { "e", " OnOff", 0, 1, 1, false, TF::onOffText() },
        { "f", " Slur", 0, 1, 0, false, TF::onOffText() },
        { "g", " Oct", 0, 4, 2, false, TF::octaveText() },
        { "h", " Chance", 0, 100, 100, false, TF::integerText() },
        { "i", " Velo", 0, 127, 100, false, TF::integerText() },
        { "j", " Gate", 0, 100, 50, false, TF::integerText() },
        { "k", " Divide", 0, 3, 0, false, TF::divideText() },
        { "w", " Div Vel", 0, 2, 0, false, TF::labelText ({ "Flat", "Up", "Down" }) },
        { "l", " Chord", 0, 1, 0, false, TF::onOffText() },
        { "m", " CC1 ", 0, 127, 0, false, TF::integerText() },
        { "n", " CC2 ", 0, 127, 0, false, TF::integerText() },
        { "o", " CC3 ", 0, 127, 0, false, TF::integerText() },
        { "p", " CC4 ", 0, 127, 0, false, TF::integerText() },
        { "q", " Lock", 0, 1, 0, false, TF::onOffText() },
        { "r", " Chord1-", 0, 128, 0, false, TF::integerText() },
        { "s", " Chord2-", 0, 128, 0, false, TF::integerText() },
        { "t", " Chord3-", 0, 128, 0, false, TF::integerText() },
        { "u", " Chord4-", 0, 128, 0, false, TF::integerText() },
        { "v", " Chord5-", 0, 128, 0, false, TF::integerText() },
        { "x", " ArpKey", 0, 5, 0, true, TF::labelText ({ "Key1", "Key2", "Key3", "Key4", "Rnd", "All" }) },
        { "y", " ArpTp", 0, 24, 12, false, TF::signedOffsetText (12) },
        { "z", " ScaleFx", 0, 1, 1, false, TF::onOffText() },
        { "A", " P-Shift", -12, 12, 0, false, TF::signedOffsetText (0) },
        { "B", " keyTrig", 0, 5, 0, false, TF::integerText() },
    };
}

// Used as the interval of a range: values snap to whole numbers, and define lists the parameter as
// discrete.
constexpr float step = 1.0f;
// An interval of 0 means no snapping in NormalisableRange, and it keeps the parameter out of
// discreteIndices.
constexpr float continuous = 0.0f;
} // namespace

//==============================================================================
namespace
{
std::shared_ptr<const Orvexo_PrmProf::Tables> sharedTablesFor (HostKind host)
{
    // Held weakly: the tables live while any catalogue uses them and are rebuilt after the last one goes.
    static std::mutex lock;
    static std::map<HostKind, std::weak_ptr<const Orvexo_PrmProf::Tables>> cache;

    // Held through the build as well, so a second instance created at the same time waits and
    // receives the same set instead of building its own.
    const std::lock_guard<std::mutex> guard (lock);
    // For a host kind not seen before, this inserts an empty weak pointer; its lock() gives null
    // just as an expired one does, so both cases take the build path below.
    auto& slot = cache[host];
    // Taking a shared pointer before testing it keeps the tables alive even if their last
    // catalogue is destroyed meanwhile.
    auto tables = slot.lock();

    if (tables == nullptr)
    {
        tables = std::make_shared<const Orvexo_PrmProf::Tables> (host);
        slot = tables;
    }
    return tables;
}
} // namespace

// The references point into the object that tables owns. The header declares tables ahead of them,
// and members are initialised in declaration order, so it must stay there.
Orvexo_PrmProf::Orvexo_PrmProf()
    : tables (sharedTablesFor (currentHostKind()))
    , ids (tables->ids)
    , names (tables->names)
    , labels (tables->labels)
    , ranges (tables->ranges)
    , defaults (tables->defaults)
    , textFunctions (tables->textFunctions)
    , nonAutomatableIndices (tables->nonAutomatableIndices)
    , discreteIndices (tables->discreteIndices)
{
}

// hostKind has to be set before the build, because defineChordPool reads it to choose its octave
// labels.
Orvexo_PrmProf::Tables::Tables (HostKind host) : hostKind (host) { makeMyParamProfiles(); }

// JUCE's array lookup checks bounds: an index outside the table gives an empty string here, and
// the range and default getters below likewise return a default-constructed value.
juce::String Orvexo_PrmProf::getId (int index) const { return ids[index]; }

juce::String Orvexo_PrmProf::getName (int index) const { return names[index]; }

juce::String Orvexo_PrmProf::getLabel (int index) const { return labels[index]; }

juce::NormalisableRange<float> Orvexo_PrmProf::getRange (int index) const { return ranges[index]; }

float Orvexo_PrmProf::getDefault (int index) const { return defaults[index]; }

//==============================================================================
void Orvexo_PrmProf::Tables::makeMyParamProfiles()
{
    // The slots must exist before anything is defined. JUCE's set appends when the index lies past
    // the end, so entries written out of index order would otherwise land in the wrong place.
    ids.strings.resize (numParams);
    names.strings.resize (numParams);
    labels.strings.resize (numParams);
    ranges.resize (numParams);
    defaults.resize (numParams);
    textFunctions.assign (static_cast<size_t> (numParams), nullptr);
    nonAutomatableIndices.clearQuick();
    discreteIndices.clearQuick();
    // Room for the largest possible count, so the list does not regrow while it fills.
    discreteIndices.ensureStorageAllocated (numParams);

    defineMaster();

    for (int block = 0; block < numBlocks; ++block)
        defineBlock (block);

    defineChainer();
    defineMidiFx();
    defineChordPool();

    // Entries are defined group by group, not in index order; keep the lists in index order so that
    // readers can search them.
    std::sort (discreteIndices.begin(), discreteIndices.end());
    // Index 1 is the master group's "----" placeholder entry.
    nonAutomatableIndices.add (1);
}

void Orvexo_PrmProf::Tables::define (int index,
                                     const juce::String& id,
                                     const juce::String& name,
                                     float start,
                                     float end,
                                     float interval,
                                     float defaultValue,
                                     PrmTextFunctions::TextFunction text)
{
    jassert (juce::isPositiveAndBelow (index, numParams));
    // The test relies on each entry having a non-empty id; a second write to an index stops here
    // in debug builds.
    jassert (ids[index].isEmpty()); // every index is written exactly once

    ids.set (index, id);
    names.set (index, name);
    ranges.set (index, juce::NormalisableRange<float> (start, end, interval));
    defaults.set (index, defaultValue);
    textFunctions[static_cast<size_t> (index)] = std::move (text);

    if (interval > 0.0f)
        discreteIndices.add (index);
}

// Indices 0 to 11 are written out, and the id letters do not follow them: Z_i is index 2 while Z_c
// is index 7. The chord pool uses Z_j to Z_n, so a new id here must avoid those too.
void Orvexo_PrmProf::Tables::defineMaster()
{
    define (0, "Z_a", "Main Mode", 0, 1, step, 0, TF::labelText ({ "SEQ", "ARP" }));
    define (1, "Z_b", "----", 0, 1, step, 0, TF::placeholderText());
    define (2, "Z_i", "Midi Trig Mode", 0, 2, step, 0, TF::offOrNumberText());
    define (3, "Z_o", "MidiFX Chord On/Off", 0, 1, step, 1, TF::onOffText());
    define (4, "Z_p", "Midi Repeat On/Off", 0, 1, step, 0, TF::onOffText());
    define (5, "Z_q", "RND panel popup position", 0, 1, step, 1, TF::topLeftText());
    define (6, "Z_r", "Latch On/Off", 0, 1, step, 0, TF::onOffText());
    define (7, "Z_c", "CC Panel", 0, 3, step, 0, TF::oneBasedText());

    const char* ccLetters[] = { "d", "e", "f", "g" };

    // Fills indices 8 to 11 as Z_d to Z_g, named CC1 to CC4, ending just before firstBlockIndex.
    for (int cc = 0; cc < 4; ++cc)
        define (8 + cc,
                juce::String ("Z_") + ccLetters[cc],
                "CC" + juce::String (cc + 1),
                0,
                128,
                step,
                0,
                TF::ccNumberText());
}

void Orvexo_PrmProf::Tables::defineBlock (int block)
{
    // 3 + 25 * 8 = 203. A changed lane or step count must change the stride too, which moves the
    // blocks after the first and the groups behind them.
    static_assert (blockHeaderSize + numLanes * stepsPerLane == blockStride);

    // Ids count blocks by letter and names by number from 1: block 0 is "A_" and "BLK1", block 7
    // is "H_" and "BLK8".
    const auto prefix = juce::String::charToString (static_cast<juce::juce_wchar> ('A' + block)) + "_";
    const auto blk = "BLK" + juce::String (block + 1);

    define (blockHeaderIndex (block, 0), prefix + "a", blk + " Dir", 0, 5, step, 0, TF::oneBasedText());
    define (blockHeaderIndex (block, 1), prefix + "b", blk + " Size", 0, 7, step, 3, TF::oneBasedText());
    define (blockHeaderIndex (block, 2), prefix + "c", blk + " Snap", 0, 7, step, 0, TF::oneBasedText());

    const auto lanes = makeLanes();
    // The static_assert above checks only the constants; this ties the real number of rows to
    // numLanes, which bounds the loop below.
    jassert (static_cast<int> (lanes.size()) == numLanes);

    // Step by step, each step's lanes: the index of an entry comes from its lane and step, not from the
    // order in which the entries are written.
    for (int s = 0; s < stepsPerLane; ++s)
    {
        for (int lane = 0; lane < numLanes; ++lane)
        {
            const auto& l = lanes[static_cast<size_t> (lane)];

            // Block 1, lane 2, step 3 gives 12 + 3 + 203 + 8 * 2 + 3 = 237, with id "B_f3" and
            // name "BLK2 Slur4": the id counts steps from 0, the name from 1. In the key cycle
            // lane, step 5 gets the default 5 % 4 = 1, which is Key2.
            define (blockStepIndex (block, lane, s),
                    prefix + l.letter + juce::String (s),
                    blk + l.nameWord + juce::String (s + 1),
                    l.start,
                    l.end,
                    step,
                    l.defaultIsKeyCycle ? static_cast<float> (s % 4) : l.defaultValue,
                    l.text);
        }
    }
}

// The index comes from the order of the add calls and the id from the letter. "I_n" is the sixth
// call and so has index 1641; a call inserted earlier would shift it but leave its id alone.
void Orvexo_PrmProf::Tables::defineChainer()
{
    int index = firstChainerIndex;

    auto add = [this, &index] (const char* letter,
                               const char* name,
                               float end,
                               float interval,
                               float defaultValue,
                               PrmTextFunctions::TextFunction text)
    { define (index++, juce::String ("I_") + letter, name, 0, end, interval, defaultValue, std::move (text)); };

    add ("a", "Block Chainer Power", 1, step, 1, TF::onOffText());
    add ("b", "Block Chainer Dir", 5, step, 0, TF::integerText());
    // Seven labels for the values 0 to 6; the default 6 selects "1/4".
    add ("c", "Block Chainer Spd", 6, step, 6, TF::labelText ({ "16/1", "8/1", "4/1", "2/1", "1/1", "1/2", "1/4" }));
    add ("d", "Block Chainer Size", 63, step, 3, TF::oneBasedText());
    add ("e", "Block Chainer Snap", 7, step, 0, TF::labelText ({ "A", "B", "C", "D", "E", "F", "G", "H" }));
    add ("n", "Block Chainer Shuffle", 1, continuous, 0.5f, TF::shuffleText());
    add ("q", "Block Chainer Loop", 1, step, 0, TF::onOffText());
    add ("r", "Blk Chainer Loop Start", 63, step, 0, TF::oneBasedText());
    add ("s", "Blk Chainer Loop Leng", 15, step, 0, TF::oneBasedText());

    // Nine entries from 1636 must end exactly where the MIDI FX group starts.
    jassert (index == firstMidiFxIndex);
}

void Orvexo_PrmProf::Tables::defineMidiFx()
{
    int index = firstMidiFxIndex;
    juce::String unitId, unitName;

    // unitId and unitName are captured by reference, so each call uses what the latest beginUnit
    // set. An add before the first beginUnit would get no unit prefix.
    auto add = [this, &index, &unitId, &unitName] (const juce::String& letter,
                                                   const juce::String& name,
                                                   float start,
                                                   float end,
                                                   float interval,
                                                   float defaultValue,
                                                   PrmTextFunctions::TextFunction text)
    { define (index++, unitId + letter, unitName + name, start, end, interval, defaultValue, std::move (text)); };

    // Units follow their letters, not their engine numbers; each starts with its power switch.
    auto beginUnit = [&] (const char* unitLetter, const char* namePrefix, int expectedFirstIndex)
    {
        // jassert compiles to nothing in release builds, which would leave the parameter unused
        // and cause a warning.
        juce::ignoreUnused (expectedFirstIndex);
        // Catches an entry added to or dropped from the preceding unit: OctFx takes 1645 and 1646,
        // so TpFx has to begin at 1647.
        jassert (index == expectedFirstIndex);
        unitId = juce::String ("J_") + unitLetter + "_";
        unitName = namePrefix;
        // The switch uses up the unit's first index and letter "a", so the calls after beginUnit
        // start at "b". It defaults to 1.
        add ("a", "Power", 0, 1, step, 1, TF::onOffText());
    };

    beginUnit ("A", "OctFx ", 1645);
    add ("b", "Octave", 0, 4, step, 2, TF::octaveText());

    beginUnit ("B", "TpFx ", 1647);
    // The stored value is not negative: 12 is the middle of 0 to 24, and the same 12 goes to the
    // text function as its offset.
    add ("b", "Transp", 0, 24, step, 12, TF::signedOffsetText (12));
    add ("c", "Midi Trig", 0, 1, step, 0, TF::onOffText());

    beginUnit ("C", "SclFx ", 1650);
    add ("b", "Root", 0, 11, step, 0, TF::labelText (noteNames()));
    add ("c", "RootShift", 0, 1, step, 0, TF::onOffText());
    // The letters jump from c to f while the index simply goes on to 1653, so an index cannot be
    // worked out from the letter.
    add ("f", "Snapshot", 0, 3, step, 0, TF::oneBasedText());

    beginUnit ("D", "HarmFx ", 1654);
    const char* shiftLetters[] = { "b", "c", "d", "e", "f", "g" };
    const char* veloLetters[] = { "h", "i", "j", "k", "l", "m" };

    // All six shifts come before the six velocities, so voice v, counted from 0, has its shift at
    // 1655 + v and its velocity at 1661 + v.
    for (int voice = 0; voice < 6; ++voice)
        add (shiftLetters[voice], "Shift" + juce::String (voice + 1), 0, 72, step, 36, TF::signedOffsetText (36));

    for (int voice = 0; voice < 6; ++voice)
        add (veloLetters[voice], "Velo" + juce::String (voice + 1), 0, 2, continuous, 1, TF::harmonyVelocityText());

    beginUnit ("E", "VeloFx ", 1667);
    add ("b", "RND", 0, 1, continuous, 0, TF::percentNumberText());

    beginUnit ("F", "ChanceFx ", 1669);
    add ("b", "RND", 0, 1, continuous, 1, TF::percentNumberText());
    add ("c", "NoteRngLo", 0, 127, step, 0, TF::integerText());
    add ("d", "NoteRngHi", 0, 127, step, 127, TF::integerText());
    add ("e", "VelRngLo", 0, 127, step, 0, TF::integerText());
    add ("f", "VelRngHi", 0, 127, step, 127, TF::integerText());

    // Twelve entries at 1675 to 1686, with ids "J_F_g0" to "J_F_g11" but names counted from 1.
    for (int key = 0; key < 12; ++key)
        add ("g" + juce::String (key), "Target Key" + juce::String (key + 1), 0, 1, step, 1, TF::onOffText());

    // This unit has only its power switch and takes a single index.
    beginUnit ("G", "NotePadFx ", 1687);

    beginUnit ("H", "CompFx ", 1688);
    add ("b", "Thresh", 0, 1, continuous, 1, TF::thresholdText());
    add ("c", "Ratio", 0, 1, continuous, 0.23f, TF::ratioText());
    // The one MIDI FX range that starts below 0; its default 0 lies in the middle.
    add ("d", "Gain", -1, 1, continuous, 0, TF::gainText());

    beginUnit ("I", "RangeFx ", 1692);
    add ("b", "OutRngNote", 0, 2, step, 0, TF::labelText ({ "Remove", "Clip", "Fold" }));
    add ("c", "NoteRngLo", 0, 127, step, 0, TF::integerText());
    add ("d", "NoteRngHi", 0, 127, step, 127, TF::integerText());
    add ("e", "VelRngLo", 0, 127, step, 0, TF::integerText());
    add ("f", "VelRngHi", 0, 127, step, 127, TF::integerText());

    // The last entry must be 1697, since the chord pool starts at a fixed 1698.
    jassert (index == lastMidiFxIndex + 1);
}

// These entries share the "Z_" prefix with the master group but sit at the end of the tables; 1702
// is numParams - 1.
void Orvexo_PrmProf::Tables::defineChordPool()
{
    define (1698, "Z_j", "Base C Note", 0, 4, step, 2, TF::baseNoteText());
    define (1699, "Z_k", "Chord Pool Root", 0, 11, step, 0, TF::labelText (noteNames()));
    // The range 0 to 9 needs ten labels whichever host kind supplies them.
    define (1700,
            "Z_l",
            "Chord Pool Oct",
            0,
            9,
            step,
            5,
            TF::labelText (PrmTextFunctions::chordPoolOctaveLabels (hostKind)));
    define (1701, "Z_m", "Chord Pool Inv", 0, 3, step, 0, TF::labelText ({ "Root", "1st", "2nd", "3rd" }));
    define (1702, "Z_n", "Chord Pool PrevVelo", 0, 1, continuous, 0.78125f, TF::previewVelocityText());
}
