/*
 * Opens a file chooser, or passes the request to a replacement launcher when one is set. Either
 * way the completion travels with the request.
 */
#include "processor/FileChooserSeam.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace
{
FileChooserSeam::Launcher& replacement()
{
    // Built on first use, so it is ready even if a launcher is set during static initialisation.
    static FileChooserSeam::Launcher launcher;
    return launcher;
}
} // namespace

void FileChooserSeam::launch (std::unique_ptr<juce::FileChooser>& holder, const Request& request, Completion completion)
{
    // Done ahead of the branch, so an old dialog closes even when a replacement answers.
    holder.reset();

    if (auto& launcher = replacement())
    {
        launcher (request, std::move (completion));
        return;
    }

    holder = std::make_unique<juce::FileChooser> (request.title,
                                                  request.start,
                                                  request.patterns,
                                                  true,
                                                  false,
                                                  request.parent);
    holder->launchAsync (request.flags,
                         [done = std::move (completion)] (const juce::FileChooser& finished)
                         {
                             // Calling an empty std::function would throw.
                             if (done)
                                 done (finished.getResult());
                         });
}

void FileChooserSeam::setLauncher (Launcher launcher) { replacement() = std::move (launcher); }
