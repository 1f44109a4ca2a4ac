/*
 * Tests saving and restoring the processor's state, from the document's layout to damaged and
 * hostile input. The helpers stateOf and restore take the route a host takes, through a binary
 * blob, while tests that need a particular document edit the XML or pass it straight to
 * restoreStateFromXml. makeRich fills a processor so that a loss in one part becomes visible. Many
 * tests depend on whether a processor has been restored before, because the first restore follows
 * other lock rules than later ones.
 */
#include <gtest/gtest.h>

#include "processor/OrvexoAudioProcessor.h"
#include "processor/OrvexoProcessorTestSeam.h"
#include "processor/SnapshotNodes.h"
#include "support/HostileFiles.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace
{
// An index outside the catalogue leaves the variable alone, so such a read gives 0 here and no
// error.
float param (OrvexoAudioProcessor& p, int index)
{
    float value = 0.0f;
    p.getParameterValue (value, index);
    return value;
}

// Gives nullptr when the saved bytes do not unwrap to XML. The caller owns the element.
std::unique_ptr<juce::XmlElement> stateOf (OrvexoAudioProcessor& p)
{
    juce::MemoryBlock block;
    p.getStateInformation (block);
    return juce::AudioProcessor::getXmlFromBinary (block.getData(), (int) block.getSize());
}

// Goes through the binary form, so the restored processor works on a freshly parsed document and
// shares nothing with the element passed in.
void restore (OrvexoAudioProcessor& p, const juce::XmlElement& xml)
{
    juce::MemoryBlock block;
    juce::AudioProcessor::copyXmlToBinary (xml, block);
    p.setStateInformation (block.getData(), (int) block.getSize());
}

// A state with something in every part: parameters of every group, block and chainer snapshots, cells,
// scale snapshots, chain and notepad text.
void makeRich (OrvexoAudioProcessor& p, juce::Random& random)
{
    for (int i = 0; i < KvParamBase::numParameters; ++i)
    {
        // The random position from 0 to 1 is mapped into the parameter's own range and snapped to
        // a legal step, so the value can later be compared exactly after a round trip.
        const auto range = p.getParamProfile().getRange (i);
        p.setParameterValue (i, range.snapToLegalValue (range.convertFrom0to1 (random.nextFloat())));
    }

    // A ValueTree is a handle to shared data, so edits through these local copies change the
    // processor's own tree.
    auto tree = p.getMasterTree();
    auto snaps = tree.getChildWithName ("snaptree");
    for (int b = 0; b < 8; ++b)
    {
        juce::ValueTree blk ("blk" + juce::String (b));
        // Fills snapshots 0, 3 and 6 only. With gaps, a node's position differs from its number
        // (snp6 is the third child), so code that goes by position instead of name would be
        // caught.
        for (int s = 0; s < 8; s += 3)
        {
            juce::ValueTree snp ("snp" + juce::String (s));
            // The block's letter leads its keys: b = 2 gives "C_", and with it C_b and C_d0 to
            // C_d7.
            const auto prefix = juce::String::charToString ((juce::juce_wchar) ('A' + b)) + "_";
            snp.setProperty (prefix + "b", random.nextInt (8), nullptr);
            for (int i = 0; i < 8; ++i)
                snp.setProperty (prefix + "d" + juce::String (i), random.nextInt (13), nullptr);
            blk.appendChild (snp, nullptr);
        }
        snaps.appendChild (blk, nullptr);
    }

    juce::ValueTree bc ("bc");
    juce::ValueTree bcSnap ("snp2");
    bcSnap.setProperty ("I_c", 4, nullptr);
    bcSnap.setProperty ("I_o5_3", 0.25, nullptr);
    bc.appendChild (bcSnap, nullptr);
    snaps.appendChild (bc, nullptr);

    for (int n = 0; n < 64; ++n)
    {
        // Values run from 1 to 10 here and from 0 to 24 for I_i, over cells 0 to 63.
        tree.setProperty ("I_f" + juce::String (n), 1 + random.nextInt (10), nullptr);
        tree.setProperty ("I_i" + juce::String (n), random.nextInt (25), nullptr);
    }

    // The snapshot nodes directly under the master tree exist from construction on, so these lines
    // change a node and add none.
    tree.getChildWithName ("snp1").setProperty ("J_C_d3", 0, nullptr);
    tree.getChildWithName ("snp1").setProperty ("J_C_z", "Dorian-ish", nullptr);
    tree.setProperty ("H_Z_a", "FX:20 11 50 90", nullptr);
    tree.setProperty ("J_G_b", "remember the bridge", nullptr);
    p.getSettings().presetName = "Rich";
}

// The fixed seed gives each test the same sequence, so a failure can be repeated.
struct StateDocumentTest : testing::Test
{
    juce::Random random { 1234 };
};
} // namespace

