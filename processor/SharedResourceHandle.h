#pragma once

/** Holds the process-wide instance of a class that a layer above this one defines, as a
    juce::SharedResourcePointer of it would, where only a forward declaration of that class is seen.
    The layer that defines the class instantiates the handle for it (SharedResourceHandleDefinition.h),
    so this layer never needs the class itself. View is what this layer may use of the object: the class
    itself (then only its address), or a base class declared on this side.
*/
template <typename Object, typename View = Object>
class SharedResourceHandle
{
public:
    SharedResourceHandle();
    ~SharedResourceHandle();

    SharedResourceHandle (const SharedResourceHandle&) = delete;
    SharedResourceHandle& operator= (const SharedResourceHandle&) = delete;

    View& get() const noexcept { return *view; }
    View* operator->() const noexcept { return view; }
    operator View&() const noexcept { return *view; }

private:
    void* holder = nullptr; // the juce::SharedResourcePointer<Object>, typed where Object is complete
    View* view = nullptr;
};
