#include "UntrustedXml.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#if ! JUCE_WINDOWS
    #include <fcntl.h>
    #include <sys/stat.h>
    #include <unistd.h>
#endif

namespace
{
/** Follows the control flow of juce::XmlDocument (7.0.5) without recursing: the parser reads exactly the
    markup this reads, so the depth counted here is the depth it will recurse to. Where the parser would
    stop on an error, or would read the text in a way this does not copy, the text is refused. */
class NestingScanner
{
public:
    NestingScanner (const char* text, size_t numBytes, int maxDepth) noexcept
        : p (text), end (text + numBytes), limit (maxDepth)
    {
    }

    bool isSafe() noexcept
    {
        // Before the root: whitespace, comments, processing instructions. Anything else up to the first
        // '<' is passed over (the parser gives up there; reading on is only more careful).
        for (;;)
        {
            if (! skipSpace())
                return true;
            if (peek() == '<')
                break;
            ++p;
        }

        // "<!DOCTYPE" and every other declaration.
        if (peek (1) == '!')
            return false;

        switch (readElementStart())
        {
            case Start::refused:
                return false;
            case Start::endOfText:
            case Start::closedItself:
                return true;
            case Start::opened:
                break;
        }

        return readContent();
    }

private:
    enum class Start
    {
        opened,
        closedItself,
        endOfText,
        refused
    };

    // A zero byte reads as the end, as in the parser; comparisons with literals stop at it by themselves.
    char peek (size_t ahead = 0) const noexcept { return ahead < (size_t) (end - p) ? p[ahead] : '\0'; }

    bool startsWith (const char* literal) const noexcept
    {
        for (size_t i = 0; literal[i] != '\0'; ++i)
            if (peek (i) != literal[i])
                return false;
        return true;
    }

    // The parser compares entity names ignoring case.
    bool startsWithIgnoringCase (const char* literal) const noexcept
    {
        const auto lower = [] (char c) { return c >= 'A' && c <= 'Z' ? (char) (c - 'A' + 'a') : c; };

        for (size_t i = 0; literal[i] != '\0'; ++i)
            if (lower (peek (i)) != literal[i])
                return false;
        return true;
    }

    /** Moves past the next occurrence of literal; false (at the end) when there is none. */
    bool skipPast (const char* literal) noexcept
    {
        for (; peek() != '\0'; ++p)
        {
            if (startsWith (literal))
            {
                p += std::strlen (literal);
                return true;
            }
        }
        return false;
    }

    static bool isSpace (char c) noexcept { return c == ' ' || (c >= 9 && c <= 13); }

    // The parser's identifier characters. Non-ASCII letters count for it too; here they do not, so a
    // name holding one is refused, which only errs on the careful side.
    static bool isNameChar (char c) noexcept
    {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-'
               || c == ':' || c == '.';
    }