TEST_F (StateDocumentTest, freshDocumentLayout)
{
    OrvexoAudioProcessor p;
    const auto xml = stateOf (p);
    ASSERT_NE (xml, nullptr);

    EXPECT_TRUE (xml->hasTagName ("Orvexo"));
    EXPECT_EQ (xml->getStringAttribute ("pluginVersion"), "1.033");
    EXPECT_EQ (xml->getStringAttribute ("pname"), "Preset");
    ASSERT_EQ (xml->getNumChildElements(), 2);

    const auto* params = xml->getChildElement (0);
    EXPECT_TRUE (params->hasTagName ("mainparams"));
    EXPECT_EQ (params->getNumChildElements(), 1703);

    const auto* tree = xml->getChildElement (1);
    EXPECT_TRUE (tree->hasTagName ("mastertree"));
    for (auto* name : { "snaptree", "snp0", "snp1", "snp2", "snp3" })
        EXPECT_NE (tree->getChildByName (name), nullptr) << name;
}

TEST_F (StateDocumentTest, richRoundTripIntoASecondInstance)
{
    OrvexoAudioProcessor source;
    makeRich (source, random);
    const auto xml = stateOf (source);

    OrvexoAudioProcessor target;
    restore (target, *xml);

    // ASSERT ends the test at the first difference, which keeps one general fault from printing
    // 1703 messages.
    for (int i = 0; i < KvParamBase::numParameters; ++i)
        ASSERT_EQ (param (target, i), param (source, i)) << source.getParamIds()[i];

    EXPECT_TRUE (target.getMasterTree().isEquivalentTo (source.getMasterTree()));
    EXPECT_EQ (target.getSettings().presetName.toString(), "Rich");

    // Saving the restored state gives the same document again.
    EXPECT_TRUE (stateOf (target)->isEquivalentTo (xml.get(), false));
}

TEST_F (StateDocumentTest, versionAndTagRules)
{
    struct Case
    {
        const char* tag;
        const char* version; // nullptr: no attribute
        bool accepted;
    };
    // The lowest accepted version lies between 0.9 and 0.99998, which leaves room for a 1.0 that
    // was stored slightly too small. A missing version, or one that is not a number, is refused.
    const Case cases[] = {
        { "Orvexo", "1.033", true },  { "Orvexo", "0.99998", true }, { "Orvexo", "0.9", false },
        { "Orvexo", nullptr, false }, { "Other", "1.033", false },   { "Orvexo", "abc", false },
    };

    for (const auto& c : cases)
    {
        OrvexoAudioProcessor p;
        // Leaves an undo step behind, so that the canUndo check below proves that the restore
        // clears the history, for refused documents as well.
        p.getUndoManager().beginNewTransaction();
        p.setTreeProperty (p.getMasterTree(), juce::String ("Z_h"), 2);

        juce::XmlElement doc (c.tag);
        if (c.version != nullptr)
            doc.setAttribute ("pluginVersion", c.version);
        doc.setAttribute ("pname", "Changed");

        // No name is passed in, so "Changed" can only come from the document's pname.
        EXPECT_EQ (p.restoreStateFromXml (&doc, 0, {}), c.accepted) << c.tag << " " << (c.version ? c.version : "-");
        EXPECT_EQ (p.getSettings().presetName.toString(), c.accepted ? "Changed" : "Preset");
        EXPECT_FALSE (OrvexoProcessorTestSeam::firstRestorePending (p));
        EXPECT_FALSE (p.getUndoManager().canUndo());
    }
}

