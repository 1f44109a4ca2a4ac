/*
 * Empty defaults: a subclass that listens for keys must override endKeyLearn.
 */
#include "ChordModePanelBase.h"

ChordModePanelBase::ChordModePanelBase() = default;

ChordModePanelBase::~ChordModePanelBase() = default;

void ChordModePanelBase::endKeyLearn() {}
