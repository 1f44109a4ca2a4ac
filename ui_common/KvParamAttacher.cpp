/*
 * Makes a control's own value object refer to a tree property, so edits and outside changes share
 * one source. Each attach method first stores a missing default, then builds the value with the
 * tree's owner, looked up in the shared link, and points the control at it. The owner supplies the
 * undo manager and the lock; a tree without an owner is used directly.
 */
#include "KvParamAttacher.h"

#include "ui_common/TreePropertySource.h"

void KvParamAttacher::addTreeOwner (juce::ValueTree root, juce::UndoManager& undoManager, StateLock& lock)
{
    link->addTreeOwner (std::move (root), undoManager, lock);
}

void KvParamAttacher::removeTreeOwner (const juce::ValueTree& root) { link->removeTreeOwner (root); }

ParamAttacherLink::TreeOwner::Ptr KvParamAttacher::findTreeOwner (const juce::ValueTree& node) const
{
    return link->findTreeOwner (node);
}

void KvParamAttacher::writeDefaultIfMissing (juce::ValueTree& tree,
                                             const juce::Identifier& property,
                                             const juce::var& value)
{
    // A stored value is kept, even when it differs from the default.
    if (! tree.isValid() || tree.hasProperty (property))
        return;

    // Not through the undo manager: filling in a default is not an edit the user can undo.
    if (auto owner = findTreeOwner (tree))
        owner->setProperty (tree, property, value, false);
    else
        tree.setProperty (property, value, nullptr);
}

bool KvParamAttacher::tryReadTree (const juce::ValueTree& node, const std::function<void()>& read) const
{
    // The result passes on whether the owner could run the read; without an owner there is no lock
    // to wait for.
    if (auto owner = findTreeOwner (node))
        return owner->tryRead (read);

    read();
    return true;
}

juce::Value KvParamAttacher::valueFor (juce::ValueTree& tree,
                                       const juce::Identifier& property,
                                       const juce::var& defaultValue) const
{
    // An invalid tree gives a value that belongs to nobody: the control still works but stores nothing.
    if (! tree.isValid())
        return {};

    return juce::Value (new TreePropertySource (tree, property, defaultValue, findTreeOwner (tree)));
}

void KvParamAttacher::attachButton (juce::ValueTree tree, const juce::Identifier& property, juce::Button& button)
{
    // The default goes in before the binding, so the button starts from a property that exists.
    writeDefaultIfMissing (tree, property, 0);
    button.getToggleStateValue().referTo (valueFor (tree, property, 0));
}

void KvParamAttacher::attachButton (juce::ValueTree tree, const juce::Identifier& property, juce::ToggleButton& tickBox)
{
    // The cast selects the juce::Button overload; without it this method would call itself
    // endlessly.
    attachButton (std::move (tree), property, static_cast<juce::Button&> (tickBox));
}

void KvParamAttacher::attachComboBox (juce::ValueTree tree,
                                      const juce::Identifier& property,
                                      int defaultItemId,
                                      juce::ComboBox& box)
{
    writeDefaultIfMissing (tree, property, defaultItemId);
    box.getSelectedIdAsValue().referTo (valueFor (tree, property, defaultItemId));

    // An id stored earlier wins: with 3 in the tree and a default of 1, the box selects 3. An
    // invalid tree selects the default.
    const auto stored = tree.isValid() ? tree.getProperty (property, defaultItemId) : juce::var (defaultItemId);
    box.setSelectedId ((int) stored, juce::sendNotification);
}

void KvParamAttacher::attachSlider (juce::ValueTree tree,
                                    const juce::Identifier& property,
                                    float defaultValue,
                                    juce::NormalisableRange<double> range,
                                    juce::Slider& slider)
{
    writeDefaultIfMissing (tree, property, (double) defaultValue);
    // The range must be set before the binding, because the slider limits a value to its range: a
    // stored 500 would be cut to the top of a narrower old range.
    slider.setNormalisableRange (range);
    slider.getValueObject().referTo (valueFor (tree, property, (double) defaultValue));
    // A double-click, or a single click with Alt held, returns to the default.
    slider.setDoubleClickReturnValue (true, (double) defaultValue, juce::ModifierKeys::altModifier);
}
