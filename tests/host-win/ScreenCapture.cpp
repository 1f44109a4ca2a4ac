/*
 * Copies a rectangle of the screen into memory and writes such pictures as PNG files, with zlib
 * doing the compression and the checksums. captureScreen leaves the image empty when the bitmap or
 * the copy fails, and writePng refuses an empty image, so a failed capture gives no file. Between
 * them the pixels travel as 0xRRGGBB values, which countOtherThan compares whole.
 */
#include "ScreenCapture.h"

#include <zlib.h>

#include <algorithm>
#include <cstdio>

#ifdef _WIN32
    #include <windows.h>
#endif

size_t ScreenImage::countOtherThan (std::uint32_t rgb) const
{
    return (size_t) std::count_if (pixels.begin(), pixels.end(), [rgb] (std::uint32_t p) { return p != rgb; });
}

#ifdef _WIN32
ScreenImage captureScreen (int x, int y, int width, int height)
{
    ScreenImage image;
    if (width <= 0 || height <= 0)
        return image;

    HDC screen = GetDC (nullptr);
    HDC memory = CreateCompatibleDC (screen);

    BITMAPINFO info {};
    info.bmiHeader.biSize = sizeof (info.bmiHeader);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height; // top-down rows
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;

    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection (screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);

    if (bitmap != nullptr && bits != nullptr)
    {
        auto previous = SelectObject (memory, bitmap);

        if (BitBlt (memory, 0, 0, width, height, screen, x, y, SRCCOPY | CAPTUREBLT))
        {
            // GDI may batch its drawing; the flush makes sure the copy is finished before the bits
            // are read directly.
            GdiFlush();
            const auto* source = static_cast<const std::uint32_t*> (bits);
            image.width = width;
            image.height = height;
            // Rows of 32-bit pixels need no padding, so the bitmap is one unbroken run of width *
            // height values.
            image.pixels.assign (source, source + (size_t) width * (size_t) height);

            for (auto& p : image.pixels)
                p &= 0xffffffu; // DIB rows are 0x00RRGGBB already
        }

        // A bitmap cannot be deleted while it is selected into a device context, so the former one
        // goes back first.
        SelectObject (memory, previous);
    }

    if (bitmap != nullptr)
        DeleteObject (bitmap);

    DeleteDC (memory);
    ReleaseDC (nullptr, screen);
    return image;
}
#endif

namespace
{
// PNG stores its integers with the highest byte first: 258 becomes 00 00 01 02.
void appendBigEndian (std::vector<unsigned char>& out, std::uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back ((unsigned char) (value >> shift));
}

void appendChunk (std::vector<unsigned char>& file, const char* type, const std::vector<unsigned char>& data)
{
    appendBigEndian (file, (std::uint32_t) data.size());
    // The length counts the data alone, while the checksum covers type and data but not the
    // length, hence the position is taken between them. The type must have four characters.
    const auto typeStart = file.size();
    file.insert (file.end(), type, type + 4);
    file.insert (file.end(), data.begin(), data.end());
    const auto crc = crc32 (0, file.data() + typeStart, (uInt) (file.size() - typeStart));
    appendBigEndian (file, (std::uint32_t) crc);
}
} // namespace

bool writePng (const ScreenImage& image, const std::string& path)
{
    if (image.width <= 0 || image.height <= 0)
        return false;

    std::vector<unsigned char> raw;
    // A row takes one filter byte and three bytes per pixel, so a 2-pixel row takes 7.
    raw.reserve ((size_t) image.height * ((size_t) image.width * 3 + 1));

    for (int y = 0; y < image.height; ++y)
    {
        raw.push_back (0); // no filter
        for (int x = 0; x < image.width; ++x)
        {
            // The pixel vector must hold width * height values; this is not checked here.
            const auto p = image.pixels[(size_t) y * (size_t) image.width + (size_t) x];
            raw.push_back ((unsigned char) (p >> 16));
            raw.push_back ((unsigned char) (p >> 8));
            raw.push_back ((unsigned char) p);
        }
    }

    // compressBound gives the worst case. compress2 replaces it with the size really used, to
    // which the buffer is then cut.
    auto compressedSize = compressBound ((uLong) raw.size());
    std::vector<unsigned char> compressed (compressedSize);
    if (compress2 (compressed.data(), &compressedSize, raw.data(), (uLong) raw.size(), 6) != Z_OK)
        return false;
    compressed.resize (compressedSize);

    std::vector<unsigned char> header;
    appendBigEndian (header, (std::uint32_t) image.width);
    appendBigEndian (header, (std::uint32_t) image.height);
    header.insert (header.end(), { 8, 2, 0, 0, 0 }); // 8-bit RGB

    std::vector<unsigned char> file { 0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n' };
    appendChunk (file, "IHDR", header);
    appendChunk (file, "IDAT", compressed);
    appendChunk (file, "IEND", {});

    auto* out = std::fopen (path.c_str(), "wb");
    if (out == nullptr)
        return false;

    const bool written = std::fwrite (file.data(), 1, file.size(), out) == file.size();
    // fclose stands first so that the file is closed even after a short write; its result also
    // shows errors in flushing buffered data.
    return std::fclose (out) == 0 && written;
}