TEST_F (StateDocumentTest, presetNameRules)
{
    struct Case
    {
        const char* pname; // nullptr: no attribute
        const char* given;
        const char* expected;
    };
    // The name passed in counts only when the pname attribute is missing. In the second case the
    // attribute is there, so the result is "Preset" and not "file".
    const Case cases[] = { { "Bass", "file", "Bass" },
                           { "", "file", "Preset" },
                           { nullptr, "file", "file" },
                           { nullptr, "", "Preset" } };

    for (const auto& c : cases)
    {
        OrvexoAudioProcessor p;
        juce::XmlElement doc ("Orvexo");
        doc.setAttribute ("pluginVersion", 1.033);
        if (c.pname != nullptr)
            doc.setAttribute ("pname", c.pname);

        p.restoreStateFromXml (&doc, 0, c.given);
        EXPECT_EQ (p.getSettings().presetName.toString(), c.expected);
    }
}

TEST_F (StateDocumentTest, oldDocumentsGetTheFirstScaleRootMigrated)
{
    OrvexoAudioProcessor p;
    p.getModel().midiFx.scale.roots[0].root = 7;
    p.getModel().midiFx.scale.roots[0].rootShift = 1;

    // An older version number together with the two missing attributes makes a current document
    // look like one written before they existed.
    auto xml = stateOf (p);
    xml->setAttribute ("pluginVersion", 1.01);
    auto* snp0 = xml->getChildElement (1)->getChildByName ("snp0");
    snp0->removeAttribute ("J_C_b");
    snp0->removeAttribute ("J_C_c");

    // The migration reads the row-0 root the model holds when the tree arrives.
    OrvexoAudioProcessor target;
    target.getModel().midiFx.scale.roots[0].root = 7;
    target.getModel().midiFx.scale.roots[0].rootShift = 1;
    restore (target, *xml);

    const auto node = target.getMasterTree().getChildWithName ("snp0");
    // The document no longer carries this key, so the 7 has to come from the target's model.
    EXPECT_EQ ((int) node["J_C_b"], 7);
    EXPECT_EQ ((double) node["J_C_c"], 1.0);
}

TEST_F (StateDocumentTest, midiFxLockKeepsTheUnitsFromTheSecondLoadOn)
{
    OrvexoAudioProcessor other;
    makeRich (other, random);
    // The incoming document has its own lock off, so whatever is held back below is held back by
    // the receiving processor's lock.
    other.getMasterTree().setProperty ("Z_s", 0, nullptr);
    const auto incoming = stateOf (other);

    OrvexoAudioProcessor p;
    restore (p, *stateOf (p)); // uses up the first-restore exemption
    // Set after the first restore. Had it been set before, that restore would still have taken the
    // whole document.
    p.getMasterTree().setProperty ("Z_s", 1, nullptr);
    p.setParameterValue (1648, 20.0f);
    p.getMasterTree().setProperty ("H_Z_a", "FX:90", nullptr);
    p.getMasterTree().setProperty ("J_G_b", "mine", nullptr);

    std::vector<float> fxBefore;
    // Parameters 1645 to 1697 are the 53 values the lock protects in this test.
    for (int i = 1645; i <= 1697; ++i)
        fxBefore.push_back (param (p, i));
    // createCopy is needed because a plain ValueTree would refer to the live node, and the
    // comparison after the restore would then compare it with itself.
    const auto scaleBefore = p.getMasterTree().getChildWithName ("snp1").createCopy();

    restore (p, *incoming);

    for (int i = 1645; i <= 1697; ++i)
        EXPECT_EQ (param (p, i), fxBefore[(size_t) (i - 1645)]) << p.getParamIds()[i];
    EXPECT_EQ (p.getMasterTree()["H_Z_a"].toString(), "FX:90");
    EXPECT_EQ (p.getMasterTree()["J_G_b"].toString(), "mine");
    const auto scaleAfter = p.getMasterTree().getChildWithName ("snp1");
    // Walks over the keys that were there before, so it cannot notice a key the document added.
    // J_C_z is therefore checked on its own below.
    for (int k = 0; k < scaleBefore.getNumProperties(); ++k)
    {
        const auto key = scaleBefore.getPropertyName (k);
        EXPECT_EQ (scaleAfter[key], scaleBefore[key]) << key.toString();
    }
    EXPECT_EQ (scaleAfter["J_C_z"].toString(), ""); // the document's "Dorian-ish" did not come in
    // The document says 0, yet the lock stays on.
    EXPECT_GT ((double) p.getMasterTree()["Z_s"], 0.5);

    // The block part comes from the document.
    for (int i : { 12, 100, 1000, 1635 })
        EXPECT_EQ (param (p, i), param (other, i)) << p.getParamIds()[i];
}

