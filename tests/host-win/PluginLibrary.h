#pragma once

#include <string>

/** A plug-in binary opened as a host opens it: LoadLibrary on Windows, dlopen elsewhere. It stays
    loaded for the life of the process, since the plug-in's message thread may still wind down after
    its last instance is gone.
*/
class PluginLibrary
{
public:
    /** Opens the library at a UTF-8 path; check isOpen() and error(). */
    explicit PluginLibrary (const std::string& path);

    bool isOpen() const { return handle != nullptr; }
    const std::string& error() const { return errorText; }

    /** The address of an exported symbol, or nullptr. */
    void* symbol (const char* name) const;

private:
    void* handle = nullptr;
    std::string errorText;
};
