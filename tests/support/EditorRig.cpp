/*
 * Runs the plug-in's editor in a real window for a test and drives it as a user and a host would.
 * runHereOnScreen() runs the test again in a child process on an Xvfb of the wanted size; there
 * the rig points HOME and TMPDIR at folders of its own, makes the processor on first use and opens
 * the editor. Mouse and key events go straight to the window's peer, with one rising event time
 * and JUCE's current modifiers as shared state. Their effects may arrive in later messages, so
 * settle() and the wait functions pump the message loop before a test looks at the result.
 */
#include "support/EditorRig.h"

#include "lookandfeel/AniButton.h"
#include "lookandfeel/AniCombo.h"
#include "lookandfeel/AniSlider.h"
#include "lookandfeel/AniStepButton.h"
#include "lookandfeel/AniStepSlider.h"
#include "lookandfeel/AniStpCombo.h"
#include "support/ProcessorProbe.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

// POSIX leaves it to the program to declare this; the child's environment is built from it.
extern char** environ;

namespace
{
// The environment variable that tells a child process it is the second run, and for which screen
// size.
const char* const screenMarker = "ORVEXO_RIG_SCREEN";

// Gives for example "1280x800". The marker and the wanted size are compared as text, so both have
// to come from here.
juce::String screenText (int width, int height) { return juce::String (width) + "x" + juce::String (height); }

// DISPLAY is checked before JUCE's desktop is touched. The primary display has to start at 0, 0
// and match the size exactly; a larger one does not do.
bool displayHasSize (int width, int height)
{
    if (std::getenv ("DISPLAY") == nullptr)
        return false;

    const auto* display = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay();
    return display != nullptr && display->totalArea == juce::Rectangle<int> (0, 0, width, height);
}

/** An Xvfb of its own size on a display number it picks itself; stopped with the object. */
struct OwnXvfb
{
    OwnXvfb (int width, int height)
    {
        // The pipe brings back the display number. If it cannot be made, display stays empty,
        // which the caller takes as a failed start.
        int fds[2];
        if (pipe (fds) != 0)
            return;

        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init (&actions);
        // Descriptor 3 in the child is the one named after -displayfd below; the two numbers have
        // to agree.
        posix_spawn_file_actions_adddup2 (&actions, fds[1], 3);
        posix_spawn_file_actions_addopen (&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen (&actions, 2, "/dev/null", O_WRONLY, 0);

        const auto screen = (screenText (width, height) + "x24").toStdString();
        const char* args[] = { "Xvfb", "-displayfd", "3", "-screen", "0", screen.c_str(), "-nolisten", "tcp", nullptr };

        // The pid is set back to -1 on failure, as posix_spawnp leaves it unspecified then and the
        // destructor would signal whatever it held.
        if (posix_spawnp (&pid, "Xvfb", &actions, nullptr, const_cast<char**> (args), environ) != 0)
            pid = -1;

        posix_spawn_file_actions_destroy (&actions);
        // With the parent's copy of the write end closed, a server that exits early shows up as
        // end of file in the loop below, which need not wait out its time limit.
        close (fds[1]);

        if (pid > 0)
        {
            // Xvfb writes its display number once it takes connections.
            std::string number;
            pollfd p { fds[0], POLLIN, 0 };
            // Reads a byte at a time, waiting up to 20 seconds for each, until the newline, the
            // end of the pipe or the time limit. The bytes "99" and a newline give the display
            // ":99".
            while (poll (&p, 1, 20000) > 0)
            {
                char c = 0;
                if (read (fds[0], &c, 1) != 1 || c == '\n')
                    break;
                number += c;
            }
            if (! number.empty())
                display = ":" + number;
        }
        close (fds[0]);
    }

    ~OwnXvfb()
    {
        if (pid > 0)
        {
            // waitpid collects the ended server; without it a zombie process would stay behind for
            // as long as the test program runs.
            kill (pid, SIGTERM);
            int status = 0;
            waitpid (pid, &status, 0);
        }
    }

    pid_t pid = -1;
    std::string display;
};

// Runs this same executable again with a filter for one test and waits for it. Returns its exit
// code, 128 plus the signal number if a signal ended it (139 for signal 11), or -1 if it could not
// be started.
int runSelfOnDisplay (const std::string& display, const std::string& screen, const std::string& filter)
{
    // The inherited DISPLAY and marker are left out before the new ones are added. With both in
    // the list, getenv in the child would find the old entry first.
    std::vector<std::string> envText;
    for (auto** e = environ; *e != nullptr; ++e)
        if (std::strncmp (*e, "DISPLAY=", 8) != 0 && std::strncmp (*e, screenMarker, std::strlen (screenMarker)) != 0)
            envText.emplace_back (*e);

    envText.push_back ("DISPLAY=" + display);
    envText.push_back (std::string (screenMarker) + "=" + screen);

    // These pointers lead into the strings of envText, so that vector must not change from here
    // until the child is started.
    std::vector<char*> env;
    for (auto& e : envText)
        env.push_back (e.data());
    env.push_back (nullptr);

    const auto filterArg = "--gtest_filter=" + filter;
    const char* args[] = { "/proc/self/exe", filterArg.c_str(), nullptr };

    pid_t child = -1;
    if (posix_spawn (&child, "/proc/self/exe", nullptr, nullptr, const_cast<char**> (args), env.data()) != 0)
        return -1;

    int status = 0;
    // A signal to this process can interrupt the wait while the child still runs; the wait is then
    // taken up again.
    while (waitpid (child, &status, 0) < 0 && errno == EINTR)
    {
    }
    return WIFEXITED (status) ? WEXITSTATUS (status) : 128 + WTERMSIG (status);
}
} // namespace

//==============================================================================
bool EditorRig::runHereOnScreen (int width, int height)
{
    const auto wanted = screenText (width, height);

    // Already on the Xvfb started for this test.
    if (const auto* marker = std::getenv (screenMarker); marker != nullptr && wanted == marker)
    {
        if (displayHasSize (width, height))
            return true;

        ADD_FAILURE() << "the rig's own Xvfb does not report a screen of " << wanted;
        return false;
    }

    // Each test gets a display of its own by default: tests running in parallel on one display take the
    // keyboard focus and the pointer from each other, which dismisses menus and call-outs. A developer
    // who runs one test by hand may share the display (ORVEXO_RIG_SHARED_DISPLAY=1) to watch it.
    if (std::getenv ("ORVEXO_RIG_SHARED_DISPLAY") != nullptr && displayHasSize (width, height))
        return true;

    // There is a current test only while one runs, so this has to be called from within a test.
    // The filter reads "Suite.Name".
    const auto* info = testing::UnitTest::GetInstance()->current_test_info();
    const auto filter = std::string (info->test_suite_name()) + "." + info->name();

    // The server is stopped when this object goes out of scope, so it has to outlive the child run
    // below.
    OwnXvfb xvfb (width, height);
    if (xvfb.display.empty())
    {
        ADD_FAILURE() << "Xvfb for a screen of " << wanted << " did not start";
        return false;
    }

    const auto result = runSelfOnDisplay (xvfb.display, wanted.toStdString(), filter);
    EXPECT_EQ (result, 0) << filter << " failed on its own " << wanted << " screen (output above)";
    return false;
}

//==============================================================================
EditorRig::EditorRig()
{
    // Unique to this process: tests run in parallel processes, and a name picked as "not there yet" could be
    // picked by two of them at once (and deleted under the other by the first to finish).
    root = juce::File::getSpecialLocation (juce::File::tempDirectory)
               .getChildFile ("orvexo-rig-" + juce::String (getpid()) + "-" + juce::Uuid().toString());
    home = root.getChildFile ("home");
    temp = root.getChildFile ("tmp");
    home.createDirectory();
    temp.createDirectory();

    // The text is copied, since setenv below may invalidate what getenv returned. The flag tells a
    // variable that was not set from an empty one, so the destructor can restore either.
    if (const auto* h = std::getenv ("HOME"))
    {
        hadHome = true;
        savedHome = h;
    }
    if (const auto* t = std::getenv ("TMPDIR"))
    {
        hadTemp = true;
        savedTemp = t;
    }

    setenv ("HOME", home.getFullPathName().toRawUTF8(), 1);
    setenv ("TMPDIR", temp.getFullPathName().toRawUTF8(), 1);
}

// The order matters: the editor goes before the processor it belongs to, then the pending messages
// run, and only then do HOME and TMPDIR change back. What is saved on the way out thus still lands
// in the rig's folder, which is deleted last.
EditorRig::~EditorRig()
{
    close();
    processorHolder.reset();
    settle();

    if (hadHome)
        setenv ("HOME", savedHome.toRawUTF8(), 1);
    else
        unsetenv ("HOME");

    if (hadTemp)
        setenv ("TMPDIR", savedTemp.toRawUTF8(), 1);
    else
        unsetenv ("TMPDIR");

    root.deleteRecursively();
}

//==============================================================================
juce::File EditorRig::settingsFile() const { return home.getChildFile ("Korvalis").getChildFile ("Orvexo.ini"); }

namespace
{
// The content is XML in spite of the suffix. The -1 turns off the timed save, so writeSettings()
// saves by an explicit call.
juce::PropertiesFile::Options settingsOptions()
{
    juce::PropertiesFile::Options options;
    options.applicationName = "Orvexo";
    options.filenameSuffix = "ini";
    options.folderName = "Korvalis";
    options.storageFormat = juce::PropertiesFile::storeAsXML;
    options.ignoreCaseOfKeyNames = false;
    options.millisecondsBeforeSaving = -1;
    return options;
}
} // namespace

void EditorRig::writeSettings (const juce::StringPairArray& values)
{
    // A new home has no settings folder yet.
    settingsFile().getParentDirectory().createDirectory();
    juce::PropertiesFile file (settingsFile(), settingsOptions());

    for (auto& key : values.getAllKeys())
        file.setValue (key, values[key]);

    ASSERT_TRUE (file.saveIfNeeded());
}

// Opens the file anew for each call, so it gives what is on disk, not what the processor holds in
// memory. A missing file and a missing key both give an empty string; hasSetting() tells a missing
// key from an empty value.
juce::String EditorRig::readSetting (const juce::String& key) const
{
    if (! settingsFile().existsAsFile())
        return {};

    juce::PropertiesFile file (settingsFile(), settingsOptions());
    return file.getValue (key);
}

bool EditorRig::hasSetting (const juce::String& key) const
{
    if (! settingsFile().existsAsFile())
        return false;

    juce::PropertiesFile file (settingsFile(), settingsOptions());
    return file.containsKey (key);
}

//==============================================================================
OrvexoAudioProcessor& EditorRig::processor()
{
    if (processorHolder == nullptr)
        processorHolder = std::make_unique<OrvexoAudioProcessor>();

    return *processorHolder;
}

// Waits for the window to be on screen, then lets the messages queued while it opened run.
// openWithoutMessages() leaves both steps to the test.
OrvexoAudioProcessorEditor& EditorRig::open()
{
    auto& own = openWithoutMessages();
    pumpUntil ([&own] { return own.isShowing() && own.getPeer() != nullptr; });
    settle();
    return own;
}

OrvexoAudioProcessorEditor& EditorRig::openWithoutMessages()
{
    // createEditorIfNeeded() hands back the active editor while there is one, so an earlier one
    // has to go first.
    close();
    auto* created = processor().createEditorIfNeeded();
    editorHolder.reset (created);

    auto* own = dynamic_cast<OrvexoAudioProcessorEditor*> (created);
    EXPECT_NE (own, nullptr);

    // The real pointer rests off the window, so only the rig's events move the mouse over it.
    const auto screen = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay()->totalArea;
    juce::Desktop::setMousePosition (screen.getBottomRight() - juce::Point<int> (1, 1));

    created->setTopLeftPosition (0, 0);
    created->addToDesktop (0);
    created->setVisible (true);
    return *own;
}

// Does nothing without an editor, so openWithoutMessages() and the destructor can call it in
// either state. The processor is told while the editor still exists, as it has to drop its own
// pointer to it.
void EditorRig::close()
{
    if (editorHolder == nullptr)
        return;

    // What a plug-in wrapper does before it deletes the editor.
    processor().editorBeingDeleted (editorHolder.get());
    editorHolder.reset();
    settle();
}

// Needs an open editor; a test that may not have one yet asks isOpen() first.
OrvexoAudioProcessorEditor& EditorRig::editor()
{
    jassert (editorHolder != nullptr);
    return dynamic_cast<OrvexoAudioProcessorEditor&> (*editorHolder);
}

juce::ComponentPeer& EditorRig::peer()
{
    auto* p = editor().getPeer();
    jassert (p != nullptr);
    return *p;
}

// The first call prepares the processor for 48 kHz and blocks of up to 512 samples; later calls go
// on from there. The MIDI buffer is emptied each time, so events left by one block are not fed to
// the next.
void EditorRig::processBlock (int numSamples)
{
    if (! prepared)
    {
        processor().prepareToPlay (48000.0, 512);
        prepared = true;
    }

    // The last argument keeps the buffer's memory when it is already large enough.
    audio.setSize (2, numSamples, false, false, true);
    midi.clear();
    processor().processBlock (audio, midi);
}

//==============================================================================
namespace
{
// Adds a parent before its children, so the first match in the list is the outer one where matches
// are nested.
void collect (juce::Component& c,
              const std::function<bool (juce::Component&)>& match,
              std::vector<juce::Component*>& out)
{
    if (match (c))
        out.push_back (&c);

    for (auto* child : c.getChildren())
        collect (*child, match, out);
}
} // namespace

// Searches the editor first, then the other windows on the desktop, such as menus and call-outs.
// The editor is itself a desktop window and is skipped there, or its components would be listed
// twice.
std::vector<juce::Component*> EditorRig::findAll (const std::function<bool (juce::Component&)>& match) const
{
    std::vector<juce::Component*> out;

    if (editorHolder != nullptr)
        collect (*editorHolder, match, out);

    auto& desktop = juce::Desktop::getInstance();
    for (int i = 0; i < desktop.getNumComponents(); ++i)
        if (auto* window = desktop.getComponent (i); window != nullptr && window != editorHolder.get())
            collect (*window, match, out);

    return out;
}

// With several matches the first in findAll()'s order wins, so one in the editor comes before one
// in another window. Null when there is none.
juce::Component* EditorRig::findById (const juce::String& componentId) const
{
    auto all = findAll ([&] (juce::Component& c) { return c.getComponentID() == componentId; });
    return all.empty() ? nullptr : all.front();
}

juce::Button* EditorRig::findButton (const juce::String& buttonText) const
{
    auto all = findAll (
        [&] (juce::Component& c)
        {
            auto* b = dynamic_cast<juce::Button*> (&c);
            return b != nullptr && b->getButtonText() == buttonText;
        });
    return all.empty() ? nullptr : dynamic_cast<juce::Button*> (all.front());
}

//==============================================================================
juce::Rectangle<float> EditorRig::boundsF (const juce::Component& component) const
{
    if (editorHolder == nullptr)
        return {};

    return editorHolder->getLocalArea (&component, component.getLocalBounds().toFloat());
}

// Rounds outwards so that no part is cut off: 10.4 to 20.2 becomes 10 to 21.
juce::Rectangle<int> EditorRig::bounds (const juce::Component& component) const
{
    return boundsF (component).getSmallestIntegerContainer();
}

bool EditorRig::showing (const juce::Component& component) { return component.isShowing(); }

juce::String EditorRig::text (const juce::Component& component)
{
    if (auto* b = dynamic_cast<const juce::Button*> (&component))
        return b->getButtonText();
    if (auto* l = dynamic_cast<const juce::Label*> (&component))
        return l->getText();
    if (auto* c = dynamic_cast<const juce::ComboBox*> (&component))
        return c->getText();
    if (auto* t = dynamic_cast<const juce::TextEditor*> (&component))
        return t->getText();
    return {};
}

// getTooltip() is not const in JUCE, hence the cast.
juce::String EditorRig::tooltip (const juce::Component& component)
{
    if (auto* client = dynamic_cast<const juce::TooltipClient*> (&component))
        return const_cast<juce::TooltipClient*> (client)->getTooltip();
    return {};
}

juce::Component* EditorRig::componentAt (juce::Point<float> windowPoint)
{
    return editor().getComponentAt (windowPoint.roundToInt());
}

juce::File EditorRig::screenshotFolder()
{
#ifdef ORVEXO_SCREENSHOT_DIR
    return juce::File (ORVEXO_SCREENSHOT_DIR);
#else
    return juce::File::getCurrentWorkingDirectory().getChildFile ("screenshots");
#endif
}

// A window that keeps changing is recorded as a failure, but the picture is still taken and
// written, so it can be looked at. Scale 1 gives one pixel for each unit of the editor's size.
juce::Image EditorRig::screenshot (const juce::String& name)
{
    EXPECT_TRUE (waitUntilStill()) << name << ": the window kept changing";
    auto& e = editor();
    auto image = e.createComponentSnapshot (e.getLocalBounds(), true, 1.0f);

    auto folder = screenshotFolder();
    folder.createDirectory();
    auto file = folder.getChildFile (name + ".png");
    // JUCE opens an existing file for writing at its end, so an old picture has to be removed
    // first.
    file.deleteFile();

    juce::FileOutputStream out (file);
    juce::PNGImageFormat png;
    EXPECT_TRUE (out.openedOk() && png.writeImageToStream (image, out)) << file.getFullPathName();
    return image;
}

//==============================================================================
void EditorRig::deliver (juce::Point<float> windowPoint, juce::ModifierKeys mods)
{
    // What the X event handlers would have left for the rest of JUCE to read.
    juce::ModifierKeys::currentModifiers = mods;
    // Each event is at least 20 ms later than the last, and not behind the clock. After an event
    // at 1000, a clock at 1005 gives 1020 and a clock at 1500 gives 1500.
    eventTime = std::max (eventTime + 20, juce::Time::currentTimeMillis());
    peer().handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse,
                             windowPoint,
                             mods,
                             juce::MouseInputSource::defaultPressure,
                             juce::MouseInputSource::defaultOrientation,
                             eventTime);
}

