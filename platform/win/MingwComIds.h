/*  Forced into every C++ file of the 32-bit Windows build.

    For 32-bit MinGW, JUCE 7.0.5 replaces the compiler's __uuidof with a table of its own that knows
    only JUCE's own COM classes: every other interface gets the all-zero ID, so CreateDXGIFactory fails
    and JUCE crashes as soon as a window is shown, and its COM objects answer no QueryInterface for the
    system interfaces they implement (drag and drop, accessibility). Its __uuidof also takes no
    expression, so the SDK's IID_PPV_ARGS does not compile.

    This header declares the table entries for the system interfaces JUCE uses (their values come from
    the SDK headers, in MingwComIds.cpp), and redefines IID_PPV_ARGS to look the ID up by type.
    It includes windows.h with the same configuration JUCE's own native headers set up right after.
*/
#pragma once

#if defined(__cplusplus) && defined(__MINGW32__) && ! defined(_WIN64)

    #ifndef NOMINMAX
        #define NOMINMAX
    #endif
    #define _WINSOCK_DEPRECATED_NO_WARNINGS 1
    #define STRICT 1
    #define WIN32_LEAN_AND_MEAN 1
    #ifndef _WIN32_WINNT
        #define _WIN32_WINNT 0x0600
    #endif
    #define _UNICODE 1
    #define UNICODE 1
    #ifndef _WIN32_IE
        #define _WIN32_IE 0x0501
    #endif

    #include <windows.h>
    // these need windows.h first
    #include <objbase.h>
    #include <type_traits>

// The system interfaces whose IDs JUCE asks for in the modules the plug-in links, besides its own COM
// classes: the DXGI factory lookup when a window is shown, the drag-and-drop objects, the accessibility
// provider and speech, the file dialogs, and the shell links of juce::File.
    #define ORVEXO_MINGW_COM_INTERFACES(X) \
        X (IDXGIFactory)                   \
        X (IDXGIAdapter)                   \
        X (IDropTarget)                    \
        X (IDropSource)                    \
        X (IDataObject)                    \
        X (IEnumFORMATETC)                 \
        X (IRawElementProviderSimple)      \
        X (ISpVoice)                       \
        X (IFileDialog)                    \
        X (IFileOpenDialog)                \
        X (IFileDialogEvents)              \
        X (IShellLinkW)                    \
        X (IPersistFile)

    #define ORVEXO_FORWARD_DECLARE_INTERFACE(name) struct name;
ORVEXO_MINGW_COM_INTERFACES (ORVEXO_FORWARD_DECLARE_INTERFACE)
    #undef ORVEXO_FORWARD_DECLARE_INTERFACE

namespace juce
{
template <typename Type>
struct UUIDGetter;

    #define ORVEXO_DECLARE_UUID_GETTER(name) \
        template <>                          \
        struct UUIDGetter<::name>            \
        {                                    \
            static CLSID get();              \
        };
ORVEXO_MINGW_COM_INTERFACES (ORVEXO_DECLARE_UUID_GETTER)
    #undef ORVEXO_DECLARE_UUID_GETTER
} // namespace juce

    #undef IID_PPV_ARGS
    #define IID_PPV_ARGS(ppType)                                                                             \
        ::juce::UUIDGetter<                                                                                  \
            ::std::remove_cv_t<::std::remove_pointer_t<::std::remove_pointer_t<decltype (ppType)>>>>::get(), \
            IID_PPV_ARGS_Helper (ppType)

#endif
