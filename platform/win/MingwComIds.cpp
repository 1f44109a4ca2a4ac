// The interface IDs declared in MingwComIds.h, taken from the SDK headers' own declarations.
#include "MingwComIds.h"

#if defined(__MINGW32__) && ! defined(_WIN64)

    #include <dxgi.h>
    #include <objidl.h>
    #include <oleidl.h>
    #include <sapi.h>
    #include <shobjidl.h>

// Some MinGW headers use 'new' as a parameter name.
    #define new new_
    #include <uiautomation.h>
    #undef new

    #define ORVEXO_DEFINE_UUID_GETTER(name) \
        CLSID juce::UUIDGetter<::name>::get() { return __uuidof(::name); }
ORVEXO_MINGW_COM_INTERFACES (ORVEXO_DEFINE_UUID_GETTER)
    #undef ORVEXO_DEFINE_UUID_GETTER

#endif
