/*
 * Tests three steps that come before or around JUCE's XML parser: the nesting check on raw text,
 * the unwrapping of binary host state, and the reading of files up to a size bound. The first test
 * runs a table of texts through isSafeToParse and gives the accepted ones to JUCE as well, so the
 * check is held against the parser's own result. The second builds binary blocks by hand next to
 * one from copyXmlToBinary. The third fills a temporary folder with files, links and a pipe and
 * reads them under a watchdog.
 */
#include <gtest/gtest.h>

#include <juce_audio_processors/juce_audio_processors.h>

#include "processor/UntrustedXml.h"
#include "support/HostileFiles.h"

#include <string>

namespace
{
// No tag is closed, so the count is also the depth the text reaches when read as markup: 3 gives
// "<a><a><a>", three levels deep.
juce::String openTags (int count) { return juce::String::repeatedString ("<a>", count); }

// Counts the element itself plus its deepest child, so a leaf gives 1 and <r><a><b/></a></r> gives
// 3. JUCE keeps text as child elements, so text adds a level too.
int elementDepth (const juce::XmlElement& e)
{
    int deepest = 0;
    for (auto* child : e.getChildIterator())
        deepest = juce::jmax (deepest, elementDepth (*child));
    return 1 + deepest;
}

// Lays out a number, a length, the text and a closing zero: "<r/>" takes 4 + 4 + 4 + 1 = 13 bytes.
// statedLength is written as given, whatever the text's real size, so a case can state too few
// bytes, none or a negative count.
juce::MemoryBlock wrapped (const std::string& text, int statedLength)
{
    juce::MemoryBlock block;
    juce::MemoryOutputStream out (block, false);
    out.writeInt (0x21324356);
    out.writeInt (statedLength);
    out.write (text.data(), text.size());
    out.writeByte (0);
    // Trims the block to the bytes written. The stream may have grown it further, and the return
    // value is made before the stream's destructor runs.
    out.flush();
    return block;
}

// Owns its folder for one test; the destructor also runs when an ASSERT leaves the test early.
// Deleting does not follow links, so a link's target outside the folder stays.
struct UntrustedFolder
{
    UntrustedFolder() { root.createDirectory(); }
    ~UntrustedFolder() { root.deleteRecursively(); }
    juce::File root = juce::File::getSpecialLocation (juce::File::tempDirectory)
                          .getNonexistentChildFile ("orvexo-untrusted", "", false);
};
} // namespace

