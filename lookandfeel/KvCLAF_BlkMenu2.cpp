#include "KvCLAF_BlkMenu2.h"

#include "OrvexoIcons.h"

KvCLAF_BlkMenu2::KvCLAF_BlkMenu2() : directionTexts ({ "-", ">", "<", ">>", "<<", "?", "??" })
{
    auto turned = OrvexoIcons::load (OrvexoIcons::hookArrow);
    turned.applyTransform (juce::AffineTransform::rotation (juce::MathConstants<float>::halfPi));
    arrowPaths[1] = turned;

    const auto width = turned.getBounds().getWidth();
    turned.applyTransform (juce::AffineTransform::scale (-1.0f, 1.0f).translated (width, 0.0f));
    arrowPaths[0] = turned;
}

KvCLAF_BlkMenu2::~KvCLAF_BlkMenu2() = default;
