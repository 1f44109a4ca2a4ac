// Compares two folders of PNG screenshots, pixel by pixel: lists each image found in only one folder
// and each pair that differs (its size, or the count of differing pixels, their bounding box and the
// largest difference of one channel). Pictures are matched by their path below the folder. Exits 0
// when every pair is identical and no image is missing, 1 when any differ, 2 on bad arguments.
// Run by hand: ./ScreenshotCompare <before folder> <after folder> [tolerance]
// (tolerance: a channel difference up to this counts as equal; 0 by default)
#include <juce_graphics/juce_graphics.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>

namespace
{
std::map<juce::String, juce::File> pngsBelow (const juce::File& folder)
{
    std::map<juce::String, juce::File> found;
    for (const auto& entry : juce::RangedDirectoryIterator (folder, true, "*.png", juce::File::findFiles))
        found[entry.getFile().getRelativePathFrom (folder)] = entry.getFile();
    return found;
}

struct Difference
{
    int pixels = 0, maxChannel = 0;
    juce::Rectangle<int> box;
};

Difference compare (const juce::Image& a, const juce::Image& b, int tolerance)
{
    Difference d;
    const juce::Image::BitmapData da (a, juce::Image::BitmapData::readOnly);
    const juce::Image::BitmapData db (b, juce::Image::BitmapData::readOnly);
    int left = a.getWidth(), top = a.getHeight(), right = -1, bottom = -1;

    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
        {
            const auto pa = da.getPixelColour (x, y).getARGB();
            const auto pb = db.getPixelColour (x, y).getARGB();
            int channel = 0;
            for (int shift = 0; shift < 32; shift += 8)
                channel = std::max (channel, std::abs ((int) ((pa >> shift) & 0xff) - (int) ((pb >> shift) & 0xff)));

            if (channel <= tolerance)
                continue;

            ++d.pixels;
            d.maxChannel = std::max (d.maxChannel, channel);
            left = std::min (left, x);
            top = std::min (top, y);
            right = std::max (right, x);
            bottom = std::max (bottom, y);
        }

    if (d.pixels > 0)
        d.box = { left, top, right - left + 1, bottom - top + 1 };
    return d;
}
} // namespace

int main (int argc, char** argv)
{
    if (argc < 3)
    {
        std::fprintf (stderr, "usage: %s <before folder> <after folder> [tolerance]\n", argv[0]);
        return 2;
    }

    const juce::File before (juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]));
    const juce::File after (juce::File::getCurrentWorkingDirectory().getChildFile (argv[2]));
    const int tolerance = argc > 3 ? std::max (0, std::atoi (argv[3])) : 0;

    for (const auto& folder : { before, after })
        if (! folder.isDirectory())
        {
            std::fprintf (stderr, "not a folder: %s\n", folder.getFullPathName().toRawUTF8());
            return 2;
        }

    const auto left = pngsBelow (before);
    const auto right = pngsBelow (after);
    int onlyOne = 0, differing = 0, same = 0;

    for (const auto& [name, file] : left)
        if (right.count (name) == 0)
        {
            std::printf ("only in %s: %s\n", argv[1], name.toRawUTF8());
            ++onlyOne;
        }
    for (const auto& [name, file] : right)
        if (left.count (name) == 0)
        {
            std::printf ("only in %s: %s\n", argv[2], name.toRawUTF8());
            ++onlyOne;
        }

    for (const auto& [name, fileA] : left)
    {
        const auto match = right.find (name);
        if (match == right.end())
            continue;

        const auto a = juce::ImageFileFormat::loadFrom (fileA);
        const auto b = juce::ImageFileFormat::loadFrom (match->second);
        if (! a.isValid() || ! b.isValid())
        {
            std::printf ("unreadable: %s\n", name.toRawUTF8());
            ++differing;
            continue;
        }
        if (a.getBounds() != b.getBounds())
        {
            std::printf ("differs: %s  size %dx%d vs %dx%d\n",
                         name.toRawUTF8(),
                         a.getWidth(),
                         a.getHeight(),
                         b.getWidth(),
                         b.getHeight());
            ++differing;
            continue;
        }

        const auto d = compare (a, b, tolerance);
        if (d.pixels == 0)
        {
            ++same;
            continue;
        }

        std::printf ("differs: %s  %d pixels, box x %d y %d w %d h %d, max channel difference %d\n",
                     name.toRawUTF8(),
                     d.pixels,
                     d.box.getX(),
                     d.box.getY(),
                     d.box.getWidth(),
                     d.box.getHeight(),
                     d.maxChannel);
        ++differing;
    }

    std::printf ("%d identical, %d differ, %d in one folder only\n", same, differing, onlyOne);
    return differing + onlyOne > 0 ? 1 : 0;
}
