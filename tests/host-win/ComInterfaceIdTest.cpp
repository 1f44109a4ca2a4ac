// The interface IDs JUCE's Windows code asks for must be the SDK's: a zero ID makes CreateDXGIFactory
// fail (and JUCE crash when it shows a window), and makes JUCE's COM objects deny the interfaces they
// implement. In the 32-bit build JUCE looks the IDs up in a table of its own, which
// platform/win/MingwComIds.h completes; this checks every entry against the SDK's IID constants.
#include <gtest/gtest.h>

#define JUCE_CORE_INCLUDE_NATIVE_HEADERS 1
#define JUCE_CORE_INCLUDE_COM_SMART_PTR 1
#include <juce_core/juce_core.h>

#include <dxgi.h>
#include <objidl.h>
#include <oleidl.h>
#include <sapi.h>
#include <shobjidl.h>

#define new new_ // some MinGW headers use 'new' as a parameter name
#include <uiautomation.h>
#undef new

#include <cstdlib>
#include <vector>

namespace
{
struct IdCase
{
    const char* name;
    GUID fromJuce;
    GUID fromSdk;
};

// A JUCE COM object as JUCE's drop target is made.
struct TestDropTarget : public juce::ComBaseClassHelper<IDropTarget>
{
    JUCE_COMRESULT DragEnter (IDataObject*, DWORD, POINTL, DWORD*) override { return E_NOTIMPL; }
    JUCE_COMRESULT DragOver (DWORD, POINTL, DWORD*) override { return E_NOTIMPL; }
    JUCE_COMRESULT DragLeave() override { return E_NOTIMPL; }
    JUCE_COMRESULT Drop (IDataObject*, DWORD, POINTL, DWORD*) override { return E_NOTIMPL; }
};
} // namespace

namespace juce
{
// Inside JUCE's namespace, __uuidof means what it means to JUCE's own code.
static std::vector<IdCase> interfaceIdCases()
{
    return {
        { "IDXGIFactory", __uuidof(IDXGIFactory), IID_IDXGIFactory },
        { "IDXGIAdapter", __uuidof(IDXGIAdapter), IID_IDXGIAdapter },
        { "IDropTarget", __uuidof(IDropTarget), IID_IDropTarget },
        { "IDropSource", __uuidof(IDropSource), IID_IDropSource },
        { "IDataObject", __uuidof(IDataObject), IID_IDataObject },
        { "IEnumFORMATETC", __uuidof(IEnumFORMATETC), IID_IEnumFORMATETC },
        { "IRawElementProviderSimple", __uuidof(IRawElementProviderSimple), IID_IRawElementProviderSimple },
        { "ISpVoice", __uuidof(ISpVoice), IID_ISpVoice },
        { "IFileDialog", __uuidof(IFileDialog), IID_IFileDialog },
        { "IFileOpenDialog", __uuidof(IFileOpenDialog), IID_IFileOpenDialog },
        { "IFileDialogEvents", __uuidof(IFileDialogEvents), IID_IFileDialogEvents },
        { "IShellLinkW", __uuidof(IShellLinkW), IID_IShellLinkW },
        { "IPersistFile", __uuidof(IPersistFile), IID_IPersistFile },
    };
}

static GUID dxgiFactoryId() { return __uuidof(IDXGIFactory); }
} // namespace juce

TEST (ComInterfaceIds, matchTheSdk)
{
    for (const auto& c : juce::interfaceIdCases())
    {
        EXPECT_TRUE (IsEqualGUID (c.fromJuce, c.fromSdk)) << c.name;
        EXPECT_FALSE (IsEqualGUID (c.fromJuce, GUID {})) << c.name;
    }
}

TEST (ComInterfaceIds, juceObjectsAnswerForTheirInterfaces)
{
    auto* target = new TestDropTarget();
    void* answer = nullptr;
    EXPECT_EQ (target->QueryInterface (IID_IDropTarget, &answer), S_OK);
    EXPECT_EQ (answer, static_cast<IDropTarget*> (target));

    if (answer != nullptr)
        target->Release();

    EXPECT_EQ (target->QueryInterface (IID_IDataObject, &answer), E_NOINTERFACE);
    target->Release();
}

TEST (ComInterfaceIds, dxgiFactoryCanBeCreated)
{
    // What JUCE does before it shows its first window; Wine has DXGI only with a display.
    const char* display = std::getenv ("DISPLAY");
    if (display == nullptr || *display == 0)
        GTEST_SKIP() << "no display";

    juce::ComSmartPtr<IDXGIFactory> factory;
    ASSERT_TRUE (SUCCEEDED (CreateDXGIFactory (juce::dxgiFactoryId(), (void**) factory.resetAndGetPointerAddress())));
    EXPECT_NE (factory, nullptr);
}