// A host may save and restore on a thread of its own while its message thread is busy elsewhere (here:
// this thread, which runs the message loop and waits). Neither call may need the message loop.
TEST_F (StateDocumentTest, stateCallsOnAnotherThreadNeverWaitForTheMessageThread)
{
    OrvexoAudioProcessor p;
    // Block 2 gets snapshot 4, a value the model check at the end can recognise.
    p.setParameterValue (SnapshotNodes::blockSnapParam (2), 4.0f);

    std::atomic<bool> done { false };
    juce::MemoryBlock saved, again;
    // The lambda uses this thread's buffers by reference. They are not read here until join() has
    // returned.
    std::thread host (
        [&]
        {
            p.getStateInformation (saved);
            p.setStateInformation (saved.getData(), (int) saved.getSize());
            p.getStateInformation (again);
            done = true;
        });

    const auto end = juce::Time::getMillisecondCounter() + 5000;
    // Sleeps without dispatching messages, so a state call that posts to the message thread and
    // waits for an answer would never finish. After 5 seconds that counts as a failure.
    while (! done && juce::Time::getMillisecondCounter() < end)
        juce::Thread::sleep (1);

    // A thread that is stuck can be neither joined nor destroyed: join() would block forever, and
    // the destructor of a joinable std::thread ends the program. _Exit leaves at once without
    // running destructors, with a message and an error code.
    if (! done)
    {
        std::fprintf (stderr, "FAILED: the state calls wait for the message thread\n");
        std::_Exit (1);
    }

    host.join();
    // Saving, restoring and saving again must give the same bytes, not merely an equivalent
    // document.
    EXPECT_TRUE (again == saved);
    EXPECT_EQ (p.getModel().blocks[2].currentUnit, 4);
}

TEST_F (StateDocumentTest, lockRules)
{
    OrvexoAudioProcessor source;
    source.getMasterTree().setProperty ("Z_s", 1, nullptr);
    const auto lockedDoc = stateOf (source);

    // First restore: exactly the document, its lock included.
    OrvexoAudioProcessor first;
    restore (first, *lockedDoc);
    EXPECT_GT ((double) first.getMasterTree()["Z_s"], 0.5);

    // Later restore with the lock off: the document's lock does not switch it on.
    OrvexoAudioProcessor later;
    // Restoring its own state uses up the first restore, so the next one follows the rules for
    // later loads.
    restore (later, *stateOf (later));
    restore (later, *lockedDoc);
    EXPECT_LT ((double) later.getMasterTree()["Z_s"], 0.5);

    // The setting is written only where the document says otherwise: a document without it, loaded
    // again and again with the lock off, comes back without it.
    OrvexoAudioProcessor plain;
    const auto plainDoc = stateOf (plain);
    restore (plain, *plainDoc);
    restore (plain, *plainDoc);
    EXPECT_FALSE (plain.getMasterTree().hasProperty ("Z_s"));
}

TEST_F (StateDocumentTest, modelFollowsTheRestoredState)
{
    // A value equal to what the parameter already holds is not notified by JUCE; the model must still
    // end up with the document's value.
    OrvexoAudioProcessor source;
    source.setParameterValue (0, 1.0f);
    const auto xml = stateOf (source);

    OrvexoAudioProcessor target;
    target.setParameterValue (0, 1.0f);
    // Writes the model directly, so the parameter keeps its 1 and no notification is due when the
    // document brings the same value.
    target.getModel().mainMode = 0; // out of step with the parameter
    restore (target, *xml);
    EXPECT_EQ (target.getModel().mainMode, 1);
}

// 2,000 mutated restores in all, in shards of their own seed, so that a parallel run spreads them over
// the cores instead of one test taking minutes of a Debug build.
constexpr int hostileShards = 8;
// Multiplied by the number of shards this gives the total: 8 x 250 = 2,000.
constexpr int hostileRoundsPerShard = 250;

