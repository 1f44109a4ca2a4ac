/*
 * Publishes the level 0 look before any fade has run.
 */
#include "AniStpCombo.h"

AniStpCombo::AniStpCombo() { showLevel (0.0f, 0.0f); }

AniStpCombo::~AniStpCombo() = default;
