#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include "processor/Orvexo_PrmProf.h"
#include "processor/StateLock.h"

/** The parameter layer: turns the catalogue into the host parameters, owns their state, the undo manager
    shared with every tree edit, and the "mastertree" value tree, and gives access to parameters by index.
*/
class KvParamBase
    : public juce::MultiTimer
    , public juce::AudioProcessorValueTreeState::Listener
    , public juce::ValueTree::Listener
{
public:
    static constexpr int numParameters = 1703;

    KvParamBase (const juce::String& productIdToUse, juce::AudioProcessor& processor);
    ~KvParamBase() override;

    juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout();

    /** Registers the listener of every parameter, pushes every default through parameterChanged once and
        creates "mastertree" with its "snaptree" child. Called once by the processor's constructor. */
    void setupParameters();

    /** Sets a parameter (value in range units) and notifies the host and every listener before returning.
        An index outside the catalogue and a value that is not finite are ignored; other values are limited
        to the parameter's range. */
    void setParameterValue (int index, float value);

    /** Reads a parameter in range units; safe on any thread. An index outside the catalogue leaves out
        unchanged. */
    void getParameterValue (float& out, int index) const;

    /** Undo, redo and the undo state; each holds processorLock. */
    void undo();
    void redo();
    void updateUndoRedoState();

    static double parseVersion (const juce::String& text);

    void timerCallback (int) override {}
    void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier&) override {}

    //==============================================================================
    // What the editor, the pattern operations and the tests read of this layer.

    /** The host parameters and their state tree. */
    juce::AudioProcessorValueTreeState& getParameterState() noexcept { return parameters; }
    const juce::AudioProcessorValueTreeState& getParameterState() const noexcept { return parameters; }

    /** The undo history that every tree and parameter edit shares; used with getStateLock() held. */
    juce::UndoManager& getUndoManager() noexcept { return undoManager; }
    const juce::UndoManager& getUndoManager() const noexcept { return undoManager; }

    /** "mastertree" with its "snaptree" child: a handle to the one tree, valid once setupParameters has
        run. Writers hold getStateLock(). A listener stays on the handle it is added to, so a listener
        goes on a handle its owner keeps, never on the one returned here. */
    juce::ValueTree getMasterTree() const noexcept { return masterTree; }

    /** The lock of every write to the trees and the undo history (see StateLock). */
    StateLock& getStateLock() noexcept { return processorLock; }

    /** The parameter catalogue: ids, names, ranges, defaults and the block layout. */
    const Orvexo_PrmProf& getParamProfile() const noexcept { return paramProfile; }

    /** Every parameter id in catalogue order: an id's position is its parameter index. */
    const juce::StringArray& getParamIds() const noexcept { return paramIds; }

protected:
    Orvexo_PrmProf paramProfile;

    // The processor's re-entrant lock: whoever writes the trees below or the undo history holds it (see
    // StateLock for the lock order). Declared before what it guards, so it outlives them.
    StateLock processorLock;

    juce::AudioProcessorValueTreeState parameters;
    juce::UndoManager undoManager;
    juce::ValueTree masterTree;
    juce::StringArray paramIds;
    juce::String productId;
    int snapParamIndex[8];

private:
    // The pattern operations' view of this layer holds references to these, "mastertree" among them,
    // from before setupParameters gives it its tree.
    friend class OperationHost;
    friend struct OrvexoProcessorTestSeam;

    // What updateUndoRedoState last found; only the tests read it.
    juce::Value canUndo, canRedo;

    void fillMissingParameterValues();

    // Index-ordered handles, so access by index never searches the parameter map.
    std::vector<juce::AudioParameterFloat*> paramByIndex;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KvParamBase)
};