TEST (UntrustedXml, nestingIsCountedAsTheParserReadsTheText)
{
    struct Case
    {
        const char* what;
        // A std::string can hold a zero byte inside the text, which one case needs; a plain C
        // string would end there.
        std::string text;
        bool safe;
    };

    // Far past the limit of 64, so a verdict turns to false as soon as these tags are counted as
    // markup.
    const auto deep = openTags (1000).toStdString();
    // An element passed as inner lies one level below the innermost: 63 levels with <b/> make 64
    // and pass, 64 levels with <b /> make 65 and do not.
    const auto nested = [] (int levels, const char* inner = "")
    { return nestedElements (levels, inner).toStdString(); };

    // A closing tag takes one level off whatever its name, so the 5000 siblings stay at depth 3.
    // The entity cases turn on where a value ends: in <r a="&#x" b=">, once the entity has taken
    // the quote after &#x, the quote after b= closes the value, the > closes the tag, and the 1000
    // tags behind it are markup instead of value.
    const Case cases[] = {
        { "a flat document", "<?xml version=\"1.0\"?>\n<r a=\"1\"><b/><c x='2'></c>text</r>", true },
        { "as deep as allowed", nested (64), true },
        { "one level deeper", nested (65), false },
        { "a self-closing element at the limit", nested (63, "<b/>"), true },
        { "a self-closing element one level deeper", nested (64, "<b />"), false },
        { "siblings do not add up",
          "<r>" + juce::String::repeatedString ("<a><b/></a>", 5000).toStdString() + "</r>",
          true },
        { "close tags are not matched by name", "<r><a><b></x></y><c/></z>", true },
        { "the parser's own depth case", nested (stackBreakingDepth), false },
        { "markup in a comment", "<r><!--" + deep + "--></r>", true },
        { "markup in a comment before the root", "<!--" + deep + "-->\n<r/>", true },
        { "markup in a comment inside a tag", "<r <!-- > " + deep + " --> b=\"1\"/>", true },
        { "markup in CDATA", "<r><![CDATA[" + deep + "]]></r>", true },
        { "markup in a processing instruction", "<?xml version=\"1.0\"?><?pi " + deep + "?><r/>", true },
        { "'<' and '>' in attribute values", "<r a=\"" + deep + "\" b='>>'/>", true },
        { "the other quote inside a value", "<r a=\"it's <a>\" b='say \"<b>\"'>" + nested (3) + "</r>", true },
        { "named and numeric entities", "<r a=\"&lt;&GT;&amp;&#60;&#x3C;\">&lt;a&gt;&#x3c;&quot;&apos;</r>", true },
        { "what follows the root is never read", "<r/>" + deep, true },
        { "what follows a zero byte is never read", std::string ("<r>\0", 4) + deep, true },
        { "a document cut short within the limit", openTags (10).toStdString(), true },
        { "a document cut short below the limit", deep, false },
        { "no document at all", "just text", true },
        { "nothing", "", true },
        { "a DOCTYPE, whose entities expand into markup",
          "<!DOCTYPE r [<!ENTITY e \"" + nested (3) + "\">]><r>&e;</r>",
          false },
        { "a DOCTYPE naming an outside file", "<!DOCTYPE r SYSTEM \"/dev/zero\"><r a=\"&e;\"/>", false },
        { "an unknown entity whose name is markup", "<r>&" + deep + ";</r>", false },
        { "a numeric entity that eats the closing quote", "<r a=\"&#x\" b=\">" + deep + "\"/>", false },
        { "an unknown entity that runs past the quote", "<r a=\"&x\" b=';\">" + deep + "'/>", false },
        { "an unquoted value", "<r a=1>" + deep, false },
        { "an instruction before text in an element", "<r><?pi?>text</r>", false },
        { "a character no tag may hold", "<r \x01 a=\"1\">" + deep, false },
        { "a name with a letter beyond ASCII", "<r\xc3\xa9 a=\"1\">" + deep, false },
        { "a tag without a name", "<r><>" + deep, false },
    };

    for (const auto& c : cases)
    {
        EXPECT_EQ (UntrustedXml::isSafeToParse (c.text.data(), c.text.size()), c.safe) << c.what;

        // What passes, JUCE reads within the limit.
        if (c.safe)
        {
            const auto xml = juce::parseXML (juce::String::fromUTF8 (c.text.data(), (int) c.text.size()));
            // A null result is fine here: passing the check promises a bounded depth, not a
            // well-formed document.
            EXPECT_TRUE (xml == nullptr || elementDepth (*xml) <= UntrustedXml::maxDepth) << c.what;
        }
    }

    // Refused text never reaches the parser; passed text parses as JUCE parses it.
    EXPECT_EQ (UntrustedXml::parse (nestedElements (stackBreakingDepth)), nullptr);
    const auto xml = UntrustedXml::parse ("<r a=\"&lt;1\"><b/></r>");
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getStringAttribute ("a"), "<1");
    EXPECT_EQ (xml->getNumChildElements(), 1);
}

TEST (UntrustedXml, hostBlobsAreCheckedAsTheyWouldBeUnwrapped)
{
    juce::XmlElement state ("Orvexo");
    // These characters must be escaped on writing and decoded on reading; the comparison with the
    // restored state at the end would show a loss.
    state.setAttribute ("pname", "<&>");
    state.createNewChildElement ("mainparams")->createNewChildElement ("PARAM")->setAttribute ("id", "A_a");
    juce::MemoryBlock real;
    juce::AudioProcessor::copyXmlToBinary (state, real);

    const auto deep = nestedElements (stackBreakingDepth).toStdString();
    const auto good = wrapped ("<r/>" + deep, 4); // only the stated length is text
    // The stated length covers the whole text here, so the depth is what gets it refused.
    const auto bad = wrapped (deep, (int) deep.size());
    // The same text passes in the block with a stated length of 4, so the length alone decides
    // here and in the next block.
    const auto negative = wrapped ("<r/>", -1);
    const auto empty = wrapped ("<r/>", 0);
    const char notWrapped[] = "<Orvexo pluginVersion=\"1.033\"/>";

    struct Case
    {
        const char* what;
        // Borrowed from the blocks above, which must outlive the table.
        const void* data;
        int size;
        bool document;
    };

    // The eight-byte case takes just the two leading integers of a block that is accepted at full
    // size, so nothing but the missing text can make it fail.
    const Case cases[] = {
        { "a wrapped state", real.getData(), (int) real.getSize(), true },
        { "deep text after the stated length", good.getData(), (int) good.getSize(), true },
        { "a deep document", bad.getData(), (int) bad.getSize(), false },
        { "a length below zero", negative.getData(), (int) negative.getSize(), false },
        { "a length of zero", empty.getData(), (int) empty.getSize(), false },
        { "text that is not wrapped", notWrapped, (int) sizeof (notWrapped), false },
        { "too short for the header", real.getData(), 8, false },
        { "no data", nullptr, 0, false },
    };

    for (const auto& c : cases)
    {
        const auto xml = UntrustedXml::fromBinary (c.data, c.size);
        EXPECT_EQ (xml != nullptr, c.document) << c.what;
    }

    const auto restored = UntrustedXml::fromBinary (real.getData(), (int) real.getSize());
    ASSERT_NE (restored, nullptr);
    // With false, the attributes must also come back in the same order.
    EXPECT_TRUE (restored->isEquivalentTo (&state, false));
}