void EditorRig::moveMouse (juce::Point<float> windowPoint) { deliver (windowPoint, {}); }

// The first event brings the pointer to the place with no button held, so the component there is
// entered before it is pressed. The second has the button in mods.
void EditorRig::mouseDown (juce::Point<float> windowPoint, juce::ModifierKeys mods)
{
    deliver (windowPoint, mods.withoutMouseButtons());
    deliver (windowPoint, mods);
}

// Takes the buttons from the event before, so without a mouseDown() first this is a plain move.
void EditorRig::mouseDrag (juce::Point<float> windowPoint)
{
    deliver (windowPoint, juce::ModifierKeys::currentModifiers);
}

// Drops the buttons but keeps keys such as shift, so the component sees them on release too.
void EditorRig::mouseUp (juce::Point<float> windowPoint)
{
    deliver (windowPoint, juce::ModifierKeys::currentModifiers.withoutMouseButtons());
}

void EditorRig::click (juce::Point<float> windowPoint, juce::ModifierKeys mods)
{
    // Far enough from any earlier click that JUCE never counts the two as a double click.
    eventTime += 2000;
    mouseDown (windowPoint, mods);
    mouseUp (windowPoint);
}

void EditorRig::doubleClick (juce::Point<float> windowPoint)
{
    // The pause keeps an earlier click out of the count. The second press then follows the first
    // by three steps of 20 ms, so 60 ms unless the clock has caught up, which JUCE takes as a
    // double click.
    eventTime += 2000;
    mouseDown (windowPoint);
    mouseUp (windowPoint);
    mouseDown (windowPoint);
    mouseUp (windowPoint);
}

