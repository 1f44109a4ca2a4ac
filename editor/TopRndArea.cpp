/*
 * Lets clicks through its own area while its children receive theirs.
 */
#include "TopRndArea.h"

TopRndArea::TopRndArea() { setInterceptsMouseClicks (false, true); }

TopRndArea::~TopRndArea() = default;