TEST (UntrustedXml, onlyRegularFilesOfBoundedSizeAreRead)
{
    UntrustedFolder folder;
    const auto dir = folder.root;

    const auto plain = dir.getChildFile ("plain.xml");
    ASSERT_TRUE (plain.replaceWithText ("<r/>"));
    ASSERT_TRUE (dir.getChildFile ("empty.xml").create());
    ASSERT_TRUE (dir.getChildFile ("folder").createDirectory());
    // Opening a pipe for reading waits for a writer, and /dev/zero has no end, so the file's kind
    // has to be known before it is opened.
    ASSERT_TRUE (makeNamedPipe (dir.getChildFile ("pipe.xml")));
    ASSERT_TRUE (makeLink (dir.getChildFile ("zero.xml"), "/dev/zero"));
    ASSERT_TRUE (makeLink (dir.getChildFile ("link.xml"), "plain.xml"));
    ASSERT_TRUE (makeLink (dir.getChildFile ("dangling.xml"), "nowhere.xml"));

    // The bound is inclusive: with a limit of 100, 100 bytes are read and 101 are refused.
    const auto atBound = dir.getChildFile ("at-bound.xml");
    const auto overBound = dir.getChildFile ("over-bound.xml");
    ASSERT_TRUE (atBound.replaceWithText (juce::String::repeatedString ("x", 100)));
    ASSERT_TRUE (overBound.replaceWithText (juce::String::repeatedString ("x", 101)));

    // UTF-16 with its byte order mark, as JUCE reads it.
    const auto utf16 = dir.getChildFile ("utf16.xml");
    {
        // The inner scope closes the stream, so the bytes are on disk before the file is read.
        // writeShort puts the low byte first, which matches the mark ff fe.
        juce::FileOutputStream out (utf16);
        out.writeByte ((char) 0xff);
        out.writeByte ((char) 0xfe);
        for (auto c : juce::String ("<r/>"))
            out.writeShort ((short) c);
    }

    struct Case
    {
        const char* name;
        // Differs from read in one case: over-bound.xml is a regular file but too long.
        bool regular;
        bool read;
        // Null skips the comparison of the content.
        const char* text;
    };

    const Case cases[] = {
        { "plain.xml", true, true, "<r/>" },      { "empty.xml", true, true, "" },
        { "link.xml", true, true, "<r/>" },       { "utf16.xml", true, true, "<r/>" },
        { "at-bound.xml", true, true, nullptr },  { "over-bound.xml", true, false, nullptr },
        { "folder", false, false, nullptr },      { "pipe.xml", false, false, nullptr },
        { "zero.xml", false, false, nullptr },    { "dangling.xml", false, false, nullptr },
        { "missing.xml", false, false, nullptr },
    };

    for (const auto& c : cases)
    {
        const auto file = dir.getChildFile (c.name);
        // A marker that shows whether readText wrote to its output. A refused file must leave it
        // alone, while the empty file counts as read and must replace it with "".
        juce::String text ("untouched");
        bool read = false;
        {
            const HangWatchdog watchdog ("reading " + juce::String (c.name));
            read = UntrustedXml::readText (file, 100, text);
        }
        EXPECT_EQ (UntrustedXml::isRegularFile (file), c.regular) << c.name;
        EXPECT_EQ (read, c.read) << c.name;
        if (! c.read)
        {
            EXPECT_EQ (text, "untouched") << c.name;
        }
        else if (c.text != nullptr)
        {
            EXPECT_EQ (text, c.text) << c.name;
        }
    }

    EXPECT_NE (UntrustedXml::parseFile (plain, 100), nullptr);
    // "<r/>" has four bytes, one more than this bound.
    EXPECT_EQ (UntrustedXml::parseFile (plain, 3), nullptr);
}