// Moves in equal parts and ends exactly on the target: from x 0 to 100 in 4 steps it passes 25,
// 50, 75 and 100. With 0 steps there is no move while the button is held.
void EditorRig::drag (juce::Point<float> from, juce::Point<float> to, int steps)
{
    eventTime += 2000;
    mouseDown (from);
    for (int i = 1; i <= steps; ++i)
        mouseDrag (from + (to - from) * ((float) i / (float) steps));
    mouseUp (to);
}

void EditorRig::dragAndDrop (juce::Point<float> from, juce::Point<float> to, int steps)
{
    mouseDown (from);
    for (int i = 1; i <= steps; ++i)
    {
        // mouseDrag() reads its buttons from here. Setting them before each step keeps the button
        // down even if something handled in between has reset them, which would turn the step into
        // a release.
        juce::ModifierKeys::currentModifiers = juce::ModifierKeys::leftButtonModifier;
        mouseDrag (from + (to - from) * ((float) i / (float) steps));
    }
    mouseUp (to);
}

// The pointer is moved there first, so the component under it is the one that gets the wheel
// event.
void EditorRig::wheel (juce::Point<float> windowPoint, float deltaX, float deltaY)
{
    moveMouse (windowPoint);
    juce::MouseWheelDetails details;
    details.deltaX = deltaX;
    details.deltaY = deltaY;
    details.isReversed = false;
    details.isSmooth = false;
    details.isInertial = false;
    eventTime = std::max (eventTime + 20, juce::Time::currentTimeMillis());
    peer().handleMouseWheel (juce::MouseInputSource::InputSourceType::mouse, windowPoint, eventTime, details);
}

