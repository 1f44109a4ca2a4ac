#pragma once

#include <juce_core/juce_core.h>

#include <functional>
#include <memory>

// The processor's headers stay free of the GUI modules; the chooser itself is made in the .cpp.
namespace juce
{
class Component;
class FileChooser;
} // namespace juce

/** Where the program launches its file and folder choosers. By default the chooser is made and run
    asynchronously as JUCE does it (the system's own dialog where there is one) and its result goes to
    the completion; a test replaces the launcher, looks at what was asked for and answers with a file of
    its own. An empty file is a cancelled dialog. Message thread only. */
namespace FileChooserSeam
{
/** What a chooser is opened with; flags are juce::FileBrowserComponent's. */
struct Request
{
    juce::String title;
    juce::File start;
    juce::String patterns;
    int flags = 0;
    juce::Component* parent = nullptr;
};

using Completion = std::function<void (const juce::File& result)>;
using Launcher = std::function<void (const Request& request, Completion completion)>;

/** Opens a chooser for the request. holder owns the dialog while it runs; the previous one it held is
    destroyed first. */
void launch (std::unique_ptr<juce::FileChooser>& holder, const Request& request, Completion completion);

/** Replaces the launcher for the whole process; an empty one brings the default back. */
void setLauncher (Launcher launcher);
} // namespace FileChooserSeam