    static bool isDigit (char c) noexcept { return c >= '0' && c <= '9'; }
    static bool isHexDigit (char c) noexcept { return isDigit (c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

    /** XmlDocument::skipNextWhiteSpace: whitespace, comments and processing instructions. False when the
        text ends, also inside an unterminated comment or instruction (the parser then stops too). */
    bool skipSpace() noexcept
    {
        skippedInstruction = false;

        for (;;)
        {
            while (isSpace (peek()))
                ++p;

            if (peek() == '\0')
                return false;

            if (startsWith ("<!--"))
            {
                p += 4;
                if (! skipPast ("-->"))
                    return false;
                continue;
            }

            if (startsWith ("<?"))
            {
                p += 2;
                if (! skipPast ("?>"))
                    return false;
                skippedInstruction = true;
                continue;
            }

            return true;
        }
    }

    void skipName() noexcept
    {
        while (isNameChar (peek()))
            ++p;
    }

    /** After '&': only the entities that expand to one character. The parser takes an unknown name up to
        the next ';' wherever that is (past a closing quote, through markup) and parses a name starting
        with '<' as elements, so anything else is refused. */
    bool readEntity() noexcept
    {
        ++p;

        for (auto* name : { "amp;", "quot;", "apos;", "lt;", "gt;" })
        {
            if (startsWithIgnoringCase (name))
            {
                p += std::strlen (name);
                return true;
            }
        }

        if (peek() != '#')
            return false;
        ++p;

        const bool hex = peek() == 'x' || peek() == 'X';
        if (hex)
            ++p;

        int digits = 0;
        while (hex ? isHexDigit (peek()) : isDigit (peek()))
        {
            ++p;
            ++digits;
        }

        if (digits == 0 || digits > (hex ? 8 : 12) || peek() != ';')
            return false;
        ++p;
        return true;
    }

    /** XmlDocument::readQuotedString, at the quote. */
    bool readQuoted() noexcept
    {
        const auto quote = peek();
        ++p;

        for (;;)
        {
            const auto c = peek();
            if (c == '\0')
                return false; // the parser reports unmatched quotes
            if (c == quote)
            {
                ++p;
                return true;
            }
            if (c == '&')
            {
                if (! readEntity())
                    return false;
                continue;
            }
            ++p;
        }
    }

    /** XmlDocument::readNextElement up to its children, at the '<'. */
    Start readElementStart() noexcept
    {
        // The parser recurses for this element whether or not it closes itself.
        if (depth + 1 > limit)
            return Start::refused;

        ++p;
        if (! isNameChar (peek()))
        {
            if (! skipSpace() || ! isNameChar (peek()))
                return Start::refused; // tag name missing
        }
        skipName();

        for (;;)
        {
            if (! skipSpace())
                return Start::endOfText;

            const auto c = peek();

            if (c == '/' && peek (1) == '>')
            {
                p += 2;
                return Start::closedItself;
            }

            if (c == '>')
            {
                ++p;
                ++depth;
                return Start::opened;
            }

            if (! isNameChar (c))
                return Start::refused;

            skipName();
            if (! skipSpace() || peek() != '=')
                return Start::refused;
            ++p;
            // The parser ends the element, unopened, at a value without quotes.
            if (! skipSpace() || (peek() != '"' && peek() != '\''))
                return Start::refused;
            if (! readQuoted())
                return Start::refused;
        }
    }

    /** XmlDocument::readChildElements, looped instead of recursed; returns when the root closes. */
    bool readContent() noexcept
    {
        for (;;)
        {
            if (! skipSpace())
                return true; // unmatched tags: the parser unwinds

            // The parser reads a character block from where its whitespace skip began, and stops that
            // block at an instruction's '<': an instruction before text makes it loop for ever.
            if (skippedInstruction && peek() != '<')
                return false;

            if (peek() == '<')
            {
                if (peek (1) == '/')
                {
                    // Any close tag ends the innermost element; its name is not compared.
                    p += 2;
                    if (! skipPast (">"))
                        return true; // each level then meets this close tag again and ends
                    if (--depth == 0)
                        return true;
                    continue;
                }

                if (peek (1) == '!' && startsWith ("<![CDATA["))
                {
                    p += 9;
                    if (! skipPast ("]]>"))
                        return true;
                    continue;
                }

                switch (readElementStart())
                {
                    case Start::refused:
                        return false;
                    case Start::endOfText:
                        return true;
                    case Start::opened:
                    case Start::closedItself:
                        continue;
                }
            }

            // A character block, up to the next tag; comments inside it are skipped.
            for (;;)
            {
                const auto c = peek();

                if (c == '\0')
                    return true;

                if (c == '<')
                {
                    if (! startsWith ("<!--"))
                        break;
                    p += 4;
                    if (! skipPast ("-->"))
                        return true;
                    continue;
                }

                if (c == '&')
                {
                    if (! readEntity())
                        return false;
                    continue;
                }

                ++p;
            }
        }
    }

    const char* p;
    const char* const end;
    const int limit;
    int depth = 0;
    bool skippedInstruction = false;
};

constexpr juce::uint32 binaryXmlMagic = 0x21324356; // "VC2!", as copyXmlToBinary writes it

#if JUCE_WINDOWS
std::filesystem::path nativePath (const juce::File& file)
{
    return std::filesystem::path (file.getFullPathName().toWideCharPointer());
}
#endif
} // namespace

bool UntrustedXml::isSafeToParse (const char* utf8, size_t numBytes, int maxDepthToAllow) noexcept
{
    if (utf8 == nullptr)
        return true;

    return NestingScanner (utf8, numBytes, maxDepthToAllow).isSafe();
}

bool UntrustedXml::isSafeToParse (const juce::String& text, int maxDepthToAllow) noexcept
{
    return isSafeToParse (text.toRawUTF8(), text.getNumBytesAsUTF8(), maxDepthToAllow);
}

std::unique_ptr<juce::XmlElement> UntrustedXml::parse (const juce::String& text)
{
    if (! isSafeToParse (text))
        return nullptr;

    return juce::parseXML (text);
}

std::unique_ptr<juce::XmlElement> UntrustedXml::parseFile (const juce::File& file, juce::int64 maxBytes)
{
    juce::String text;

    if (! readText (file, maxBytes, text))
        return nullptr;

    return parse (text);
}

std::unique_ptr<juce::XmlElement> UntrustedXml::fromBinary (const void* data, int sizeInBytes)
{
    // The same tests getXmlFromBinary makes, so the text checked is the text it would parse.
    if (data == nullptr || sizeInBytes <= 8 || juce::ByteOrder::littleEndianInt (data) != binaryXmlMagic)
        return nullptr;

    const auto textLength = (int) juce::ByteOrder::littleEndianInt (juce::addBytesToPointer (data, 4));

    if (textLength <= 0)
        return nullptr;

    const auto* text = static_cast<const char*> (data) + 8;

    if (! isSafeToParse (text, (size_t) juce::jmin (sizeInBytes - 8, textLength)))
        return nullptr;

    return juce::AudioProcessor::getXmlFromBinary (data, sizeInBytes);
}

bool UntrustedXml::readText (const juce::File& file, juce::int64 maxBytes, juce::String& text)
{
    if (file == juce::File() || maxBytes < 0)
        return false;

    juce::MemoryBlock data;

#if JUCE_WINDOWS
    if (! isRegularFile (file) || file.getSize() > maxBytes)
        return false;

    juce::FileInputStream in (file);

    if (! in.openedOk())
        return false;

    in.readIntoMemoryBlock (data, maxBytes + 1);
#else
    // Not blocking: opening a pipe for reading would wait for a writer. The checks are made on what was
    // opened, so a file swapped for a pipe in between is caught too.
    const int fd = ::open (file.getFullPathName().toRawUTF8(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);

    if (fd < 0)
        return false;

    struct stat info
    {
    };

    if (::fstat (fd, &info) != 0 || ! S_ISREG (info.st_mode) || info.st_size > maxBytes)
    {
        ::close (fd);
        return false;
    }

    // A file that grows while it is read stops one byte past the bound, and is refused below.
    data.setSize ((size_t) info.st_size + 1);
    size_t done = 0;

    for (;;)
    {
        if (done == data.getSize())
        {
            if ((juce::int64) done > maxBytes)
                break;
            data.setSize (juce::jmin ((size_t) maxBytes + 1, done * 2 + 1));
        }

        const auto got = ::read (fd, static_cast<char*> (data.getData()) + done, data.getSize() - done);

        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
        {
            if (got < 0)
            {
                ::close (fd);
                return false;
            }
            break;
        }
        done += (size_t) got;
    }

    ::close (fd);
    data.setSize (done);
#endif

    if ((juce::int64) data.getSize() > maxBytes)
        return false;

    text = juce::String::createStringFromData (data.getData(), (int) data.getSize());
    return true;
}

bool UntrustedXml::isRegularFile (const juce::File& file)
{
    if (file == juce::File())
        return false;

    std::error_code error;
#if JUCE_WINDOWS
    return std::filesystem::is_regular_file (nativePath (file), error);
#else
    return std::filesystem::is_regular_file (file.getFullPathName().toStdString(), error);
#endif
}