// The modifiers are set for the length of the key press and then cleared, or a later drag would
// still see them held.
void EditorRig::key (const juce::KeyPress& keyPress)
{
    juce::ModifierKeys::currentModifiers = keyPress.getModifiers();
    peer().handleKeyPress (keyPress);
    juce::ModifierKeys::currentModifiers = {};
}

// The move comes before the drop, as in a real drag, so the target is entered first. The result
// tells whether the drop was taken.
bool EditorRig::dropFiles (const juce::StringArray& files, juce::Point<int> windowPoint)
{
    juce::ComponentPeer::DragInfo info;
    info.files = files;
    info.position = windowPoint;
    peer().handleDragMove (info);
    const auto taken = peer().handleDragDrop (info);
    settle(); // JUCE hands the files over in a message of their own
    return taken;
}

juce::Point<float> EditorRig::centreOf (const juce::Component& component) const
{
    return boundsF (component).getCentre();
}

// Needs an open editor, unlike boundsF(), which checks for one.
juce::Point<float> EditorRig::pointIn (const juce::Component& component, juce::Point<float> local) const
{
    return editorHolder->getLocalPoint (&component, local);
}

void EditorRig::clickOn (const juce::Component& component, juce::ModifierKeys mods)
{
    click (centreOf (component), mods);
}

