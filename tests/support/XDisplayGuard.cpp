#include "XDisplayGuard.h"

#include <cstdlib>
#include <dlfcn.h>

namespace
{
using XInitThreadsFn = int (*)();
using XErrorHandlerFn = int (*) (void*, void*);
using XSetErrorHandlerFn = XErrorHandlerFn (*) (XErrorHandlerFn);

int ignoreXError (void*, void*) { return 0; }
} // namespace

void prepareXlibForThreads()
{
    if (std::getenv ("DISPLAY") == nullptr)
        return;

    // JUCE loads libX11 itself at run time; load the same library early to set it up first.
    if (auto* lib = dlopen ("libX11.so.6", RTLD_NOW | RTLD_GLOBAL))
    {
        if (auto initThreads = reinterpret_cast<XInitThreadsFn> (dlsym (lib, "XInitThreads")))
            initThreads();

        if (auto setHandler = reinterpret_cast<XSetErrorHandlerFn> (dlsym (lib, "XSetErrorHandler")))
            setHandler (ignoreXError);
    }
}