struct HostileStateRounds : testing::TestWithParam<int>
{
    juce::Random random { 1234 }; // the same rich document in every shard; the mutations differ
};

TEST_P (HostileStateRounds, hostileDocumentsNeverCrashOrLeaveTheRanges)
{
    OrvexoAudioProcessor source;
    makeRich (source, random);
    const auto rich = stateOf (source);
    const auto text = rich->toString();
    // Reseeded only after the document is built, so shards 0 to 7 share the document and mutate it
    // with seeds 1234 to 1241.
    random.setSeed (1234 + GetParam());

    // One target serves all rounds of a shard, so each restore meets whatever the previous
    // document left behind.
    OrvexoAudioProcessor target;
    // Without this the blocks below would take the unprepared path, which plays nothing.
    target.prepareToPlay (48000.0, 256);
    juce::AudioBuffer<float> audio (2, 256);

    // Nine texts, matching the nextInt (9) in the three places that pick one. A text added here is
    // not used until those are raised too.
    const char* nasty[] = { "1e9", "-7", "abc", "", "nan", "inf", "-1e30", "3.5", "99999999999" };
    std::vector<juce::XmlElement*> elements;

    for (int round = 0; round < hostileRoundsPerShard; ++round)
    {
        // Parsed anew in each round, so mutations do not pile up and a failure depends on one
        // document plus the state before it.
        auto doc = juce::parseXML (text);
        ASSERT_NE (doc, nullptr);

        // The pointers belong to the previous round's document, which has already been destroyed.
        elements.clear();
        // A std::function can call itself through the captured reference, which a lambda held in
        // an auto variable could not do this simply.
        std::function<void (juce::XmlElement&)> collect = [&] (juce::XmlElement& e)
        {
            elements.push_back (&e);
            for (auto* child : e.getChildIterator())
                collect (*child);
        };
        collect (*doc);

        for (int m = 0; m < 8; ++m)
        {
            auto* e = elements[(size_t) random.nextInt ((int) elements.size())];
            switch (random.nextInt (4))
            {
                case 0:
                    // nextInt needs a limit above 0, so elements without attributes are passed
                    // over.
                    if (e->getNumAttributes() > 0)
                        e->setAttribute (e->getAttributeName (random.nextInt (e->getNumAttributes())),
                                         nasty[random.nextInt (9)]);
                    break;
                case 1:
                    // Adds a near miss of a real key beside the original: I_f5 with 12 appended
                    // becomes I_f512, far beyond the last cell.
                    if (e->getNumAttributes() > 0)
                        e->setAttribute (e->getAttributeName (random.nextInt (e->getNumAttributes()))
                                             + juce::String (random.nextInt (100)),
                                         nasty[random.nextInt (9)]);
                    break;
                case 2:
                    // The root keeps its tag, since a renamed root would be refused at once and
                    // the round would test little. The new names run from snp-5 to snp14, on both
                    // sides of the valid numbers.
                    if (e != doc.get())
                        e->setTagName ("snp" + juce::String (random.nextInt (20) - 5));
                    break;
                default:
                    // Cell numbers from -50 to 149, where 0 to 63 are in use.
                    e->setAttribute ("I_f" + juce::String (random.nextInt (200) - 50), nasty[random.nextInt (9)]);
                    break;
            }
        }

        // The result is ignored because a mutated version may rightly lead to a refusal. What
        // matters is the state that remains.
        target.restoreStateFromXml (doc.get(), 0, {});

        juce::MidiBuffer midi;
        // Plays a block on the restored state, so that bad values which only do harm during
        // playback come to light as well.
        target.processBlock (audio, midi);
    }

    // Checked once after the last round, on what all restores together have left.
    for (int i = 0; i < KvParamBase::numParameters; ++i)
    {
        const auto range = target.getParamProfile().getRange (i);
        const auto value = param (target, i);
        ASSERT_TRUE (std::isfinite (value)) << target.getParamIds()[i];
        ASSERT_GE (value, range.start) << target.getParamIds()[i];
        ASSERT_LE (value, range.end) << target.getParamIds()[i];
    }
}

