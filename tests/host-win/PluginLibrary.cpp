/*
 * Loads a library through the platform's loader and keeps either its handle or an error text;
 * symbol lookups depend on that handle.
 */
#include "PluginLibrary.h"

#ifdef _WIN32
    #include <windows.h>
#else
    #include <dlfcn.h>
#endif

PluginLibrary::PluginLibrary (const std::string& path)
{
#ifdef _WIN32
    // A length of -1 makes the count include the terminator. A failed conversion gives 0, and the
    // one-character string then acts as an empty path.
    const auto length = MultiByteToWideChar (CP_UTF8, 0, path.c_str(), -1, nullptr, 0);
    std::wstring widePath ((size_t) (length > 0 ? length : 1), L'\0');
    MultiByteToWideChar (CP_UTF8, 0, path.c_str(), -1, widePath.data(), length);

    handle = reinterpret_cast<void*> (LoadLibraryW (widePath.c_str()));
    if (handle == nullptr)
        errorText = "LoadLibrary failed with error " + std::to_string (GetLastError()) + " for " + path;
#else
    handle = dlopen (path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr)
        errorText = dlerror();
#endif
}

void* PluginLibrary::symbol (const char* name) const
{
    if (handle == nullptr)
        return nullptr;

#ifdef _WIN32
    return reinterpret_cast<void*> (GetProcAddress (static_cast<HMODULE> (handle), name));
#else
    return dlsym (handle, name);
#endif
}
