#pragma once

/** A component that knows the user's window scale (the plug-in editor). The kit's widgets look for one
    among their parents, so they need nothing of the layers that own the scale.
*/
class WindowScaleSource
{
public:
    virtual ~WindowScaleSource() = default;

    virtual float getWindowScale() const = 0;
};
