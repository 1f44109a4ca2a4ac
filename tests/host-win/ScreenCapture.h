#pragma once

#include <cstdint>
#include <string>
#include <vector>

/** An RGB picture of part of the screen, 0xRRGGBB per pixel, rows from the top. */
struct ScreenImage
{
    int width = 0, height = 0;
    std::vector<std::uint32_t> pixels;

    /** How many pixels differ from the given colour. */
    size_t countOtherThan (std::uint32_t rgb) const;
};

#ifdef _WIN32
/** Copies what the screen shows in the given rectangle (screen coordinates), windows of other
    processes and child windows included. */
ScreenImage captureScreen (int x, int y, int width, int height);
#endif

/** Writes the picture as an 8-bit RGB PNG file; false on any failure. */
bool writePng (const ScreenImage& image, const std::string& path);
