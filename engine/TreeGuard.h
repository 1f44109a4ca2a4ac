#pragma once

/** Keeps a model timer that reads a value tree owned by someone else out of the owner's writes. The
    timer only tries: when the tree is busy it does its work on a later tick. */
class TreeGuard
{
public:
    virtual ~TreeGuard() = default;

    /** True when the caller may read the tree now; never waits. Each true is matched by exitTree. */
    virtual bool tryEnterTree() noexcept = 0;
    virtual void exitTree() noexcept = 0;
};