void EditorRig::moveOutside() { moveMouse ({ -40.0f, -40.0f }); }

// For components in a window of their own, such as a menu: deliver() sends to the editor's peer,
// so this finds the component's own window and converts the point to it. The three rounds are a
// move, a press and a release.
void EditorRig::clickInItsWindow (const juce::Component& component, juce::Point<float> local)
{
    auto* top = component.getTopLevelComponent();
    auto* windowPeer = top != nullptr ? top->getPeer() : nullptr;
    ASSERT_NE (windowPeer, nullptr) << "not on the desktop";

    const auto point = top->getLocalPoint (&component, local);
    const auto press = juce::ModifierKeys::leftButtonModifier;

    for (auto mods : { juce::ModifierKeys(), juce::ModifierKeys (press), juce::ModifierKeys() })
    {
        juce::ModifierKeys::currentModifiers = mods;
        eventTime = std::max (eventTime + 20, juce::Time::currentTimeMillis());
        windowPeer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse,
                                      point,
                                      mods,
                                      juce::MouseInputSource::defaultPressure,
                                      juce::MouseInputSource::defaultOrientation,
                                      eventTime);
    }
}

//==============================================================================
void EditorRig::settle()
{
    auto done = std::make_shared<std::atomic<bool>> (false);
    juce::MessageManager::callAsync ([done] { done->store (true); });
    pumpMessagesUntil ([done] { return done->load(); }, 5000);
}

