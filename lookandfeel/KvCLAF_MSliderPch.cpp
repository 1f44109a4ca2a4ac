#include "KvCLAF_MSliderPch.h"

KvCLAF_MSliderPch::KvCLAF_MSliderPch()
{
    for (int i = 0; i < numRows; ++i)
        rowPositions[(size_t) i] = (float) i * rowHeight;
}

KvCLAF_MSliderPch::~KvCLAF_MSliderPch() = default;
