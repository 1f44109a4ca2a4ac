#pragma once

#include "SharedResourceHandle.h"

#include <juce_core/juce_core.h>

// Included only where Object is complete, followed by an explicit instantiation:
//     template class SharedResourceHandle<Object, View>;

template <typename Object, typename View>
SharedResourceHandle<Object, View>::SharedResourceHandle()
{
    auto* pointer = new juce::SharedResourcePointer<Object>();
    holder = pointer;
    view = &pointer->get();
}

template <typename Object, typename View>
SharedResourceHandle<Object, View>::~SharedResourceHandle()
{
    delete static_cast<juce::SharedResourcePointer<Object>*> (holder);
}