//==============================================================================
float EditorRig::parameter (const juce::String& id)
{
    const auto index = processor().getParamIds().indexOf (id);
    EXPECT_GE (index, 0) << id;
    float value = 0.0f;
    processor().getParameterValue (value, index);
    return value;
}

// Takes the value in the parameter's own units and converts it to the 0 to 1 range a host uses.
// setValue() does not tell the listeners, so they are notified in a second call.
void EditorRig::automate (const juce::String& id, float value, bool fromOtherThread)
{
    auto* parameter = processor().getParameterState().getParameter (id);
    ASSERT_NE (parameter, nullptr) << id;
    const auto normalised = parameter->convertTo0to1 (value);

    // What a plug-in wrapper does with a host's automation point.
    auto apply = [parameter, normalised]
    {
        parameter->setValue (normalised);
        parameter->sendValueChangedMessageToListeners (normalised);
    };

    if (fromOtherThread)
    {
        // Joined at once, so the listeners have been called by the time this returns, but on a
        // thread other than the message thread. What they leave for the message thread waits until
        // the test pumps.
        std::thread host (apply);
        host.join();
    }
    else
    {
        apply();
    }
}

juce::var EditorRig::treeProperty (const juce::String& name)
{
    return processor().getMasterTree()[juce::Identifier (name)];
}

