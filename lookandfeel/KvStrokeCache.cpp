#include "KvStrokeCache.h"

KvStrokeCache::KvStrokeCache (const juce::PathStrokeType& strokeType) : type (strokeType) {}
