// JUCE's PNG and JPEG formats as the Windows builds have them, on the image-codec stand-in: nothing is
// decoded and nothing is written, and neither crashes. The plug-in decodes no images; this is what any
// code that tried would get.
#include <gtest/gtest.h>

#include <juce_graphics/juce_graphics.h>

namespace
{
// A valid 1x1 PNG and the start of a JFIF file.
const unsigned char pngFile[] = { 0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48,
                                  0x44, 0x52, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x08, 0x06, 0x00, 0x00,
                                  0x00, 0x1f, 0x15, 0xc4, 0x89, 0x00, 0x00, 0x00, 0x0a, 0x49, 0x44, 0x41, 0x54, 0x78,
                                  0x9c, 0x63, 0x00, 0x01, 0x00, 0x00, 0x05, 0x00, 0x01, 0x0d, 0x0a, 0x2d, 0xb4, 0x00,
                                  0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82 };
const unsigned char jpegFile[] = { 0xff, 0xd8, 0xff, 0xe0, 0x00, 0x10, 0x4a, 0x46, 0x49, 0x46, 0x00, 0x01, 0x01, 0x00,
                                   0x00, 0x01, 0x00, 0x01, 0x00, 0x00, 0xff, 0xdb, 0x00, 0x43, 0x00, 0xff, 0xd9 };

juce::Image someImage()
{
    juce::Image image (juce::Image::RGB, 16, 8, true);
    image.setPixelAt (3, 4, juce::Colours::orange);
    return image;
}
} // namespace

TEST (ImageCodecStandIn, pngDecodesToANullImageAndItsWriteFails)
{
    juce::PNGImageFormat png;
    juce::MemoryInputStream in (pngFile, sizeof (pngFile), false);
    ASSERT_TRUE (png.canUnderstand (in));
    in.setPosition (0);
    EXPECT_TRUE (png.decodeImage (in).isNull());
    EXPECT_TRUE (juce::ImageFileFormat::loadFrom (pngFile, sizeof (pngFile)).isNull());

    juce::MemoryOutputStream out;
    EXPECT_FALSE (png.writeImageToStream (someImage(), out));
    EXPECT_EQ (out.getDataSize(), 0u);
}

TEST (ImageCodecStandIn, jpegDecodesToANullImageAndItsWriteGivesNoBytes)
{
    juce::JPEGImageFormat jpeg;
    juce::MemoryInputStream in (jpegFile, sizeof (jpegFile), false);
    ASSERT_TRUE (jpeg.canUnderstand (in));
    in.setPosition (0);
    EXPECT_TRUE (jpeg.decodeImage (in).isNull());
    EXPECT_TRUE (juce::ImageFileFormat::loadFrom (jpegFile, sizeof (jpegFile)).isNull());

    // JUCE 7.0.5's JPEG writer reports success whatever its library does; the stand-in makes sure no
    // byte of a file that is not one reaches the stream.
    juce::MemoryOutputStream out;
    jpeg.writeImageToStream (someImage(), out);
    EXPECT_EQ (out.getDataSize(), 0u);
}
