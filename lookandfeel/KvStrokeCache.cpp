/*
 * Strokes with one fixed stroke type, keying a rounded rectangle by its position, size and corner;
 * the two key slots left over stay zero.
 */
#include "KvStrokeCache.h"

KvStrokeCache::KvStrokeCache (const juce::PathStrokeType& strokeType) : type (strokeType) {}

void KvStrokeCache::strokeRoundedRectangle (juce::Graphics& g, juce::Rectangle<float> area, float cornerSize)
{
    stroke (g,
            { area.getX(), area.getY(), area.getWidth(), area.getHeight(), cornerSize },
            [area, cornerSize]
            {
                juce::Path p;
                p.addRoundedRectangle (area, cornerSize);
                return p;
            });
}