// Takes the processor's state again and again, with the timers due within quietMs run in between,
// until two looks in a row are equal. False if the time runs out or the pumping fails.
bool EditorRig::waitUntilStateIsQuiet (int quietMs, int timeoutMs)
{
    auto& p = processor();
    const auto deadline = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;
    auto last = probe::image (p);

    while (juce::Time::getMillisecondCounter() < deadline)
    {
        if (! pumpPastTimersDueWithin (quietMs, timeoutMs))
            return false;
        auto now = probe::image (p);

        if (now == last)
            return true;

        // The next look is compared with this one, not with the first, so a state that changed and
        // then came to rest counts as quiet.
        last = std::move (now);
    }

    return false;
}

namespace
{
// The step widgets tick on the shared animation clock, the others on a timer of their own.
bool isFading (juce::Component& c)
{
    if (auto* b = dynamic_cast<AniButton*> (&c))
        return b->isTimerRunning();
    if (auto* s = dynamic_cast<AniSlider*> (&c))
        return s->isTimerRunning();
    if (auto* box = dynamic_cast<AniCombo*> (&c))
        return box->isTimerRunning();
    if (auto* step = dynamic_cast<AniStepButton*> (&c))
        return step->isTimerRunning();
    if (auto* stepSlider = dynamic_cast<AniStepSlider*> (&c))
        return stepSlider->isTimerRunning();
    if (auto* stepBox = dynamic_cast<AniStpCombo*> (&c))
        return stepBox->isTimerRunning();
    return false;
}

bool anyFading (juce::Component& c)
{
    if (isFading (c))
        return true;
    for (auto* child : c.getChildren())
        if (anyFading (*child))
            return true;
    return false;
}

// Menus and call-outs are windows of their own, so the editor alone would not show whether the
// screen is still.
std::vector<juce::Component*> showingWindows()
{
    std::vector<juce::Component*> windows;
    auto& desktop = juce::Desktop::getInstance();
    for (int i = 0; i < desktop.getNumComponents(); ++i)
        if (auto* w = desktop.getComponent (i); w != nullptr && w->isShowing())
            windows.push_back (w);
    return windows;
}

// The pictures come in the desktop's order, and samePictures() compares them by that place.
std::vector<juce::Image> picturesOfTheDesktop()
{
    std::vector<juce::Image> pictures;
    for (auto* w : showingWindows())
        pictures.push_back (w->createComponentSnapshot (w->getLocalBounds(), true, 1.0f));
    return pictures;
}

bool samePixels (const juce::Image& a, const juce::Image& b)
{
    if (a.getBounds() != b.getBounds() || a.getFormat() != b.getFormat())
        return false;

    const juce::Image::BitmapData da (a, juce::Image::BitmapData::readOnly);
    const juce::Image::BitmapData db (b, juce::Image::BitmapData::readOnly);
    // Compares the bytes that hold pixels and leaves out the padding a row may end with, whose
    // content means nothing. A row of 100 pixels of 4 bytes compares 400 bytes.
    const auto rowBytes = (size_t) (da.width * da.pixelStride);
    for (int y = 0; y < da.height; ++y)
        if (std::memcmp (da.getLinePointer (y), db.getLinePointer (y), rowBytes) != 0)
            return false;
    return true;
}

// A window that opened or closed changes the count, which is a difference in itself.
bool samePictures (const std::vector<juce::Image>& a, const std::vector<juce::Image>& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (! samePixels (a[i], b[i]))
            return false;
    return true;
}
} // namespace