// The end of testing::Range is not included, so the shards are 0 to 7.
INSTANTIATE_TEST_SUITE_P (StateDocumentTest, HostileStateRounds, testing::Range (0, hostileShards));

TEST_F (StateDocumentTest, hostStateIsTheSameDocumentAsThePresetOne)
{
    OrvexoAudioProcessor p;
    makeRich (p, random);
    // Line breaks, tabs, quotes, angle brackets and ampersands must be escaped in an XML
    // attribute, and the two UTF-8 characters take more than one byte each.
    p.getMasterTree().setProperty ("J_G_b",
                                   juce::String::fromUTF8 ("line one\nline \"two\" <&> \xc3\xa9\xe2\x99\xab\ttab"),
                                   nullptr);
    p.getSettings().presetName = juce::String::fromUTF8 ("Caf\xc3\xa9 & \"friends\"");

    const auto fromHostState = stateOf (p);
    const auto preset = p.createStateXml ({});
    ASSERT_NE (fromHostState, nullptr);
    // With false the order of attributes counts too, so both routes have to write them alike.
    EXPECT_TRUE (fromHostState->isEquivalentTo (&preset, false));
    // Two documents could agree and both be wrong, so the text is also compared with the tree
    // itself.
    EXPECT_EQ (fromHostState->getChildByName ("mastertree")->getStringAttribute ("J_G_b"),
               p.getMasterTree()["J_G_b"].toString());
}

TEST_F (StateDocumentTest, blobsTheParserCannotBeTrustedWithAreIgnored)
{
    OrvexoAudioProcessor source;
    source.getSettings().presetName = "Loaded";
    // Written without the XML declaration, because that has to stand first and one case puts a
    // DOCTYPE in front of the text.
    const auto text = source.createStateXml ({}).toString (juce::XmlElement::TextFormat().withoutHeader());
    // Inserts the extra text just before the root's closing tag, which makes it the last content
    // of an otherwise valid document.
    const auto withInside = [&text] (const juce::String& extra)
    { return text.replace ("</Orvexo>", extra + "</Orvexo>"); };
    const auto deep = nestedElements (stackBreakingDepth);

    struct Case
    {
        const char* what;
        juce::String document;
        bool loaded;
    };

    // The same deep markup is accepted inside a comment and refused as real elements, so counting
    // angle brackets would not be enough. In the last case the whole document is refused; it is
    // not loaded with the entity left out.
    const Case cases[] = {
        { "the document itself", text, true },
        { "deep markup inside a comment", withInside ("<!--" + deep + "-->"), true },
        { "nested too deep for the parser", withInside (deep), false },
        { "an instruction before text, on which the parser never ends", withInside ("<x><?pi?>text</x>"), false },
        { "a DOCTYPE whose entity names the preset",
          "<!DOCTYPE Orvexo [<!ENTITY n \"Entity\">]>" + text.replace ("pname=\"Loaded\"", "pname=\"&n;\""),
          false },
    };

    for (const auto& c : cases)
    {
        OrvexoAudioProcessor p;
        p.getSettings().presetName = "Before";

        juce::MemoryBlock blob;
        juce::MemoryOutputStream out (blob, false);
        // The blob is put together by hand, as marker, length in bytes, text and closing zero,
        // because copyXmlToBinary needs an XmlElement and some of these texts must never be
        // parsed.
        out.writeInt (0x21324356);
        out.writeInt ((int) c.document.getNumBytesAsUTF8());
        out << c.document;
        out.writeByte (0);
        // A MemoryOutputStream may reserve more than it has written. Flushing trims the block, so
        // getSize() below gives the true length.
        out.flush();

        {
            // The inner braces end the watchdog right after the call, so it covers nothing but
            // setStateInformation.
            const HangWatchdog watchdog (juce::String ("setStateInformation with ") + c.what);
            p.setStateInformation (blob.getData(), (int) blob.getSize());
        }

        // A refused blob is no document: not even the end steps run.
        EXPECT_EQ (p.getSettings().presetName.toString(), c.loaded ? "Loaded" : "Before") << c.what;
        // Unlike a document refused for its tag or version, a refused blob does not use up the
        // first restore.
        EXPECT_EQ (OrvexoProcessorTestSeam::firstRestorePending (p), ! c.loaded) << c.what;
    }
}