// Looks at hidden components too, through findAll(); desktopFadesAtRest() keeps to the windows
// that are showing.
bool EditorRig::fadesAtRest() const
{
    return findAll ([] (juce::Component& c) { return isFading (c); }).empty();
}

bool EditorRig::desktopFadesAtRest()
{
    for (auto* w : showingWindows())
        if (anyFading (*w))
            return false;
    return true;
}

// Still means two things: no widget is fading, and two sets of pictures taken quietMs of timers
// apart are equal. The pictures catch changes that isFading() does not know of. False if the time
// runs out first.
bool EditorRig::waitUntilStill (int quietMs, int timeoutMs)
{
    const auto deadline = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;
    // The waits below share one deadline. 3 ms past it the unsigned difference becomes -3 as an
    // int, and max turns that into a wait of 1 ms.
    const auto left = [deadline] { return std::max (1, (int) (deadline - juce::Time::getMillisecondCounter())); };

    if (! pumpUntil (desktopFadesAtRest, left()))
        return false;
    auto before = picturesOfTheDesktop();

    while (juce::Time::getMillisecondCounter() < deadline)
    {
        // A fade started by one of those timers ends before the next look.
        if (! pumpPastTimersDueWithin (quietMs, left()) || ! pumpUntil (desktopFadesAtRest, left()))
            return false;

        auto after = picturesOfTheDesktop();
        if (samePictures (before, after))
            return true;
        // Each set is compared with the one before it, so an earlier change does not hold up the
        // result.
        before = std::move (after);
    }
    return false;
}

// Leaving the editor can start a fade back to the normal look, so the wait comes after the move.
bool EditorRig::clearHover()
{
    moveOutside();
    return pumpUntil ([this] { return fadesAtRest(); });
}

// Asks for the whole program, not for the editor, so a menu or call-out opened from anywhere
// counts.
bool EditorRig::modalShowing() { return juce::ModalComponentManager::getInstance()->getNumModalComponents() > 0; }

// Waits for a menu, moves down the given number of times, goes into the submenu if asked and
// presses return. Each key is settled before the next, so that one meets the menu as the last key
// left it. False if no menu comes up or a modal component is still there at the end.
bool EditorRig::chooseWithKeys (int downs, bool intoSubMenu)
{
    if (! pumpUntil (modalShowing))
        return false;
    settle();

    for (int i = 0; i < downs; ++i)
    {
        key (juce::KeyPress (juce::KeyPress::downKey));
        settle();
    }
    if (intoSubMenu)
    {
        key (juce::KeyPress (juce::KeyPress::rightKey));
        settle();
    }
    key (juce::KeyPress (juce::KeyPress::returnKey));
    const auto closed = pumpUntil ([] { return ! modalShowing(); });
    settle(); // the choice arrives in a message of its own
    return closed;
}

// Gives an empty string when there is no message window or it is hidden, so a test can compare the
// text without checking for the window first.
juce::String EditorRig::shownMessage (OrvexoAudioProcessorEditor& editor)
{
    return editor.messageWindow != nullptr && editor.messageWindow->isShowing() ? editor.messageWindow->getText()
                                                                                : juce::String();
}
